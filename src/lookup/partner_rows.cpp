/*
 * Builds the two partner rows as a vertical stack of button-plus-edit rows inside p_impf_tan, and
 * works out their height. The rows are created hidden and kept in TfMain fields, so the entry page
 * can later fill, show and size them.
 */
#include "lookup/partner_rows.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "mainwin/named.h"
#include "mainwin/settings_page.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

namespace {

// One row: the button at the left, the one-line rich edit beside it.
QWidget* f_row_build(const char* name, QPushButton* button, QTextEdit*& edit, const char* edit_name) {
  auto* row = f_named<QWidget>(name);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(2);
  edit = f_named<QTextEdit>(edit_name);
  edit->setReadOnly(true);
  // No scroll bars, no frame and a one-pixel document margin keep the one-line edit within the
  // height its row is given.
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setFrameShape(QFrame::NoFrame);
  edit->document()->setDocumentMargin(1);
  line->addWidget(button);
  // Stretch 1 gives the edit all the width the button leaves.
  line->addWidget(edit, 1);
  return row;
}

}  // namespace

QWidget* f_partner_rows_build(TfMain& f) {
  f.p_impf_tan = f_named<QWidget>("p_impf_tan");
  auto* rows = new QVBoxLayout(f.p_impf_tan);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  f.b_impf_word = f_named<QPushButton>("b_impf_word");
  f.b_tan_gen = f_named<QPushButton>("b_tan_gen");
  f.p_impf_word = f_row_build("p_impf_word", f.b_impf_word, f.re_impf_word, "re_impf_word");
  f.p_tan_gen = f_row_build("p_tan_gen", f.b_tan_gen, f.re_tan_gen, "re_tan_gen");
  rows->addWidget(f.p_impf_word);
  rows->addWidget(f.p_tan_gen);
  f.p_impf_tan->hide();
  return f.p_impf_tan;
}

int f_partner_rows_height(TfMain& f, int rows) {
  // The touch-pad radio button alone picks the row height; the display scale is applied after the
  // rows are multiplied.
  const int row = f.rbTouchPad0->isChecked() ? 23 : 34;
  return static_cast<int>(rows * row * f_disp_scale(f));
}
