/*
 * Moves between the user-dictionary list page and the registration page, and fills the
 * registration form from a stored pair. s_word_load takes an entry id and a translation number
 * from the key list lb_user_word_ndx, at the row selected in lb_user_word, fills the Russian and
 * Japanese fields, then copies every field and the ids behind them into the _bak and l* labels,
 * keeping the pair as loaded. UserDic1Click picks the current dictionary's line in lb_dic_num by
 * its number, falling back to the last line, then locks and labels that dictionary and loads its
 * word lists.
 */
#include "userdic/register_form.h"

#include <QComboBox>
#include <QPlainTextEdit>

#include "data/descriptions.h"
#include "data/grammar_attributes.h"
#include "data/headword_text.h"
#include "data/part_of_speech.h"
#include "data/text_code.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"
#include "userdic/dic_catalogue.h"
#include "userdic/pair_records.h"
#include "userdic/user_name.h"
#include "userdic/word_lists.h"
#include "userdic/word_register.h"

namespace {

// A text the combo does not hold selects item 0 rather than leaving the selection at -1.
void s_combo_text(QComboBox* combo, const QString& text) {
  const int index = combo->findText(text);
  combo->setCurrentIndex(index >= 0 ? index : 0);
}

}  // namespace

void s_word_load(TfMain& f) {
  const int row = f.lb_user_word->currentRow();
  // The row must also exist in lb_user_word_ndx, since the key is read from that list at the row
  // selected in lb_user_word.
  if (f.lb_user_word->count() == 0 || row < 0 || row >= f.lb_user_word_ndx->count()) return;
  const QString key = f.lb_user_word_ndx->item(row)->text();
  // Key layout: 9 digits of entry id, then 3 of translation number; for example "000001234005"
  // gives i_mid 1234 and r2j 5.
  const int i_mid = key.left(9).toInt();
  const int r2j = key.mid(9, 3).toInt();
  f.PageControl2->setCurrentWidget(f.ts_user);
  f.b_word_reg->setEnabled(f.b_dic_edit->isEnabled());
  f.b_word_save->setEnabled(f.b_dic_edit->isEnabled());

  // Russian side.
  f.e_new_word_ru->setText(data::i_mid2tan1(f.st, i_mid, 8));
  // These fields are read from f.st.headword right after the lookup above, so they rely on that
  // call having left this entry's record there.
  int s1 = f.st.headword.s_rik;
  int s2 = f.st.headword.s_rik2;
  // A stored stress above 100 is shown less 100, so 105 appears as 5 in the editor and in the
  // backup label.
  if (s1 > 100) s1 -= 100;
  if (s2 > 100) s2 -= 100;
  const int c_hin = f.st.headword.c_hin;
  const int i_dsc_ru = f.st.headword.i_dsc;
  f.e_rik2->setText(QString::number(s2));
  f.e_rik->setText(QString::number(s1));
  // With rb_rik0 checked, the slider edits the first stress.
  f.rb_rik0->setChecked(true);
  f.Memo4->setPlainText(i_dsc_ru >= 1 ? data::f_dsc_text(f.st, data::kDscFiles, i_dsc_ru) : QString());
  // A part of speech of 0 selects the "-----" item.
  s_combo_text(f.cb_hin, c_hin != 0 ? data::f_hin_name(f.st, c_hin, 1) : QStringLiteral("-----"));

  // Translation.
  data::TranslationFields t;
  // These stay 0 when no Japanese word is found; t keeps its defaults when there is no
  // translation, and the labels below are written from whichever values result.
  int i_tan_h = 0;
  int i_tan_f = 0;
  if (f_pair_translation(f, i_mid, r2j, t)) {
    s_combo_text(f.cb_cate, t.category != 0 ? data::f_cate_name(t.category) : QStringLiteral("----"));
    // Only the text after the first "】" is shown, so "【x】word" shows "word"; a text without that
    // bracket is shown whole.
    const qsizetype close = t.text.indexOf(QStringLiteral("】"));
    f.e_new_word_jp->setText(close >= 0 ? t.text.mid(close + 1) : t.text);
    if (f_pair_jp_word(f, t.i_mid_jp, i_tan_h, i_tan_f))
      f.e_new_word_yomi->setText(data::f_text_read(f.st, i_tan_f, data::kKindKanaReading));
    f.Memo5->setPlainText(t.i_dsc >= 1 ? data::f_dsc_text(f.st, data::kDscFiles, t.i_dsc) : QString());
  }

  // The pair as loaded, for the overwrite.
  f.TrackBar2_bak->setText(QString::number(f.TrackBar2->value()));
  f.e_new_word_ru_bak->setText(f.e_new_word_ru->text());
  f.Memo4_bak->setText(f.Memo4->toPlainText());
  f.cb_hin_bak->setText(f.cb_hin->currentText());
  f.cb_cate_bak->setText(f.cb_cate->currentText());
  f.e_new_word_jp_bak->setText(f.e_new_word_jp->text());
  f.e_new_word_yomi_bak->setText(f.e_new_word_yomi->text());
  f.Memo5_bak->setText(f.Memo5->toPlainText());
  f.li_mid->setText(QString::number(i_mid));
  f.ls_r2j->setText(QString::number(r2j));
  f.e_rik_bak->setText(QString::number(s1));
  f.e_rik2_bak->setText(QString::number(s2));
  f.lsc_hin->setText(QString::number(c_hin));
  f.ls_cate->setText(QString::number(t.category));
  f.li_dsc_ru->setText(QString::number(i_dsc_ru));
  f.li_mid_jp->setText(QString::number(t.i_mid_jp));
  f.li_tanh->setText(QString::number(i_tan_h));
  f.li_tanf->setText(QString::number(i_tan_f));
  f.li_dsc_jp->setText(QString::number(t.i_dsc));
}

