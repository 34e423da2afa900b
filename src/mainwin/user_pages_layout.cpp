// Lays out the user-dictionary pages: the registration form and the dictionary and word lists.
// Their behaviour belongs to the user dictionaries; the layout holds the named controls.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "mainwin/named.h"
#include "mainwin/page_layouts.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

namespace {

// Fills the ts_user page top to bottom: two header labels, the entry grid, a hidden storage panel,
// the button row and a stretch. f.ts_user must already exist, because the column is installed as
// its layout.
void s_user_page_build(TfMain& f) {
  auto* column = new QVBoxLayout(f.ts_user);
  f.l_user_dic_mnt = f_named<platform::Label>("l_user_dic_mnt");
  f.l_user_dic_mnt1 = f_named<platform::Label>("l_user_dic_mnt1");
  column->addWidget(f.l_user_dic_mnt);
  column->addWidget(f.l_user_dic_mnt1);
  // The grid is created without a parent. It and the widgets placed in it are parented into
  // ts_user once it is added to the column further down.
  auto* form = new QGridLayout;
  f.l_word_ru = f_named<platform::Label>("l_word_ru");
  f.gb_rik = f_named<QGroupBox>("gb_rik");
  f.l_hinsi = f_named<platform::Label>("l_hinsi");
  f.l_cate = f_named<platform::Label>("l_cate");
  f.l_desc_ru = f_named<platform::Label>("l_desc_ru");
  f.l_word_jp = f_named<platform::Label>("l_word_jp");
  f.l_word_furi = f_named<platform::Label>("l_word_furi");
  f.l_desc_jp = f_named<platform::Label>("l_desc_jp");
  f.e_new_word_ru = f_named<platform::Edit>("e_new_word_ru");
  f.e_new_word_ru->setFont(QFont(QStringLiteral("Courier New")));
  // There are thirty positions, 0 to 29. No value is set, so the slider starts at its minimum, 0.
  f.TrackBar2 = f_named<QSlider>("TrackBar2", Qt::Horizontal);
  f.TrackBar2->setRange(0, 29);
  f.rb_rik0 = f_named<platform::RadioButton>("rb_rik0", QStringLiteral("No.1"));
  f.rb_rik1 = f_named<platform::RadioButton>("rb_rik1", QStringLiteral("No.2"));
  // A fresh form shows No.1 selected, with 0 in both e_rik and e_rik2.
  f.rb_rik0->setChecked(true);
  f.e_rik = f_named<platform::Edit>("e_rik");
  f.e_rik2 = f_named<platform::Edit>("e_rik2");
  f.e_rik->setText(QStringLiteral("0"));
  f.e_rik2->setText(QStringLiteral("0"));
  // Installing the row on gb_rik reparents the two radios and the two edits into the box, each
  // radio followed by its edit.
  auto* rik_row = new QHBoxLayout(f.gb_rik);
  rik_row->addWidget(f.rb_rik0);
  rik_row->addWidget(f.e_rik);
  rik_row->addWidget(f.rb_rik1);
  rik_row->addWidget(f.e_rik2);
  f.cb_hin = f_named<QComboBox>("cb_hin");
  f.cb_cate = f_named<QComboBox>("cb_cate");
  f.e_new_word_jp = f_named<platform::Edit>("e_new_word_jp");
  f.e_new_word_yomi = f_named<platform::Edit>("e_new_word_yomi");
  f.Memo5 = f_named<QPlainTextEdit>("Memo5");
  // Tab moves on, as in the form's other fields; a description needs no tab character.
  f.Memo5->setTabChangesFocus(true);
  auto* ru_cell = new QVBoxLayout;
  ru_cell->addWidget(f.TrackBar2);
  ru_cell->addWidget(f.e_new_word_ru);
  form->addWidget(f.l_word_ru, 0, 0);
  form->addLayout(ru_cell, 0, 1);
  // The box spans one row and both columns, so it is as wide as a label and its field together.
  form->addWidget(f.gb_rik, 1, 0, 1, 2);
  // Each pair becomes one grid row, with the label in column 0 and the field in column 1. The
  // array order is the screen order, so reordering the array moves the rows.
  const std::pair<QWidget*, QWidget*> rows[] = {{f.l_hinsi, f.cb_hin},
                                                {f.l_cate, f.cb_cate},
                                                {f.l_word_jp, f.e_new_word_jp},
                                                {f.l_word_furi, f.e_new_word_yomi},
                                                {f.l_desc_jp, f.Memo5}};
  // Rows 0 and 1 are taken by the Russian word and gb_rik. The five pairs therefore land in rows 2
  // to 6, from l_hinsi with cb_hin in row 2 to l_desc_jp with Memo5 in row 6.
  int row = 2;
  for (const auto& [label, field] : rows) {
    form->addWidget(label, row, 0);
    form->addWidget(field, row++, 1);
  }
  column->addLayout(form);

  // The Russian description and the copies of a loaded pair: storage, never on screen.
  f.p_user_mnt = f_named<QWidget>("p_user_mnt");
  // The panel is a real widget with its own layout, so the controls kept there exist and hold
  // their values while it stays hidden.
  auto* kept = new QVBoxLayout(f.p_user_mnt);
  f.Memo4 = f_named<QPlainTextEdit>("Memo4");
  f.Memo4->setTabChangesFocus(true);
  kept->addWidget(f.l_desc_ru);
  kept->addWidget(f.Memo4);
  // Nineteen labels are created under the given names and stored through the member pointers.
  // std::pair takes its type from the first entry, and the list needs a single type, so every
  // member here must have the type of e_rik_bak or the list does not compile.
  for (auto [member, name] : {std::pair{&f.e_rik_bak, "e_rik_bak"},
                              {&f.e_rik2_bak, "e_rik2_bak"},
                              {&f.TrackBar2_bak, "TrackBar2_bak"},
                              {&f.e_new_word_ru_bak, "e_new_word_ru_bak"},
                              {&f.cb_hin_bak, "cb_hin_bak"},
                              {&f.Memo4_bak, "Memo4_bak"},
                              {&f.e_new_word_jp_bak, "e_new_word_jp_bak"},
                              {&f.e_new_word_yomi_bak, "e_new_word_yomi_bak"},
                              {&f.cb_cate_bak, "cb_cate_bak"},
                              {&f.Memo5_bak, "Memo5_bak"},
                              {&f.li_mid, "li_mid"},
                              {&f.ls_r2j, "ls_r2j"},
                              {&f.lsc_hin, "lsc_hin"},
                              {&f.ls_cate, "ls_cate"},
                              {&f.li_dsc_ru, "li_dsc_ru"},
                              {&f.li_mid_jp, "li_mid_jp"},
                              {&f.li_tanh, "li_tanh"},
                              {&f.li_tanf, "li_tanf"},
                              {&f.li_dsc_jp, "li_dsc_jp"}}) {
    *member = f_named<platform::Label>(name);
    kept->addWidget(*member);
  }
  // It is hidden before it joins the column. A layout gives no space to a hidden widget, so the
  // form closes up around the panel while the panel is still parented into ts_user.
  f.p_user_mnt->hide();
  column->addWidget(f.p_user_mnt);
  auto* buttons = new QHBoxLayout;
  f.b_word_reg = f_named<QPushButton>("b_word_reg");
  f.b_word_save = f_named<QPushButton>("b_word_save");
  f.b_word_cancel = f_named<QPushButton>("b_word_cancel");
  buttons->addWidget(f.b_word_reg);
  buttons->addWidget(f.b_word_save);
  buttons->addWidget(f.b_word_cancel);
  column->addLayout(buttons);
  // Spare height goes below the buttons, which keeps the form packed at the top.
  column->addStretch(1);
}

// Fills ts_user_list with a header row, the on/off switch, and a two-tab control holding the
// dictionary list and the word list with their buttons. f.ts_user_list must already exist.
void s_user_list_page_build(TfMain& f) {
  auto* column = new QVBoxLayout(f.ts_user_list);
  auto* head = new QHBoxLayout;
  f.l_user_dic_name1 = f_named<platform::Label>("l_user_dic_name1");
  f.l_user_dic = f_named<platform::Label>("l_user_dic", QStringLiteral("0"));
  f.l_user_dic1 = f_named<platform::Label>("l_user_dic1", QStringLiteral("UserDic"));
  f.l_user_dic_name = f_named<platform::Label>("l_user_dic_name");
  head->addWidget(f.l_user_dic_name1);
  // Stretch factor 1 gives l_user_dic_name the spare width. This pushes the UserDic caption and
  // l_user_dic, which starts as 0, to the right.
  head->addWidget(f.l_user_dic_name, 1);
  head->addWidget(f.l_user_dic1);
  head->addWidget(f.l_user_dic);
  column->addLayout(head);

  f.gbUserDic = f_named<QGroupBox>("gbUserDic");
  auto* switch_row = new QHBoxLayout(f.gbUserDic);
  f.rbUserDic1 = f_named<platform::RadioButton>("rbUserDic1", QStringLiteral("on"));
  f.rbUserDic0 = f_named<platform::RadioButton>("rbUserDic0", QStringLiteral("off"));
  // off starts checked. switch_row places both radios in gbUserDic.
  f.rbUserDic0->setChecked(true);
  switch_row->addWidget(f.rbUserDic1);
  switch_row->addWidget(f.rbUserDic0);
  switch_row->addStretch(1);
  column->addWidget(f.gbUserDic);

  f.PageControl1 = f_named<QTabWidget>("PageControl1");
  f.ts_dic_list = f_named<QWidget>("ts_dic_list");
  f.ts_word_list = f_named<QWidget>("ts_word_list");
  // The tabs get empty titles. Tab 0 is the dictionary list and tab 1 the word list.
  f.PageControl1->addTab(f.ts_dic_list, QString());
  f.PageControl1->addTab(f.ts_word_list, QString());
  column->addWidget(f.PageControl1, 1);

  auto* dic_column = new QVBoxLayout(f.ts_dic_list);
  f.lb_dic_name = f_named<platform::ListBox>("lb_dic_name");
  dic_column->addWidget(f.lb_dic_name, 1);
  // Two rows: add, edit and delete on top, with export and import below in the first two columns.
  auto* dic_buttons = new QGridLayout;
  f.b_dic_add = f_named<QPushButton>("b_dic_add");
  f.b_dic_edit = f_named<QPushButton>("b_dic_edit");
  f.b_dic_del = f_named<QPushButton>("b_dic_del");
  f.b_dic_export = f_named<QPushButton>("b_dic_export");
  f.b_dic_import = f_named<QPushButton>("b_dic_import");
  dic_buttons->addWidget(f.b_dic_add, 0, 0);
  dic_buttons->addWidget(f.b_dic_edit, 0, 1);
  dic_buttons->addWidget(f.b_dic_del, 0, 2);
  dic_buttons->addWidget(f.b_dic_export, 1, 0);
  dic_buttons->addWidget(f.b_dic_import, 1, 1);
  dic_column->addLayout(dic_buttons);

  auto* word_column = new QVBoxLayout(f.ts_word_list);
  f.lb_sort = f_named<platform::Label>("lb_sort");
  f.b_dic_sort_r = f_named<QPushButton>("b_dic_sort_r", QStringLiteral("Ru"));
  f.b_dic_sort_j = f_named<QPushButton>("b_dic_sort_j", QStringLiteral("Jp"));
  auto* sort_row = new QHBoxLayout;
  sort_row->addWidget(f.lb_sort);
  sort_row->addWidget(f.b_dic_sort_r);
  sort_row->addWidget(f.b_dic_sort_j);
  sort_row->addStretch(1);
  word_column->addLayout(sort_row);
  f.lb_user_word = f_named<platform::ListBox>("lb_user_word");
  f.lb_user_word->setFont(QFont(QStringLiteral("Arial Unicode MS")));
  f.lb_user_word_ndx = f_named<QListWidget>("lb_user_word_ndx");
  // While hidden it takes no space in word_column, yet the layout still parents it to
  // ts_word_list.
  f.lb_user_word_ndx->hide();
  word_column->addWidget(f.lb_user_word, 1);
  word_column->addWidget(f.lb_user_word_ndx);
  auto* word_buttons = new QHBoxLayout;
  f.b_word_add = f_named<QPushButton>("b_word_add");
  f.b_word_edit = f_named<QPushButton>("b_word_edit");
  f.b_word_del = f_named<QPushButton>("b_word_del");
  word_buttons->addWidget(f.b_word_add);
  word_buttons->addWidget(f.b_word_edit);
  word_buttons->addWidget(f.b_word_del);
  word_column->addLayout(word_buttons);
}

}  // namespace

