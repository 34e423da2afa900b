/*
 * Wires the export dialog's four buttons to their exports and keeps the dialog's captions in the
 * interface language. s_export_connect runs each click inside f_handler_guarded, so running out of
 * memory in an export is told rather than thrown into the event loop. It also installs a show
 * filter and sets the captions once at once, so they are right before the first show too.
 */
#include "userdic/export_connect.h"

#include <QEvent>
#include <utility>

#include "mainwin/tf_main.h"
#include "userdic/dic_windows.h"
#include "userdic/exchange_export.h"
#include "userdic/export_list.h"
#include "userdic/export_rtf.h"
#include "userdic/handler_guard.h"
#include "userdic/word_register.h"

namespace {

// Sets the dialog's captions in the interface language each time it is shown.
class ShowFilter : public QObject {
 public:
  // Parented to the dialog, so the filter is deleted with it and never outlives the references it
  // holds.
  ShowFilter(Tf_export& d, TfMain& f) : QObject(&d), d_(d), f_(f) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) d_.FormActivate(f_.st.lang_flag);
    // Returns the base result, so the show event still reaches the dialog.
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
  const UserDicEdit edit(f);
  // Without a dialog the list is exported in Russian (language 0); otherwise the radio group's
  // choice is read at the click.
  s_dic_export_list(f, f_export == nullptr ? 0 : f_export->rg_lang->item_index());
}

void s_export_connect(Tf_export& d, TfMain& f) {
  for (const auto& [button, handler] : {std::pair{d.b_rtf_ru, &b_rtf_ruClick}, std::pair{d.b_rtf_jp, &b_rtf_jpClick},
                                        std::pair{d.b_list, &b_listClick}, std::pair{d.b_file, &b_fileClick}})
    QObject::connect(button, &QPushButton::clicked, &d, [&f, handler] { f_handler_guarded(f, [&f, handler] { handler(f); }); });
  d.installEventFilter(new ShowFilter(d, f));
  d.FormActivate(f.st.lang_flag);
}
