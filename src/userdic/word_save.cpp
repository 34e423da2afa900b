/*
 * Overwrites the Japanese side of a loaded user pair in two halves. f_save_plan reads the form's
 * labels and edits, refuses when the Russian side was changed or nothing changed, and scans the
 * user and then the standard translation records for an equal translation, writing nothing.
 * f_save_write then resolves the Japanese ids, appends the new record through s_record_replace,
 * renames the user list row and moves the references of each dictionary that holds the pair.
 * s_word_save runs the checks under f_run_unchanging and the writes inside one UserFileOperation,
 * so the plan is complete before the first write.
 */
#include "userdic/word_save.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <algorithm>
#include <vector>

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
#include "userdic/user_operation.h"
#include "userdic/user_records.h"
#include "userdic/word_delete.h"
#include "userdic/word_lists.h"
#include "userdic/word_register.h"

namespace {

// Every refusal and the completion notice go through here, each with its English and its Japanese
// text.
void s_msg(TfMain& f, const QString& english, const QString& japanese) {
  data::f_lang_msg(f.st, 0, english, QString(), japanese, QString());
}

// The hidden labels hold the loaded pair's numbers as text; an empty or non-numeric label gives 0,
// as QString::toInt returns on failure.
int f_label(const QLabel* label) { return label->text().toInt(); }

// The comparable fields of one translation record: f_translations_scan calls two records equal
// only when all four fields match.
struct Translation {
  int i_mid_jp = 0;
  int i_dsc = 0;
  int category = 0;
  QByteArray codes;
};

enum class Scan { Clear, Duplicate };

// Walks the translations of i_mid in the files the d03_0 / d03_1 slots hold now: the pair's own
// record gives the old address, any other record equal to `t` is a duplicate. Numbers in `skip`
// are passed over (standard records a user record stands in for); numbers seen are added to it.
Scan f_translations_scan(TfMain& f, int i_mid, int own_r2j, const Translation& t, int& old_address,
                         std::vector<int>& skip) {
  platform::BinaryFile& records = f.st.slot[data::d03_0];
  // n is the count of index entries under i_mid; their record addresses are left in
  // f.st.range_address.
  const int n = data::f_ndx_range(f.st, f.st.slot[data::d03_1], 0, i_mid, 4, data::TTransNdxRec::width,
                                  data::TTransNdxRec::address, 0);
  // A copy, so the loop's list stays fixed even if a later read replaces f.st.range_address.
  const std::vector<int> addresses = f.st.range_address;
  // Bounded by both n and the list's size, so a short address list is never read past its end.
  for (int k = 0; k < n && k < static_cast<int>(addresses.size()); ++k) {
    data::TranslationFields r;
    // An unreadable record is passed over and neither clears nor matches anything.
    if (!data::f_translation_read(f.st, records, addresses[k], r)) continue;
    // Only the first record seen for an r2j counts: with the user files scanned first, their
    // record hides the standard one with the same number.
    if (std::find(skip.begin(), skip.end(), r.s_r2j) != skip.end()) continue;
    skip.push_back(r.s_r2j);
    // The pair's own record is never its own duplicate; only its address is kept.
    if (r.s_r2j == own_r2j) {
      old_address = addresses[k];
      continue;
    }
    if (r.i_mid_jp == t.i_mid_jp && r.i_dsc == t.i_dsc && r.category == t.category && r.codes == t.codes)
      return Scan::Duplicate;
  }
  return Scan::Clear;
}

// Points the (i_mid, r2j) entry of du03_1 (slot d03_1, switched) at `address`: the entry is
// rewritten in place, or inserted at its place by both keys when the pair had a standard record.
bool s_trans_entry_point(TfMain& f, int i_mid, int r2j, int address) {
  platform::BinaryFile& index = f.st.slot[data::d03_1];
  // From the branches below, a negative result is a failure, 0 means the two-key entry is absent,
  // and any other value is its 1-based place.
  const int n = data::f_ndx_find(index, {{i_mid, 4}, {r2j, 1}}, data::TTransNdxRec::width);
  if (n < 0) return false;
  if (n == 0) return userdic::s_index_insert(f.st, index, i_mid, 0, r2j, address, data::TTransNdxRec::width);
  // The index starts with a 4-byte header, so entry n starts at 4 + (n - 1) * width; e.g. n = 3
  // seeks to 4 + 2 * width plus the address field's offset.
  if (!index.seek(4 + static_cast<std::int64_t>(n - 1) * data::TTransNdxRec::width +
                  data::TTransNdxRec::address))
    return false;
  data::s_be_write(address, 4, index);
  // Success needs both an unfailed write and a successful flush.
  return !index.failed() && index.flush();
}

// Appends the new record under (i_mid, r2j) and repoints both index entries at it.
bool s_record_replace(TfMain& f, int i_mid, int r2j, int old_i_mid_jp, int old_address,
                      const Translation& t) {
  // All three translation files must be the user ones for the append and both index edits.
  for (data::Slot s : {data::d03_0, data::d03_1, data::d03_2}) userdic::s_slot_user(f.st, s);
  const int address =
      userdic::f_translation_append(f.st, i_mid, r2j, t.i_mid_jp, t.i_dsc, t.category, t.codes);
  // A non-positive address means the append failed, and ok then skips every later step.
  bool ok = address > 0 && s_trans_entry_point(f, i_mid, r2j, address);
  // old_address is 0 when the pair's record was a standard one, which has no entry in the user
  // Japanese index to remove.
  if (ok && old_address > 0)
    ok = data::f_ndx_del_fp(f.st.slot[data::d03_2], {{old_i_mid_jp, 4}, {old_address, 4}},
                            data::TTransJpNdxRec::width) >= 0;
  // The Japanese index entry for the new record is keyed by the new i_mid_jp and the new address.
  ok = ok && userdic::s_index_insert(f.st, f.st.slot[data::d03_2], t.i_mid_jp, 0, 0, address,
                                     data::TTransJpNdxRec::width);
  // Switched back even after a failure, so no slot is left on a user file.
  for (data::Slot s : {data::d03_0, data::d03_1, data::d03_2}) userdic::s_slot_standard(f.st, s);
  return ok;
}

// The pair leaves an old user Japanese word; the word's index entries go when no pair uses it.
void s_jp_word_leave(TfMain& f, int old_id, int i_mid, int r2j, int i_tan_h, int i_tan_f) {
  const int dic = f.user_dic_no;
  const QString& path_8 = f.st.user_file_path[data::du61_8];
  // Width 11 is the four key parts, 4 + 4 + 1 + 2 bytes; du61_9 holds the same parts in another
  // order.
  data::f_ndx_del1(path_8, {{old_id, 4}, {i_mid, 4}, {r2j, 1}, {dic, 2}}, 11);
  data::f_ndx_del1(f.st.user_file_path[data::du61_9], {{dic, 2}, {i_mid, 4}, {r2j, 1}, {old_id, 4}}, 11);
  // Any remaining du61_8 entry for old_id means another pair still uses the word, so its own
  // entries stay.
  if (data::f_ndx_ins_f(path_8, {{old_id, 4}}, 11) > 0) return;
  // Removing the word's du61_1 entry yields the address that keys its text and reading entries.
  const int address = data::f_ndx_del_adrs(f.st.user_file_path[data::du61_1], old_id, 0, 4, 0, 4, 8);
  if (address <= 0) return;
  // The entries under the old text id (du61_2) and the old reading id (du61_3) go, each keyed with
  // that address.
  data::f_ndx_del_chg(f.st, f.st.user_file_path[data::du61_2], f.st.file_path[data::d61_2], data::d61_2,
                      {{i_tan_h, 4}, {address, 4}}, 8);
  data::f_ndx_del_chg(f.st, f.st.user_file_path[data::du61_3], f.st.file_path[data::d61_3], data::d61_3,
                      {{i_tan_f, 4}, {address, 4}}, 8);
}

}  // namespace