// Builds ts_user first, then ts_user_list. The two builders set different members on different
// pages, so either order yields the same widgets.
void s_user_pages_build(TfMain& f) {
  s_user_page_build(f);
  s_user_list_page_build(f);
}

// Appends the import controls to a column the caller owns: the mode box, the fallback version row
// and Memo1. Nothing here installs a layout, so the caller decides where the group lands.
void s_import_controls_build(TfMain& f, QBoxLayout* column) {
  f.gbImportCheck = f_named<QGroupBox>("gbImportCheck", QStringLiteral("gbImportCheck"));
  // One radio a row: side by side they are wider than the window.
  auto* modes = new QVBoxLayout(f.gbImportCheck);
  f.rbImportCheck0 = f_named<QRadioButton>("rbImportCheck0", QStringLiteral("インポート実行"));
  f.rbImportCheck1 = f_named<QRadioButton>("rbImportCheck1", QStringLiteral("データチェックのみ"));
  f.rbImportCheck2 = f_named<QRadioButton>("rbImportCheck2", QStringLiteral("擬似インポート"));
  // rbImportCheck0 starts checked. The three QRadioButtons share gbImportCheck as parent, so they
  // are exclusive by default: checking one unchecks the others.
  f.rbImportCheck0->setChecked(true);
  for (QRadioButton* radio : {f.rbImportCheck0, f.rbImportCheck1, f.rbImportCheck2}) modes->addWidget(radio);
  column->addWidget(f.gbImportCheck);
  auto* version_row = new QHBoxLayout;
  auto* version_label =
      new platform::Label(QStringLiteral("ユーザ辞書インポート時のバージョン番号が不明の場合の暫定バージョン番号："));
  version_label->setWordWrap(true);
  version_row->addWidget(version_label, 1);
  f.lbOldVersion = f_named<platform::Label>("lbOldVersion", QStringLiteral("207000"));
  // The row uses stretch 0 and bottom alignment. The wrapped label takes the width, and
  // lbOldVersion keeps its own width beside the label's last line.
  version_row->addWidget(f.lbOldVersion, 0, Qt::AlignBottom);
  column->addLayout(version_row);
  f.Memo1 = f_named<QPlainTextEdit>("Memo1");
  // Three lines: the chosen file's path, wrapped.
  f.Memo1->setFixedHeight(f_lines_height(f.Memo1, 3));
  column->addWidget(f.Memo1);
}
