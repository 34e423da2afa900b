/*
 * Keeps the two stress editors, their radios and the slider in step. Clicking or editing an editor
 * checks its radio, and editing also moves the slider to the editor's number. Checking a radio
 * moves the slider to that editor's number. Moving the slider writes its position into the editor
 * whose radio is checked.
 */
#include "userdic/stress_editors.h"

#include "mainwin/tf_main.h"
#include "platform/widgets.h"

namespace {

// A text that is not a whole number leaves the slider where it is.
void s_slider_to(TfMain& f, const QString& text) {
  bool ok = false;
  const int position = text.trimmed().toInt(&ok);
  if (ok) f.TrackBar2->setValue(position);
}

}  // namespace

// Example: (0, 105) becomes (105, 0), so e_rik2 shows 0 and e_rik shows 5; (7, 7) writes only
// e_rik2, as 0.
void s_rik_show(TfMain& f, int first, int second) {
  int a = first;
  int b = second;
  if (a != 0) {
    if (a == b) b = 0;
  } else if (b != 0) {
    a = b;
    b = 0;
  }
  const auto shown = [](int v) { return QString::number(v >= 100 ? v - 100 : v); };
  if (b != second) f.e_rik2->setText(shown(b));
  if (a != first) f.e_rik->setText(shown(a));
}

void e_rikClick(TfMain& f) { f.rb_rik0->setChecked(true); }

void e_rik2Click(TfMain& f) { f.rb_rik1->setChecked(true); }

void e_rikChange(TfMain& f) {
  f.rb_rik0->setChecked(true);
  s_slider_to(f, f.e_rik->text());
}

void e_rik2Change(TfMain& f) {
  f.rb_rik1->setChecked(true);
  s_slider_to(f, f.e_rik2->text());
}

void rb_rik0Click(TfMain& f) { s_slider_to(f, f.e_rik->text()); }

void rb_rik1Click(TfMain& f) { s_slider_to(f, f.e_rik2->text()); }

void TrackBar2Change(TfMain& f) {
  (f.rb_rik1->isChecked() ? f.e_rik2 : f.e_rik)->setText(QString::number(f.TrackBar2->value()));
}
