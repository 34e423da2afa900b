// Lays out the settings page: general settings on two sub-pages, the tutor's sound exercise on
// the third. Each sub-page scrolls, so every control stays reachable in a small window. The
// design states are the stored defaults, so a first run runs no click handler but the
// display-mode radios'.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProxyStyle>
#include <QVBoxLayout>

#include "mainwin/named.h"
#include "mainwin/page_layouts.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

namespace {

// Tabs with less room beside their captions: the three English captions of the sub-pages need
// it to fit side by side in the window's width.
class CompactTabStyle : public QProxyStyle {
 public:
  // Only the horizontal space around the tab captions changes, to 6 pixels; every other metric
  // comes from the wrapped style.
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return 6;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// A sub-page of PageControl5 whose content scrolls; returns the content's column.
QVBoxLayout* f_sub_page(TfMain& f, QWidget*& page, const char* name) {
  // The new page is stored in the caller's field through the reference and added with an empty
  // caption, so the order of calls sets the tab order.
  page = f_named<QWidget>(name);
  f.PageControl5->addTab(page, QString());
  // Controls go into the scrolled column, not onto the page directly.
  QVBoxLayout* column = f_scrolled_column(page);
  column->setSpacing(4);
  return column;
}

// A group box whose radios stand in one row.
QGroupBox* f_radio_group(const char* name, std::initializer_list<platform::RadioButton*> radios) {
  auto* group = f_named<QGroupBox>(name);
  auto* row = new QHBoxLayout(group);
  row->setContentsMargins(6, 2, 6, 2);
  for (platform::RadioButton* r : radios) row->addWidget(r);
  // The trailing stretch keeps the radios packed at the left rather than spread across the box.
  row->addStretch(1);
  return group;
}

// Radios are made without text here, except for the scale percentages and the voice on and off
// captions.
platform::RadioButton* f_radio(const char* name, const QString& text = QString()) {
  return f_named<platform::RadioButton>(name, text);
}

// An up-down control with its associated edit, in one row widget.
QWidget* f_up_down(QLineEdit* edit, platform::UpDown*& ud, const char* name, int min, int max) {
  // The new up-down is written through the reference, so the caller's field points at it, and it
  // is tied to the edit before its range is set.
  ud = f_named<platform::UpDown>(name);
  // The edit is capped at 52 pixels and sits against the up-down with no gap, and the stretch
  // keeps both at the row's left.
  edit->setMaximumWidth(52);
  ud->set_associate(edit);
  ud->set_range(min, max);
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(edit);
  row->addWidget(ud);
  row->addStretch(1);
  return box;
}

void s_general1_build(TfMain& f) {
  QVBoxLayout* column = f_sub_page(f, f.ts_set0, "ts_set0");

  f.rbDispMode0 = f_radio("rbDispMode0");
  f.rbDispMode1 = f_radio("rbDispMode1");
  // Checking rbDispMode1 matches the DisplayMode fallback 1 in s_settings_load, just as
  // rbTouchPad0 matches the TouchPd fallback 0.
  f.rbDispMode1->setChecked(true);
  f.gbDispMode = f_radio_group("gbDispMode", {f.rbDispMode0, f.rbDispMode1});
  f.rbTouchPad0 = f_radio("rbTouchPad0");
  f.rbTouchPad0->setChecked(true);
  f.rbTouchPad1 = f_radio("rbTouchPad1");
  f.gbTouchPad = f_radio_group("gbTouchPad", {f.rbTouchPad0, f.rbTouchPad1});
  auto* first_row = new QHBoxLayout;
  // Display mode and touch pad share one row, each taking half the width through equal stretch.
  first_row->addWidget(f.gbDispMode, 1);
  first_row->addWidget(f.gbTouchPad, 1);
  column->addLayout(first_row);

  // The captions match the factors f_disp_scale returns: 1.0, 1.25 and 1.5.
  f.rbDisplayScale0 = f_radio("rbDisplayScale0", QStringLiteral("100%"));
  f.rbDisplayScale0->setChecked(true);
  f.rbDisplayScale1 = f_radio("rbDisplayScale1", QStringLiteral("125%"));
  f.rbDisplayScale2 = f_radio("rbDisplayScale2", QStringLiteral("150%"));
  f.gbDisplayScale =
      f_radio_group("gbDisplayScale", {f.rbDisplayScale0, f.rbDisplayScale1, f.rbDisplayScale2});
  column->addWidget(f.gbDisplayScale);

  f.rbResultMode0 = f_radio("rbResultMode0");
  f.rbResultMode1 = f_radio("rbResultMode1");
  // Matches the SearchResultMode fallback 1.
  f.rbResultMode1->setChecked(true);
  f.rbResultMode2 = f_radio("rbResultMode2");
  f.gbResultMode = f_radio_group("gbResultMode", {f.rbResultMode0, f.rbResultMode1, f.rbResultMode2});
  column->addWidget(f.gbResultMode);

  f.rbExerciseSound0 = f_radio("rbExerciseSound0");
  // Matches the ExerciseSound fallback 0, as rbPrepos0 below matches Prepos 0.
  f.rbExerciseSound0->setChecked(true);
  f.rbExerciseSound1 = f_radio("rbExerciseSound1");
  f.rbExerciseSound2 = f_radio("rbExerciseSound2");
  f.gbExerciseSound =
      f_radio_group("gbExerciseSound", {f.rbExerciseSound0, f.rbExerciseSound1, f.rbExerciseSound2});
  column->addWidget(f.gbExerciseSound);

  f.rbPrepos0 = f_radio("rbPrepos0");
  f.rbPrepos0->setChecked(true);
  f.rbPrepos1 = f_radio("rbPrepos1");
  f.gbPrepos = f_radio_group("gbPrepos", {f.rbPrepos0, f.rbPrepos1});
  column->addWidget(f.gbPrepos);

  f.cbConstNotForm = f_named<platform::CheckBox>("cbConstNotForm");
  // Both form boxes start ticked, matching the ConstNotForm and AnalForm fallbacks of 1, while
  // cbDecimTblDisp starts clear, matching 0.
  f.cbConstNotForm->setChecked(true);
  f.cbAnalForm = f_named<platform::CheckBox>("cbAnalForm");
  f.cbAnalForm->setChecked(true);
  f.lbAnalForm = f_named<platform::Label>("lbAnalForm");
  // Indented 24 pixels past the boxes above it.
  f.lbAnalForm->setIndent(24);
  f.cbDecimTblDisp = f_named<platform::CheckBox>("cbDecimTblDisp", QStringLiteral("DecimTblDisp"));
  column->addWidget(f.cbConstNotForm);
  column->addWidget(f.cbAnalForm);
  column->addWidget(f.lbAnalForm);
  column->addWidget(f.cbDecimTblDisp);

  // Hidden switches that other features read; they keep their design states.
  f.rbSpell0 = f_radio("rbSpell0");
  f.rbSpell1 = f_radio("rbSpell1");
  f.rbSpell1->setChecked(true);
  f.gbSpell = f_radio_group("gbSpell", {f.rbSpell0, f.rbSpell1});
  f.rbPre0 = f_radio("rbPre0");
  f.rbPre1 = f_radio("rbPre1");
  f.rbPre1->setChecked(true);
  f.gbPre = f_radio_group("gbPre", {f.rbPre0, f.rbPre1});
  f.rbAhead0 = f_radio("rbAhead0");
  f.rbAhead1 = f_radio("rbAhead1");
  f.rbAhead1->setChecked(true);
  f.gbAhead = f_radio_group("gbAhead", {f.rbAhead0, f.rbAhead1});
  f.rbRuVoice0 = f_radio("rbRuVoice0", QStringLiteral("off"));
  f.rbRuVoice1 = f_radio("rbRuVoice1", QStringLiteral("on"));
  // s_settings_handlers_connect copies rbRuVoice1 and rbJpVoice1 into st.voice, so these checked
  // states are what the sound code sees until a voice radio is clicked.
  f.rbRuVoice1->setChecked(true);
  f.gbRuVoice = f_radio_group("gbRuVoice", {f.rbRuVoice0, f.rbRuVoice1});
  f.rbJpVoice0 = f_radio("rbJpVoice0", QStringLiteral("off"));
  f.rbJpVoice1 = f_radio("rbJpVoice1", QStringLiteral("on"));
  f.rbJpVoice1->setChecked(true);
  f.gbJpVoice = f_radio_group("gbJpVoice", {f.rbJpVoice0, f.rbJpVoice1});
  // The groups are added to the column so that they get a parent, and hiding them keeps them from
  // taking any room there.
  for (QGroupBox* hidden : {f.gbSpell, f.gbPre, f.gbAhead, f.gbRuVoice, f.gbJpVoice}) {
    column->addWidget(hidden);
    hidden->hide();
  }
  // The closing stretch takes spare height, so the controls stay at the top when the window is
  // taller than its content.
  column->addStretch(1);
}

void s_general2_build(TfMain& f) {
  QVBoxLayout* column = f_sub_page(f, f.ts_set01, "ts_set01");

  f.rbPhraseList0 = f_radio("rbPhraseList0");
  f.rbPhraseList1 = f_radio("rbPhraseList1");
  // Matches the PhraseList fallback 1 and leaves the detail controls enabled, as
  // rbPhraseList1Click would.
  f.rbPhraseList1->setChecked(true);
  f.gbPhraseList = f_radio_group("gbPhraseList", {f.rbPhraseList0, f.rbPhraseList1});
  column->addWidget(f.gbPhraseList);

  f.l_disp_detail = f_named<platform::Label>("l_disp_detail");
  column->addWidget(f.l_disp_detail);
  // Indented 12 pixels; each "all" box spans both columns on its own row, with its count below it
  // and that count's label beside it.
  auto* detail = new QGridLayout;
  detail->setContentsMargins(12, 0, 0, 0);
  f.cbAllPhrase = f_named<platform::CheckBox>("cbAllPhrase");
  f.e_max_phrase = f_named<QLineEdit>("e_max_phrase");
  f.l_max_phrase = f_named<platform::Label>("l_max_phrase");
  detail->addWidget(f.cbAllPhrase, 0, 0, 1, 2);
  // Counts run from 0 to 100, and the loader's fallback for both is 5.
  detail->addWidget(f_up_down(f.e_max_phrase, f.ud_max_phrase, "ud_max_phrase", 0, 100), 1, 0);
  detail->addWidget(f.l_max_phrase, 1, 1);
  f.cbAllSample = f_named<platform::CheckBox>("cbAllSample");
  f.e_max_sample = f_named<QLineEdit>("e_max_sample");
  f.l_max_sample = f_named<platform::Label>("l_max_sample");
  detail->addWidget(f.cbAllSample, 2, 0, 1, 2);
  detail->addWidget(f_up_down(f.e_max_sample, f.ud_max_sample, "ud_max_sample", 0, 100), 3, 0);
  detail->addWidget(f.l_max_sample, 3, 1);
  // Column 1 takes the spare width, keeping the counts compact at the left.
  detail->setColumnStretch(1, 1);
  column->addLayout(detail);

  f.l_his_max = f_named<platform::Label>("l_his_max");
  column->addWidget(f.l_his_max);
  auto* histories = new QGridLayout;
  histories->setContentsMargins(12, 0, 0, 0);
  f.l_his_max_rus = f_named<platform::Label>("l_his_max_rus");
  f.l_his_max_jpn = f_named<platform::Label>("l_his_max_jpn");
  f.l_his_max_yomi = f_named<platform::Label>("l_his_max_yomi");
  f.e_his_max_rus = f_named<QLineEdit>("e_his_max_rus");
  f.e_his_max_jpn = f_named<QLineEdit>("e_his_max_jpn");
  f.e_his_max_yomi = f_named<QLineEdit>("e_his_max_yomi");
  // The three labels head the three columns on row 0, with their up-downs under them on row 1.
  histories->addWidget(f.l_his_max_rus, 0, 0);
  histories->addWidget(f.l_his_max_jpn, 0, 1);
  histories->addWidget(f.l_his_max_yomi, 0, 2);
  // History limits run from 10 to 2000, and the loader's fallback for each is 30.
  histories->addWidget(f_up_down(f.e_his_max_rus, f.ud_his_max_rus, "ud_his_max_rus", 10, 2000), 1, 0);
  histories->addWidget(f_up_down(f.e_his_max_jpn, f.ud_his_max_jpn, "ud_his_max_jpn", 10, 2000), 1, 1);
  histories->addWidget(f_up_down(f.e_his_max_yomi, f.ud_his_max_yomi, "ud_his_max_yomi", 10, 2000), 1, 2);
  column->addLayout(histories);

  auto* font_row = new QHBoxLayout;
  f.l_font_size = f_named<platform::Label>("l_font_size");
  f.e_font_size = f_named<platform::Edit>("e_font_size");
  font_row->addWidget(f.l_font_size);
  // Also 10 to 2000, and the loader's fallback of 10 is the bottom of that range;
  // s_settings_handlers_connect hooks this up-down's position change to e_font_sizeChange.
  font_row->addWidget(f_up_down(f.e_font_size, f.ud_font_size, "ud_font_size", 10, 2000));
  font_row->addStretch(1);
  column->addLayout(font_row);

  f.b_ud_reset = f_named<QPushButton>("b_ud_reset");
  f.m_ud_reset = f_named<QPlainTextEdit>("m_ud_reset");
  // Read-only and at most 64 pixels high.
  f.m_ud_reset->setReadOnly(true);
  f.m_ud_reset->setMaximumHeight(64);
  column->addWidget(f.b_ud_reset);
  column->addWidget(f.m_ud_reset);
  column->addStretch(1);
}

// One labelled up-down row of the sound exercise grid.
void s_sound_row(QGridLayout* grid, int row, QLabel*& label, const char* label_name, QLineEdit*& edit,
                 const char* edit_name, platform::UpDown*& ud, const char* ud_name, int min, int max) {
  // The label and edit are written back through the references, so the caller's fields point at
  // them; the label goes in column 0 and the edit with its up-down in column 1.
  label = f_named<platform::Label>(label_name);
  edit = f_named<QLineEdit>(edit_name);
  grid->addWidget(label, row, 0);
  grid->addWidget(f_up_down(edit, ud, ud_name, min, max), row, 1);
}

// The 12-pixel left margin indents the rows under their heading, and column 2, which holds
// nothing, takes the spare width.
QGridLayout* f_indented_grid(QVBoxLayout* column) {
  auto* grid = new QGridLayout;
  grid->setContentsMargins(12, 0, 0, 0);
  grid->setColumnStretch(2, 1);
  column->addLayout(grid);
  return grid;
}

void s_sound_build(TfMain& f) {
  QVBoxLayout* column = f_sub_page(f, f.ts_set1, "ts_set1");

  f.l_snd_wdtr = f_named<platform::Label>("l_snd_wdtr");
  column->addWidget(f.l_snd_wdtr);
  f.rb_snd_random0 = f_radio("rb_snd_random0");
  // Matches the snd_random fallback 0; the order and item groups below also start on radio 0,
  // matching their fallbacks of 0.
  f.rb_snd_random0->setChecked(true);
  f.rb_snd_random1 = f_radio("rb_snd_random1");
  f.gb_snd_random = f_radio_group("gb_snd_random", {f.rb_snd_random0, f.rb_snd_random1});
  column->addWidget(f.gb_snd_random);
  f.cb_snd_continue = f_named<platform::CheckBox>("cb_snd_continue");
  column->addWidget(f.cb_snd_continue);
  QGridLayout* whole = f_indented_grid(column);
  s_sound_row(whole, 0, f.l_snd_repeat, "l_snd_repeat", f.e_snd_repeat, "e_snd_repeat", f.ud_snd_repeat,
              "ud_snd_repeat", 1, 10);
  s_sound_row(whole, 1, f.l_snd_int, "l_snd_int", f.e_snd_int, "e_snd_int", f.ud_snd_int, "ud_snd_int", 2,
              30);
  f.rb_snd_order0 = f_radio("rb_snd_order0");
  f.rb_snd_order0->setChecked(true);
  f.rb_snd_order1 = f_radio("rb_snd_order1");
  f.gb_snd_order = f_named<QGroupBox>("gb_snd_order");
  // These radios stand in a column, one per line, rather than in an f_radio_group row.
  auto* orders = new QVBoxLayout(f.gb_snd_order);
  orders->addWidget(f.rb_snd_order0);
  orders->addWidget(f.rb_snd_order1);
  column->addWidget(f.gb_snd_order);

  f.l_snd_wd = f_named<platform::Label>("l_snd_wd");
  column->addWidget(f.l_snd_wd);
  f.cb_snd_wd_hist = f_named<platform::CheckBox>("cb_snd_wd_hist");
  column->addWidget(f.cb_snd_wd_hist);
  QGridLayout* word = f_indented_grid(column);
  s_sound_row(word, 0, f.l_snd_wd_repeat, "l_snd_wd_repeat", f.e_snd_wd_repeat, "e_snd_wd_repeat",
              f.ud_snd_wd_repeat, "ud_snd_wd_repeat", 1, 10);
  s_sound_row(word, 1, f.l_snd_wd_int, "l_snd_wd_int", f.e_snd_wd_int, "e_snd_wd_int", f.ud_snd_wd_int,
              "ud_snd_wd_int", 3, 60);

  QGridLayout* pause = f_indented_grid(column);
  // The only grid reset to no margin, so the pause row lines up with the headings rather than
  // being indented under one.
  pause->setContentsMargins(0, 0, 0, 0);
  s_sound_row(pause, 0, f.l_snd_pause, "l_snd_pause", f.e_snd_pause, "e_snd_pause", f.ud_snd_pause,
              "ud_snd_pause", 2, 30);
  // Lets the label break across lines instead of widening its column.
  f.l_snd_pause->setWordWrap(true);

  f.l_snd_tr = f_named<platform::Label>("l_snd_tr");
  column->addWidget(f.l_snd_tr);
  f.cb_snd_tr_hist = f_named<platform::CheckBox>("cb_snd_tr_hist");
  column->addWidget(f.cb_snd_tr_hist);
  QGridLayout* trans = f_indented_grid(column);
  s_sound_row(trans, 0, f.l_snd_tr_repeat, "l_snd_tr_repeat", f.e_snd_tr_repeat, "e_snd_tr_repeat",
              f.ud_snd_tr_repeat, "ud_snd_tr_repeat", 1, 10);
  s_sound_row(trans, 1, f.l_snd_tr_int, "l_snd_tr_int", f.e_snd_tr_int, "e_snd_tr_int", f.ud_snd_tr_int,
              "ud_snd_tr_int", 3, 30);

  f.rb_snd_tr_item0 = f_radio("rb_snd_tr_item0");
  f.rb_snd_tr_item0->setChecked(true);
  f.rb_snd_tr_item1 = f_radio("rb_snd_tr_item1");
  f.e_snd_tr_n = f_named<QLineEdit>("e_snd_tr_n");
  f.gb_snd_tr_item = f_named<QGroupBox>("gb_snd_tr_item");
  auto* items = new QGridLayout(f.gb_snd_tr_item);
  items->addWidget(f.rb_snd_tr_item0, 0, 0);
  // The count up-down, ranging from 1 to 9, sits beside the first item radio.
  items->addWidget(f_up_down(f.e_snd_tr_n, f.ud_snd_tr_n, "ud_snd_tr_n", 1, 9), 0, 1);
  items->addWidget(f.rb_snd_tr_item1, 1, 0);
  items->setColumnStretch(2, 1);
  column->addWidget(f.gb_snd_tr_item);

  f.rb_snd_tr_order0 = f_radio("rb_snd_tr_order0");
  f.rb_snd_tr_order0->setChecked(true);
  f.rb_snd_tr_order1 = f_radio("rb_snd_tr_order1");
  f.gb_snd_tr_order = f_named<QGroupBox>("gb_snd_tr_order");
  auto* tr_orders = new QVBoxLayout(f.gb_snd_tr_order);
  tr_orders->addWidget(f.rb_snd_tr_order0);
  tr_orders->addWidget(f.rb_snd_tr_order1);
  column->addWidget(f.gb_snd_tr_order);
  column->addStretch(1);
}

}  // namespace

void s_settings_page_build(TfMain& f) {
  // ts_set must already exist, since this column is laid into it.
  auto* column = new QVBoxLayout(f.ts_set);
  column->setContentsMargins(0, 2, 0, 0);
  f.PageControl5 = f_named<platform::PageControl>("PageControl5");
  // Parented to the tab bar, so it is deleted with that bar, and only that bar uses the compact
  // spacing.
  auto* tab_style = new CompactTabStyle;
  tab_style->setParent(f.PageControl5->tabBar());
  f.PageControl5->tabBar()->setStyle(tab_style);
  column->addWidget(f.PageControl5);
  // The build order sets the tab indexes: ts_set0 is 0, ts_set01 is 1 and ts_set1 is 2.
  s_general1_build(f);
  s_general2_build(f);
  s_sound_build(f);
}