namespace {

// The dictionaries that hold (i_mid, r2j), from du03_8 (i_mid, r2j, s_dic).
std::vector<int> f_holding_dics(TfMain& f, int i_mid, int r2j) {
  std::vector<int> dics;
  platform::BinaryFile refs;
  // Empty when du03_8 cannot be opened, and then no dictionary's references are moved.
  if (!refs.open(f.st.user_file_path[data::du03_8], "rb")) return dics;
  constexpr int kWidth = data::TDicRefRec::width_03;
  const int end = data::f_ndx_place(refs, {{i_mid, 4}, {r2j, 1}}, kWidth);  // behind the pair's records
  // Walks back from there while the key matches; inserting at the front keeps the file's order,
  // e.g. records for dictionaries 2, 5 and 7 give {2, 5, 7}.
  for (int r = end - 1; r >= 1; --r) {
    if (!refs.seek(4 + static_cast<std::int64_t>(r - 1) * kWidth)) break;
    const int id = data::f_be_read(4, refs);
    const int number = data::f_be_read(1, refs);
    const int dic = data::f_be_read(2, refs);
    // A failed read or the first record with another key ends the run.
    if (refs.failed() || id != i_mid || number != r2j) break;
    dics.insert(dics.begin(), dic);
  }
  return dics;
}

// What an overwrite changes, decided before anything is written.
struct SavePlan {
  // Old values come from the form's hidden labels; the *_changed flags compare the edits with
  // their _bak copies from the load.
  PairInput p;
  int i_mid = 0, r2j = 0;
  int old_dsc = 0, old_i_mid_jp = 0, old_tan_h = 0, old_tan_f = 0, old_category = 0;
  bool text_changed = false, reading_changed = false, dsc_changed = false, category_changed = false;
  int category = 0;
};

// Every check of an overwrite, writing nothing. False when refused (a message was shown).
bool f_save_plan(TfMain& f, SavePlan& plan) {
  plan.i_mid = f_label(f.li_mid);
  plan.r2j = f_label(f.ls_r2j);
  plan.old_dsc = f_label(f.li_dsc_jp);
  plan.old_i_mid_jp = f_label(f.li_mid_jp);
  plan.old_tan_h = f_label(f.li_tanh);
  plan.old_tan_f = f_label(f.li_tanf);
  plan.old_category = f_label(f.ls_cate);
  PairInput& p = plan.p;
  if (!f_pair_read(f, p)) return false;
  // The Russian fields must all equal their copies from the load; an overwrite changes only the
  // Japanese side.
  if (f.e_rik->text() != f.e_rik_bak->text() || f.e_rik2->text() != f.e_rik2_bak->text() ||
      f.e_new_word_ru->text() != f.e_new_word_ru_bak->text() ||
      f.cb_hin->currentText() != f.cb_hin_bak->text() ||
      f.Memo4->toPlainText().trimmed() != f.Memo4_bak->text()) {
    s_msg(f, QStringLiteral("Information of russian word/phrase shall not be modified."),
          QStringLiteral("ロシア語単語/熟語の情報(綴り,力点,品詞,解説)は上書登録では修正できません。"
                         "修正された単語/熟語情報を新規登録した後に修正前の情報を削除してください。"));
    return false;
  }
  plan.text_changed = p.translation != f.e_new_word_jp_bak->text();
  plan.reading_changed = p.reading != f.e_new_word_yomi_bak->text();
  plan.category_changed = f.cb_cate->currentText() != f.cb_cate_bak->text();
  plan.dsc_changed = f.Memo5->toPlainText() != f.Memo5_bak->text();
  // An unchanged category keeps the stored number instead of mapping the combo text again.
  plan.category = plan.category_changed ? data::f_cate_no(f.cb_cate->currentText()) : plan.old_category;
  // Nothing is overwritten when none of the four Japanese parts changed.
  if (!plan.text_changed && !plan.reading_changed && !plan.category_changed && !plan.dsc_changed) {
    s_msg(f, QStringLiteral("There is no modification."),
          QStringLiteral("変更点がないので上書保存しません。"));
    return false;
  }
  // Checked before the scans, which read the user files.
  if (!userdic::f_user_files_sound(f.st)) return false;

  // The translation as far as it is stored already; a part not stored yet makes it new.
  const int text_id = plan.text_changed ? p.text_id : plan.old_tan_h;
  const int reading_id = plan.reading_changed ? p.reading_id : plan.old_tan_f;
  Translation t;
  t.category = plan.category;
  // Unchanged ids reuse the stored Japanese word id; two known ids give a lookup with false
  // passed; an unknown id leaves 0.
  t.i_mid_jp = text_id == plan.old_tan_h && reading_id == plan.old_tan_f ? plan.old_i_mid_jp
               : text_id > 0 && reading_id > 0 ? f_ud_i_mid_jp(f, text_id, reading_id, false)
                                               : 0;
  const QString dsc = f.Memo5->toPlainText().trimmed();
  t.i_dsc = plan.dsc_changed ? data::f_dsc_id(f.st, dsc) : plan.old_dsc;
  // A Japanese word or a description not stored yet cannot match any record, so the pair is
  // accepted without scanning.
  if (t.i_mid_jp <= 0 || (plan.dsc_changed && !dsc.isEmpty() && t.i_dsc == 0)) return true;
  data::f_key_enc(f.st, p.stored, t.codes);
  int old_address = 0;
  std::vector<int> seen;
  // User files first, standard files second, sharing `seen`, so a standard record that a user
  // record stands in for is skipped.
  userdic::s_slot_user(f.st, data::d03_0);
  userdic::s_slot_user(f.st, data::d03_1);
  Scan scan = f_translations_scan(f, plan.i_mid, plan.r2j, t, old_address, seen);
  userdic::s_slot_standard(f.st, data::d03_0);
  userdic::s_slot_standard(f.st, data::d03_1);
  // The standard files are scanned only when the user files held no duplicate.
  if (scan == Scan::Clear) scan = f_translations_scan(f, plan.i_mid, plan.r2j, t, old_address, seen);
  if (scan == Scan::Duplicate) {
    s_msg(f, QStringLiteral("There is the same Japanese translation."),
          QStringLiteral("既存の日本語訳語で同じものがあります。"));
    return false;
  }
  return true;
}

// The user address of the pair's record (0 when it is a standard record).
int f_user_address(TfMain& f, int i_mid, int r2j) {
  userdic::s_slot_user(f.st, data::d03_1);
  // Looked up in the user du03_1 only; a negative result becomes 0, which tells s_record_replace
  // there is no old user Japanese index entry.
  const int address =
      data::f_ndx_get(i_mid, r2j, f.st.slot[data::d03_1], 4, 1, 4, data::TTransNdxRec::width, 0);
  userdic::s_slot_standard(f.st, data::d03_1);
  return std::max(address, 0);
}

// The writing half. False when something could not be written.
bool f_save_write(TfMain& f, const SavePlan& plan) {
  const PairInput& p = plan.p;
  const int i_mid = plan.i_mid;
  const int r2j = plan.r2j;
  int text_id = plan.old_tan_h;
  if (plan.text_changed)
    text_id = p.text_id > 0 ? p.text_id : data::f_key_find(f.st, p.translation_key, 22, 1, 0);
  int reading_id = plan.old_tan_f;
  if (plan.reading_changed)
    reading_id = p.reading_id > 0 ? p.reading_id : data::f_key_find(f.st, p.reading, 21, 1, 0);
  // A still-missing id fails the whole write.
  if (text_id < 1 || reading_id < 1) return false;
  Translation t;
  const bool word_changed = text_id != plan.old_tan_h || reading_id != plan.old_tan_f;
  // A Japanese word id is resolved again only when the text id or the reading id differs from the
  // old one.
  t.i_mid_jp = word_changed ? f_ud_i_mid_jp(f, text_id, reading_id) : plan.old_i_mid_jp;
  t.category = plan.category;
  // A changed description is added here with f_dsc_add, where the plan only looked it up; an empty
  // one may give 0.
  t.i_dsc = plan.dsc_changed ? data::f_dsc_add(f.st, f.Memo5->toPlainText().trimmed()) : plan.old_dsc;
  if (t.i_mid_jp == 0 || (plan.dsc_changed && !f.Memo5->toPlainText().trimmed().isEmpty() && t.i_dsc == 0))
    return false;
  data::f_key_enc(f.st, p.stored, t.codes);
  // f_user_address runs before the append, so it gives the old user record's address, or 0.
  if (!s_record_replace(f, i_mid, r2j, plan.old_i_mid_jp, f_user_address(f, i_mid, r2j), t)) return false;

  // lb_user_word_ndx holds this i_mid + r2j text per row; the row at the same place in
  // lb_user_word then shows "Russian / stored [reading]".
  const QString key = data::f_int2dec(i_mid, 9) + data::f_int2dec(r2j, 3);
  for (int i = 0; i < f.lb_user_word_ndx->count() && i < f.lb_user_word->count(); ++i)
    if (f.lb_user_word_ndx->item(i)->text() == key) {
      f.lb_user_word->item(i)->setText(f.e_new_word_ru->text() + QStringLiteral(" / ") + p.stored +
                                       QStringLiteral(" [") + p.reading + QStringLiteral("]"));
      break;
    }
  s_word_list_save(f);

  // The translation entry is shared: every dictionary holding the pair follows the new ids.
  const int user = f.st.user_entry_base;
  const int current = f.user_dic_no;
  for (const int dic : f_holding_dics(f, i_mid, r2j)) {
    // Switching user_dic_no makes each reference call act on that dictionary; the loop's end
    // restores the current one.
    f.user_dic_no = dic;
    // A reference moves only when its id changed: the old one is removed, and the new one is added
    // when it is not 0 (description) or is a user id.
    if (t.i_dsc != plan.old_dsc) {
      if (plan.old_dsc != 0) f_ndx_del3(f, i_mid, r2j);
      if (t.i_dsc != 0) s_dic_ref_add(f, data::du04_8, data::du04_9, t.i_dsc, i_mid, r2j);
    }
    if (t.i_mid_jp != plan.old_i_mid_jp) {
      if (plan.old_i_mid_jp >= user)
        s_jp_word_leave(f, plan.old_i_mid_jp, i_mid, r2j, plan.old_tan_h, plan.old_tan_f);
      if (t.i_mid_jp >= user) s_dic_ref_add(f, data::du61_8, data::du61_9, t.i_mid_jp, i_mid, r2j);
    }
    if (text_id != plan.old_tan_h) {
      s_text_ref_del(f, plan.old_tan_h, i_mid, r2j, data::kKindJpText);
      if (text_id >= user) s_dic_ref_add(f, data::du681_8, data::du681_9, text_id, i_mid, r2j);
    }
    if (reading_id != plan.old_tan_f) {
      s_text_ref_del(f, plan.old_tan_f, i_mid, r2j, data::kKindKanaReading);
      if (reading_id >= user) s_dic_ref_add(f, data::du682_8, data::du682_9, reading_id, i_mid, r2j);
    }
  }
  f.user_dic_no = current;
  s_dic_touch(f, 1);
  return true;
}

}  // namespace

void s_word_save(TfMain& f) {
  // Nothing is checked or written while the word list cannot be changed.
  if (!f_word_list_changeable(f)) return;
  SavePlan plan;
  // A user file that cannot be opened or read stops the checks: what they found would be wrong.
  if (!f_run_unchanging(f, [&] { return f_save_plan(f, plan); })) return;
  UserFileOperation op(f);
  if (!op.ok()) return;
  // The completion message follows only a write that ran and was completed.
  if (!op.f_run([&] { return f_save_write(f, plan); }) || !op.f_complete()) return;
  s_msg(f, QStringLiteral("Registration has completed."), QStringLiteral("登録が完了いたしました。"));
  f.PageControl2->setCurrentWidget(f.ts_user_list);
}

void b_word_saveClick(TfMain& f) {
  // The user-dictionary switch is raised for the whole save and lowered however it returns.
  const UserDicEdit edit(f);
  s_word_save(f);
}
