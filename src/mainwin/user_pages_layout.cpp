// Lays out the user-dictionary pages: the registration form and the dictionary and word lists.
// Their behaviour belongs to the user dictionaries; the layout holds the named controls.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "mainwin/named.h"
#include "mainwin/page_layouts.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

namespace {

void s_user_page_build(TfMain& f) {
  auto* column = new QVBoxLayout(f.ts_user);
  f.l_user_dic_mnt = f_named<QLabel>("l_user_dic_mnt");
  f.l_user_dic_mnt1 = f_named<QLabel>("l_user_dic_mnt1");
  column->addWidget(f.l_user_dic_mnt);
  column->addWidget(f.l_user_dic_mnt1);
  auto* form = new QGridLayout;
  f.l_word_ru = f_named<QLabel>("l_word_ru");
  f.gb_rik = f_named<QGroupBox>("gb_rik");
  f.l_hinsi = f_named<QLabel>("l_hinsi");
  f.l_cate = f_named<QLabel>("l_cate");
  f.l_desc_ru = f_named<QLabel>("l_desc_ru");
  f.l_word_jp = f_named<QLabel>("l_word_jp");
  f.l_word_furi = f_named<QLabel>("l_word_furi");
  f.l_desc_jp = f_named<QLabel>("l_desc_jp");
  int row = 0;
  for (QWidget* w : {static_cast<QWidget*>(f.l_word_ru), static_cast<QWidget*>(f.gb_rik),
                     static_cast<QWidget*>(f.l_hinsi), static_cast<QWidget*>(f.l_cate),
                     static_cast<QWidget*>(f.l_desc_ru), static_cast<QWidget*>(f.l_word_jp),
                     static_cast<QWidget*>(f.l_word_furi), static_cast<QWidget*>(f.l_desc_jp)})
    form->addWidget(w, row++, 0);
  column->addLayout(form);
  auto* buttons = new QHBoxLayout;
  f.b_word_reg = f_named<QPushButton>("b_word_reg");
  f.b_word_save = f_named<QPushButton>("b_word_save");
  f.b_word_cancel = f_named<QPushButton>("b_word_cancel");
  buttons->addWidget(f.b_word_reg);
  buttons->addWidget(f.b_word_save);
  buttons->addWidget(f.b_word_cancel);
  column->addLayout(buttons);
  column->addStretch(1);
}

void s_user_list_page_build(TfMain& f) {
  auto* column = new QVBoxLayout(f.ts_user_list);
  auto* head = new QHBoxLayout;
  f.l_user_dic_name1 = f_named<QLabel>("l_user_dic_name1");
  f.l_user_dic = f_named<QLabel>("l_user_dic", QStringLiteral("0"));
  f.l_user_dic1 = f_named<QLabel>("l_user_dic1", QStringLiteral("UserDic"));
  head->addWidget(f.l_user_dic_name1, 1);
  head->addWidget(f.l_user_dic1);
  head->addWidget(f.l_user_dic);
  column->addLayout(head);

  f.gbUserDic = f_named<QGroupBox>("gbUserDic");
  auto* switch_row = new QHBoxLayout(f.gbUserDic);
  f.rbUserDic1 = f_named<platform::RadioButton>("rbUserDic1", QStringLiteral("on"));
  f.rbUserDic0 = f_named<platform::RadioButton>("rbUserDic0", QStringLiteral("off"));
  f.rbUserDic0->setChecked(true);
  switch_row->addWidget(f.rbUserDic1);
  switch_row->addWidget(f.rbUserDic0);
  switch_row->addStretch(1);
  column->addWidget(f.gbUserDic);

  f.PageControl1 = f_named<QTabWidget>("PageControl1");
  f.ts_dic_list = f_named<QWidget>("ts_dic_list");
  f.ts_word_list = f_named<QWidget>("ts_word_list");
  f.PageControl1->addTab(f.ts_dic_list, QString());
  f.PageControl1->addTab(f.ts_word_list, QString());
  column->addWidget(f.PageControl1, 1);

  auto* dic_column = new QVBoxLayout(f.ts_dic_list);
  f.lb_dic_name = f_named<platform::ListBox>("lb_dic_name");
  dic_column->addWidget(f.lb_dic_name, 1);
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
  f.lb_sort = f_named<QLabel>("lb_sort");
  word_column->addWidget(f.lb_sort);
  word_column->addStretch(1);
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

void s_user_pages_build(TfMain& f) {
  s_user_page_build(f);
  s_user_list_page_build(f);
}
