/*
 * Sets the tutor window up when it opens and stores its state when it closes. FormCreate captions
 * the controls in the main window's language, sizes the window from the main window's stored
 * labels and picks fonts by the touch-pad switch. It then restores the level page and the word
 * filter, loads the level lists and fills the list of the current page. t_close_save writes the
 * level lists and the window size back into the main window, and writes the open phrasebook list
 * back only when it was changed. Both return at once while the main window's not_installed is
 * nonzero.
 */
#include "tutor/tf_tutor.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "mainwin/tf_main.h"
#include "platform/widgets.h"
#include "platform/window_size.h"
#include "tutor/level_lists.h"
#include "tutor/phrasebook.h"
#include "tutor/tutor_captions_table.h"
#include "tutor/tutor_lists.h"
#include "tutor/tutor_window.h"
#include "tutor/user_word_list.h"

namespace {

void s_font_points(QWidget* w, int points) {
  QFont font = w->font();
  font.setPointSize(points);
  w->setFont(font);
}

// Each widget kind takes its caption differently. The window itself gets its title and a page of
// PageControl1 gets its tab text; a widget of any other kind is left unchanged.
void s_caption_set(TfTutor& t, QWidget* w, const QString& text) {
  if (w == &t) {
    t.setWindowTitle(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    group->setTitle(text);
  } else if (t.PageControl1->indexOf(w) >= 0) {
    t.PageControl1->setTabText(t.PageControl1->indexOf(w), text);
  }
}

}  // namespace

void t_caption(TfTutor& t, int language) {
  for (const TutorCaption& c : f_tutor_captions()) {
    const QString name = QLatin1String(c.name);
    // findChild searches only the window's children, so a row naming the window itself is matched
    // by its object name. Rows naming no existing control are skipped.
    QWidget* w = name == t.objectName() ? &t : t.findChild<QWidget*>(name);
    if (w == nullptr) continue;
    // language 1 picks the Japanese text; any other value picks the English.
    const QString text = QString::fromUtf16(language == 1 ? c.japanese : c.english);
    if (c.kind == TutorCaption::Hint)
      w->setToolTip(text);
    else
      s_caption_set(t, w, text);
  }
}

void t_font_size(TfTutor& t) {
  // With the touch pad the window gets 16 points and its panels smaller explicit sizes. The other
  // branch leaves p_control and p_user with whatever font they already have.
  if (fMain->rbTouchPad1->isChecked()) {
    s_font_points(&t, 16);
    s_font_points(t.p_phasebook, 12);
    s_font_points(t.p_control, 8);
    s_font_points(t.p_user, 8);
  } else {
    s_font_points(&t, 8);
    s_font_points(t.p_phasebook, 8);
  }
}

void TfTutor::FormCreate() {
  TfMain& f = *fMain;
  if (f.st.not_installed != 0) return;
  t_caption(*this, f.st.lang_flag);
  platform::s_resize_on_screen(this, platform::f_stored_length(f.lTutorWidth->text(), kTutorWidth),
                               platform::f_stored_length(f.lTutorHeight->text(), kTutorHeight));
  t_font_size(*this);
  talk_master_path = f.st.data_folder() + QStringLiteral("lv_mast") + f.data_ext;
  const int level = f.exercise_level;
  // pc_level has pages 0 to 4; a stored level outside 1..4 falls back to page 0, so 7 opens "Level
  // 1".
  pc_level->setCurrentIndex(level >= 1 && level <= 4 ? level : 0);
  s_level_lists_load(*this);
  // exercise_word 1 and 2 pick their buttons; any other value picks rbExerciseWord0.
  if (f.exercise_word == 1)
    rbExerciseWord1->setChecked(true);
  else if (f.exercise_word == 2)
    rbExerciseWord2->setChecked(true);
  else
    rbExerciseWord0->setChecked(true);
  t_user_path_show(*this, f.user_word_list_file);
  // Without save, no former list is written back, since none was filled before.
  t_list_fill(*this, false);
  if (!f.rbMainte0->isChecked())
    for (QLabel* l : {l_former, lbLine, l_talk}) l->show();
}

void TfTutor::FormClose() { t_close_save(*this); }

void t_close_save(TfTutor& t) {
  TfMain& f = *fMain;
  if (f.st.not_installed != 0) return;
  s_level_lists_save(t);
  // The size is kept as text in the main window's labels, which FormCreate reads again through
  // f_stored_length.
  f.lTutorWidth->setText(QString::number(t.width()));
  f.lTutorHeight->setText(QString::number(t.height()));
  // Only a list left open on the phrasebook page is written back.
  if (t.PageControl1->currentWidget() != t.ts_talk) return;
  // An empty list under a code beginning with '5' is not saved, so an empty file never overwrites
  // it.
  if (t.lbLevel->count() == 0 && t.l_former->text().startsWith(QLatin1Char('5'))) return;
  if (t.list_changed != 0) t_talk_save(t, t.l_former->text());
}
