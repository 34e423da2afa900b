#include "mainwin/page_views.h"

#include "data/folder_guard.h"
#include "mainwin/tf_main.h"
#include "platform/page_view.h"
#include "wordforms/tf_henka.h"

void s_page_views_set(TfMain& f) {
  platform::PageView* forms = fHenka != nullptr ? fHenka->WebBrowser1 : nullptr;
  for (platform::PageView* view : {f.wbTrans, f.WebBrowser1, forms}) {
    if (view != nullptr) view->set_root(f.st.install_folder);
  }
  f.st.pages.trans = [view = f.wbTrans](const QString& path) { view->navigate(path); };
  f.st.pages.browser = [view = f.WebBrowser1](const QString& path) { view->navigate(path); };
  if (forms != nullptr) f.st.pages.forms = [forms](const QString& path) { forms->navigate(path); };
}

void s_page_views_warm_up(TfMain& f) {
  if (f.st.not_installed != 0 || !data::f_install_kept(f.st)) return;
  // A blank page of the installation folder, so that the renderer process the views start is
  // the one that shows their pages (about:blank would get one of its own).
  const QString blank = platform::f_blank_page(f.st.install_folder);
  f.wbTrans->warm_up(blank);
  f.WebBrowser1->warm_up(blank);
}

void s_page_views_language_set(TfMain& f) {
  platform::PageView* forms = fHenka != nullptr ? fHenka->WebBrowser1 : nullptr;
  for (platform::PageView* view : {f.wbTrans, f.WebBrowser1, forms}) {
    if (view != nullptr) view->set_japanese(f.st.lang_flag == 1);
  }
}
