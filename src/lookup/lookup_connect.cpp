/*
 * Routes the search-page and history-page input to their handlers. One event filter, parented to
 * the main window, watches eInput, ts_history and ts_browser for key and resize events that are
 * not wired through s_on. s_on ties each control's signal to a handler that takes the window. The
 * entry buttons and the edit menu are wired last, through their own builders.
 */
#include "lookup/lookup_connect.h"

#include <QEvent>
#include <QKeyEvent>

#include "lookup/edit_menu.h"
#include "lookup/entry_buttons.h"
#include "lookup/look_ahead.h"
#include "lookup/sample_page_numbering.h"
#include "lookup/search_page_clicks.h"
#include "lookup/word_page_keys.h"
#include "mainwin/handler_connect.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"
#include "tutor/tutor_window.h"

namespace {

// The key-up event of eInput, the keys the word-by-word page leaves unused and the resize of the
// history page, which Qt gives only as events.
// The controls are kept here so that events that come while the window is being torn down
// are told apart without touching the window.
class LookupEvents : public QObject {
 public:
  // Parenting to the window lets Qt delete the filter along with it. `watched` is compared only
  // against the three pointers copied here.
  explicit LookupEvents(TfMain& f)
      : QObject(&f), f_(f), input_(f.eInput), history_(f.ts_history), word_page_(f.ts_browser) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == input_ && event->type() == QEvent::KeyRelease) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      // Every key other than Return or keypad Enter reaches eInputKeyUp as 0, so the handler can
      // tell Enter apart from the rest and nothing more.
      eInputKeyUp(f_, key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : 0);
    } else if (watched == history_ && event->type() == QEvent::Resize) {
      FormResize(f_);
    } else if (watched == word_page_ && event->type() == QEvent::KeyPress) {
      // Only on this page does the handler's result decide whether Qt stops the key press here.
      return f_word_page_key(f_, *static_cast<QKeyEvent*>(event));
    }
    // False lets every event go on to its control, including the key release and the resize just
    // forwarded.
    return false;
  }

 private:
  TfMain& f_;
  const QObject* input_;
  const QObject* history_;
  const QObject* word_page_;
};

}  // namespace

void s_lookup_connect(TfMain& f) {
  auto* events = new LookupEvents(f);
  f.eInput->installEventFilter(events);
  f.ts_history->installEventFilter(events);
  f.ts_browser->installEventFilter(events);

  s_on(f, f.eInput, &platform::Edit::changed, eInputChange);
  s_on(f, f.cb_pred, &platform::CheckBox::click_handler, cb_predClick);
  s_on(f, f.lbAssistSelect, &platform::ListBox::user_clicked, lbAssistSelectClick);
  s_on(f, f.b_AssistSelect, &QPushButton::clicked, b_AssistSelectClick);
  s_on(f, f.bFind, &QPushButton::clicked, bFindClick);
  s_on(f, f.lbWordSelect, &platform::ListBox::user_clicked, lbWordSelectClick);
  s_on(f, f.lbWordTrans, &platform::ListBox::user_clicked, lbWordTransClick);
  s_on(f, f.lbWordPhrase, &platform::ListBox::user_clicked, lbWordPhraseClick);
  s_on(f, f.lbHistoryRu, &platform::ListBox::user_clicked, lbHistoryRuClick);
  s_on(f, f.lbHistoryJp, &platform::ListBox::user_clicked, lbHistoryJpClick);
  s_on(f, f.lbHistoryYomi, &platform::ListBox::user_clicked, lbHistoryYomiClick);
  s_on(f, f.b_clear_ru, &QPushButton::clicked, b_clear_ruClick);
  s_on(f, f.b_clear_jp, &QPushButton::clicked, b_clear_jpClick);
  s_on(f, f.b_clear_yomi, &QPushButton::clicked, b_clear_yomiClick);
  s_on(f, f.bNumDisp, &QPushButton::clicked, bNumDispClick);
  s_on(f, f.b_tutor, &QPushButton::clicked, b_tutorClick);
  s_entry_buttons_connect(f);
  s_edit_menu_build(f);
}
