#include "userdic/word_save.h"

#include <QComboBox>
#include <QPlainTextEdit>

#include "data/be_io.h"
#include "data/descriptions.h"
#include "data/grammar_attributes.h"
#include "data/key_modes.h"
#include "data/lang_msg.h"
#include "data/number_text.h"
#include "data/record_kinds.h"
#include "data/sorted_table.h"
#include "data/table_by_path.h"
#include "data/text_code.h"
#include "data/translation_record.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"
#include "userdic/dic_catalogue.h"
#include "userdic/dic_refs.h"
#include "userdic/pair_checks.h"
#include "userdic/user_entries.h"
#include "userdic/user_records.h"
#include "userdic/word_delete.h"
#include "userdic/word_lists.h"
#include "userdic/word_register.h"

namespace {

void s_msg(TfMain& f, const QString& english, const QString& japanese) {
  data::f_lang_msg(f.st, 0, english, QString(), japanese, QString());
}

int f_label(const QLabel* label) { return label->text().toInt(); }

struct Translation {
  int i_mid_jp = 0;
  int i_dsc = 0;
  int category = 0;
  QByteArray codes;
};

enum class Scan { Clear, Duplicate };

// Walks the translations of i_mid in the files the d03_0 / d03_1 slots hold now: the pair's own
// record gives the old address, any other record equal to `t` is a duplicate.
Scan f_translations_scan(TfMain& f, int i_mid, int own_r2j, const Translation& t, int& old_address) {
  platform::BinaryFile& records = f.st.slot[data::d03_0];
  const int n = data::f_ndx_range(f.st, f.st.slot[data::d03_1], 0, i_mid, 4, data::TTransNdxRec::width,
                                  data::TTransNdxRec::address, 0);
  const std::vector<int> addresses = f.st.range_address;
  for (int k = 0; k < n && k < static_cast<int>(addresses.size()); ++k) {
    data::TranslationFields r;
    if (!data::f_translation_read(f.st, records, addresses[k], r)) continue;
    if (r.s_r2j == own_r2j) {
      old_address = addresses[k];
      continue;
    }
    if (r.i_mid_jp == t.i_mid_jp && r.i_dsc == t.i_dsc && r.category == t.category && r.codes == t.codes)
      return Scan::Duplicate;
  }
  return Scan::Clear;
}

// Appends the new record under (i_mid, r2j) and repoints both index entries at it.
void s_record_replace(TfMain& f, int i_mid, int r2j, int old_i_mid_jp, int old_address,
                      const Translation& t) {
  for (data::Slot s : {data::d03_0, data::d03_1, data::d03_2}) userdic::s_slot_user(f.st, s);
  platform::BinaryFile& records = f.st.slot[data::d03_0];
  if (records.is_open() && records.seek(0)) {
    const int count = data::f_be_read(4, records);
    const std::int64_t address = records.size();
    if (!records.failed() && records.seek(0)) {
      data::s_be_write(count + 1, 4, records);
      records.seek(address);
      data::s_be_write(i_mid, 4, records);
      data::s_be_write(r2j, 1, records);
      data::s_rec_tail(f.st, t.i_mid_jp, t.i_dsc, t.category, t.codes);
      if (!records.failed() && records.flush()) {
        const int a = static_cast<int>(address);
        data::f_ndx_del_fp(f.st.slot[data::d03_1], {{i_mid, 4}, {r2j, 1}}, data::TTransNdxRec::width);
        userdic::s_index_insert(f.st, f.st.slot[data::d03_1], i_mid, 0, r2j, a, data::TTransNdxRec::width);
        if (old_address > 0)
          data::f_ndx_del_fp(f.st.slot[data::d03_2], {{old_i_mid_jp, 4}, {old_address, 4}},
                             data::TTransJpNdxRec::width);
        userdic::s_index_insert(f.st, f.st.slot[data::d03_2], t.i_mid_jp, 0, 0, a,
                                data::TTransJpNdxRec::width);
      }
    }
  }
  for (data::Slot s : {data::d03_0, data::d03_1, data::d03_2}) userdic::s_slot_standard(f.st, s);
}

// The pair leaves an old user Japanese word; the word's index entries go when no pair uses it.
void s_jp_word_leave(TfMain& f, int old_id, int i_mid, int r2j, int i_tan_h, int i_tan_f) {
  const int dic = f.user_dic_no;
  const QString& path_8 = f.st.user_file_path[data::du61_8];
  data::f_ndx_del1(path_8, {{old_id, 4}, {i_mid, 4}, {r2j, 1}, {dic, 2}}, 11);
  data::f_ndx_del1(f.st.user_file_path[data::du61_9], {{dic, 2}, {i_mid, 4}, {r2j, 1}, {old_id, 4}}, 11);
  if (data::f_ndx_ins_f(path_8, {{old_id, 4}}, 11) > 0) return;
  const int address = data::f_ndx_del_adrs(f.st.user_file_path[data::du61_1], old_id, 0, 4, 0, 4, 8);
  if (address <= 0) return;
  data::f_ndx_del_chg(f.st, f.st.user_file_path[data::du61_2], f.st.file_path[data::d61_2], data::d61_2,
                      {{i_tan_h, 4}, {address, 4}}, 8);
  data::f_ndx_del_chg(f.st, f.st.user_file_path[data::du61_3], f.st.file_path[data::d61_3], data::d61_3,
                      {{i_tan_f, 4}, {address, 4}}, 8);
}

}  // namespace