// Prepares the page for a new pair. Save stays off because no stored pair is loaded. Depending on
// the input mode, the main input is copied into the Russian or the Japanese field only when that
// field is empty, so text typed earlier is kept.
void b_word_addClick(TfMain& f) {
  f.PageControl2->setCurrentWidget(f.ts_user);
  f.b_word_save->setEnabled(false);
  f.b_word_reg->setEnabled(f.b_dic_edit->isEnabled());
  if (f.rbInputMode0->isChecked()) {
    if (f.e_new_word_ru->text().isEmpty()) f.e_new_word_ru->setText(f.eInput->text());
  } else if (f.e_new_word_jp->text().isEmpty()) {
    f.e_new_word_jp->setText(f.eInput->text());
  }
}

void b_word_cancelClick(TfMain& f) { f.PageControl2->setCurrentWidget(f.ts_user_list); }

void b_word_editClick(TfMain& f) {
  const UserDicEdit edit(f);
  s_word_load(f);
}

void lb_user_wordDblClick(TfMain& f) { b_word_editClick(f); }

void rbUserDic1Click(TfMain& f) { f.st.user_dic_switch = 1; }

void rbUserDic0Click(TfMain& f) { f.st.user_dic_switch = 0; }

// Stops unless s_user_name_chk passes. An empty dictionary list forces number 0, which clears the
// labels and hides the word-list tab.
void UserDic1Click(TfMain& f) {
  if (!s_user_name_chk(f)) return;
  if (f.lb_dic_num->count() == 0) f.user_dic_no = 0;
  if (f.user_dic_no == 0) {
    f.l_user_dic_name->clear();
    f.l_user_dic->setText(QStringLiteral("0"));
    f.PageControl1->setTabVisible(f.PageControl1->indexOf(f.ts_word_list), false);
  } else {
    int row = -1;
    // Matches the first three characters of each line, trimmed, against the number: a line
    // starting "  3" matches dictionary 3.
    for (int i = 0; i < f.lb_dic_num->count(); ++i)
      if (f.lb_dic_num->item(i)->text().left(3).trimmed().toInt() == f.user_dic_no) {
        row = i;
        break;
      }
    if (row < 0) {
      // No match falls back to the last line, and that line's number becomes the current
      // dictionary.
      row = f.lb_dic_num->count() - 1;
      const QString number = f.lb_dic_num->item(row)->text().left(3);
      f.l_user_dic->setText(number);
      f.user_dic_no = number.trimmed().toInt();
    }
    const QString line = f.lb_dic_num->item(row)->text();
    f.lb_dic_name->set_item_index(row);
    // The fourth character of the line is what s_dic_lock receives.
    s_dic_lock(f, line.mid(3, 1));
    // lb_dic_name may be shorter than lb_dic_num; a missing row gives an empty name.
    const QString name = row < f.lb_dic_name->count() ? f.lb_dic_name->item(row)->text() : QString();
    s_dic_label(f, name, line);
    // Registrations save the lists in memory over the dictionary's files: they must hold its words.
    s_word_list_load(f);
  }
  // Both page controls end on the list pages, whichever branch ran.
  f.PageControl1->setCurrentWidget(f.ts_dic_list);
  f.PageControl2->setCurrentWidget(f.ts_user_list);
}
