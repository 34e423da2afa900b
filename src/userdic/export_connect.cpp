#include "userdic/export_connect.h"

#include <QEvent>

#include "mainwin/tf_main.h"
#include "userdic/dic_windows.h"
#include "userdic/exchange_export.h"
#include "userdic/export_list.h"
#include "userdic/export_rtf.h"
#include "userdic/word_register.h"

namespace {

// Sets the dialog's captions in the interface language each time it is shown.
class ShowFilter : public QObject {
 public:
  ShowFilter(Tf_export& d, TfMain& f) : QObject(&d), d_(d), f_(f) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) d_.FormActivate(f_.st.lang_flag);
    return QObject::eventFilter(watched, event);
  }

 private:
  Tf_export& d_;
  TfMain& f_;
};

}  // namespace

void b_rtf_ruClick(TfMain& f) { s_dic_export_rtf(f, 0); }

void b_rtf_jpClick(TfMain& f) { s_dic_export_rtf(f, 1); }

void b_listClick(TfMain& f) {
  s_ndx_ins_allow(f, 1);
  s_dic_export_list(f, f_export == nullptr ? 0 : f_export->rg_lang->item_index());
  s_ndx_ins_allow(f, 0);
}

void s_export_connect(Tf_export& d, TfMain& f) {
  QObject::connect(d.b_rtf_ru, &QPushButton::clicked, &d, [&f] { b_rtf_ruClick(f); });
  QObject::connect(d.b_rtf_jp, &QPushButton::clicked, &d, [&f] { b_rtf_jpClick(f); });
  QObject::connect(d.b_list, &QPushButton::clicked, &d, [&f] { b_listClick(f); });
  QObject::connect(d.b_file, &QPushButton::clicked, &d, [&f] { b_fileClick(f); });
  d.installEventFilter(new ShowFilter(d, f));
  d.FormActivate(f.st.lang_flag);
}