void s_word_save(TfMain& f) {
  const int i_mid = f_label(f.li_mid);
  const int r2j = f_label(f.ls_r2j);
  const int old_dsc = f_label(f.li_dsc_jp);
  const int old_i_mid_jp = f_label(f.li_mid_jp);
  const int old_tan_h = f_label(f.li_tanh);
  const int old_tan_f = f_label(f.li_tanf);
  PairInput p;
  if (!f_pair_read(f, p)) return;
  if (f.e_rik->text() != f.e_rik_bak->text() || f.e_rik2->text() != f.e_rik2_bak->text() ||
      f.e_new_word_ru->text() != f.e_new_word_ru_bak->text() ||
      f.cb_hin->currentText() != f.cb_hin_bak->text() ||
      f.Memo4->toPlainText().trimmed() != f.Memo4_bak->text()) {
    s_msg(f, QStringLiteral("Information of russian word/phrase shall not be modified."),
          QStringLiteral("ロシア語単語/熟語の情報(綴り,力点,品詞,解説)は上書登録では修正できません。"
                         "修正された単語/熟語情報を新規登録した後に修正前の情報を削除してください。"));
    return;
  }
  bool changed = false;
  int text_id = old_tan_h;
  if (p.translation != f.e_new_word_jp_bak->text()) {
    text_id = p.text_id > 0 ? p.text_id : data::f_key_find(f.st, p.translation_key, 22, 1, 0);
    changed = true;
  }
  int reading_id = old_tan_f;
  if (p.reading != f.e_new_word_yomi_bak->text()) {
    reading_id = p.reading_id > 0 ? p.reading_id : data::f_key_find(f.st, p.reading, 21, 1, 0);
    changed = true;
  }
  Translation t;
  const bool word_changed = text_id != old_tan_h || reading_id != old_tan_f;
  t.i_mid_jp = word_changed ? f_ud_i_mid_jp(f, text_id, reading_id) : old_i_mid_jp;
  t.category = f_label(f.ls_cate);
  if (f.cb_cate->currentText() != f.cb_cate_bak->text()) {
    t.category = data::f_cate_no(f.cb_cate->currentText());
    changed = true;
  }
  t.i_dsc = old_dsc;
  if (f.Memo5->toPlainText() != f.Memo5_bak->text()) {
    t.i_dsc = data::f_dsc_add(f.st, f.Memo5->toPlainText().trimmed());
    changed = true;
  }
  if (!changed) {
    s_msg(f, QStringLiteral("There is no modification."),
          QStringLiteral("変更点がないので上書保存しません。"));
    return;
  }
  if (text_id < 1 || reading_id < 1 || t.i_mid_jp == 0) return;
  data::f_key_enc(f.st, p.stored, t.codes);

  // An equal translation under another number: the pair would duplicate it, so nothing is written.
  int old_address = 0;
  Scan scan = f_translations_scan(f, i_mid, r2j, t, old_address);
  int user_old_address = 0;
  if (scan == Scan::Clear) {
    userdic::s_slot_user(f.st, data::d03_0);
    userdic::s_slot_user(f.st, data::d03_1);
    scan = f_translations_scan(f, i_mid, r2j, t, user_old_address);
    userdic::s_slot_standard(f.st, data::d03_0);
    userdic::s_slot_standard(f.st, data::d03_1);
  }
  if (scan == Scan::Duplicate) {
    s_msg(f, QStringLiteral("There is the same Japanese translation."),
          QStringLiteral("既存の日本語訳語で同じものがあります。"));
    return;
  }
  s_record_replace(f, i_mid, r2j, old_i_mid_jp, user_old_address, t);

  const QString key = data::f_int2dec(i_mid, 9) + data::f_int2dec(r2j, 3);
  for (int i = 0; i < f.lb_user_word_ndx->count() && i < f.lb_user_word->count(); ++i)
    if (f.lb_user_word_ndx->item(i)->text() == key) {
      f.lb_user_word->item(i)->setText(f.e_new_word_ru->text() + QStringLiteral(" / ") + p.stored +
                                       QStringLiteral(" [") + p.reading + QStringLiteral("]"));
      break;
    }
  s_word_list_save(f);

  const int user = f.st.user_entry_base;
  if (t.i_dsc != old_dsc) {
    if (old_dsc != 0) f_ndx_del3(f, i_mid, r2j);
    if (t.i_dsc != 0) s_dic_ref_add(f, data::du04_8, data::du04_9, t.i_dsc, i_mid, r2j);
  }
  if (t.i_mid_jp != old_i_mid_jp) {
    if (old_i_mid_jp >= user) s_jp_word_leave(f, old_i_mid_jp, i_mid, r2j, old_tan_h, old_tan_f);
    if (t.i_mid_jp >= user) s_dic_ref_add(f, data::du61_8, data::du61_9, t.i_mid_jp, i_mid, r2j);
  }
  if (text_id != old_tan_h) {
    s_text_ref_del(f, old_tan_h, i_mid, r2j, data::kKindJpText);
    if (text_id >= user) s_dic_ref_add(f, data::du681_8, data::du681_9, text_id, i_mid, r2j);
  }
  if (reading_id != old_tan_f) {
    s_text_ref_del(f, old_tan_f, i_mid, r2j, data::kKindKanaReading);
    if (reading_id >= user) s_dic_ref_add(f, data::du682_8, data::du682_9, reading_id, i_mid, r2j);
  }
  s_msg(f, QStringLiteral("Registration has completed."), QStringLiteral("登録が完了いたしました。"));
  f.PageControl2->setCurrentWidget(f.ts_user_list);
  s_dic_touch(f, 1);
}

void b_word_saveClick(TfMain& f) {
  s_ndx_ins_allow(f, 1);
  s_word_save(f);
  s_ndx_ins_allow(f, 0);
}
