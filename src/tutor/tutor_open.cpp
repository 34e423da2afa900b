/*
 * Holds the main window's two commands that open the tutor window. Once the window is open on a
 * filled word list, the first command instead draws an item, looks it up and plays its sound. Both
 * commands place a hidden window beside the main window before showing it.
 */
#include <QLabel>
#include <QPushButton>

#include "lookup/look_ahead.h"
#include "lookup/search_dispatcher.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/media.h"
#include "platform/widgets.h"
#include "tutor/item_pick.h"
#include "tutor/tf_tutor.h"
#include "tutor/tutor_lists.h"
#include "tutor/tutor_window.h"

namespace {

int f_outer_width(const QWidget* w) { return w->frameGeometry().width(); }

void s_voice_play(TfMain& f) {
  if (!f.MediaPlayer1->open(f.st.voice.file)) {
    platform::dialogs().message(f.MediaPlayer1->error());
    return;
  }
  f.MediaPlayer1->play();
}

}  // namespace

void b_tutorClick(TfMain& f) {
  TfTutor* t = fTutor;
  if (t == nullptr) return;
  if (!t->isVisible()) {
    const int right = f.x() + f_outer_width(&f);
    // Example: a main window at x 100 and 500 wide puts the tutor at 600. At x 300 the right edge
    // is 800, and 800 plus 300 passes 1000, so the tutor goes to x 700.
    t->move(right + 300 > 1000 || f.x() < 0 ? 700 : right, f.y());
    t->PageControl1->setCurrentWidget(t->ts_word);
    t_list_fill(*t, false);
    t->show();
    return;
  }
  // An empty list, or a list code starting with "5", only brings the window forward.
  if (f_active_list(*t)->count() == 0 || t->l_former->text().startsWith(QLatin1Char('5'))) {
    t->show();
    t->raise();
    return;
  }
  // tutor_lookup_flag stays 1 only during the pick and the lookup, and it is cleared on every way
  // out.
  f.st.tutor_lookup_flag = 1;
  const int index = t_item_pick(*t, std::nullopt);
  if (index < 0) {
    f.st.tutor_lookup_flag = 0;
    return;
  }
  // mid(2) drops the two-character mark field.
  f.eInput->setText(f_active_list(*t)->item(index)->text().mid(2));
  s_assist_hide(f);
  if (!f.rbExerciseSound0->isChecked()) {
    s_find(f);
    if (f.b_voice->isEnabled()) s_voice_play(f);
  }
  f.st.tutor_lookup_flag = 0;
}

void mmPhasebook1Click(TfMain& f) {
  TfTutor* t = fTutor;
  if (t == nullptr) return;
  if (!t->isVisible()) t->move(f.x() + f_outer_width(&f), f.y());
  t->PageControl1->setCurrentWidget(t->ts_talk);
  t_list_fill(*t, true);
  t->show();
}
