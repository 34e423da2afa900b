/*
 * Fills lbDB with the data check item names, then connects the maintenance page's widgets to their
 * handlers through s_on.
 */
#include "datacheck/datacheck_connect.h"

#include "datacheck/db_dump.h"
#include "datacheck/db_items_table.h"
#include "datacheck/mainte_handlers.h"
#include "mainwin/handler_connect.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

void s_datacheck_connect(TfMain& f) {
  for (const char16_t* item : kDbItems) f.lbDB->addItem(QString::fromUtf16(item));
  // A click on lbDB and the b_disp button both dump the current selection through s_db_select.
  s_on(f, f.lbDB, &platform::ListBox::user_clicked, lbDBClick);
  s_on(f, f.b_disp, &QPushButton::clicked, b_dispClick);
  s_on(f, f.b_clear_memo2, &QPushButton::clicked, b_clear_memo2Click);
  s_on(f, f.lb_dic_num, &QListWidget::itemClicked, lb_dic_numClick);
  s_on(f, f.b_mnt_user_word_chk, &QPushButton::clicked, b_mnt_user_word_chkClick);
  // Only the user's choice: start-up's own selection keeps the mode it read, also one above 1.
  s_on(f, f.rbOSLangMode0, &QRadioButton::clicked, rbOSLangMode0Click);
  s_on(f, f.rbOSLangMode1, &QRadioButton::clicked, rbOSLangMode1Click);
}
