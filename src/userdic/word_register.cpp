#include "userdic/word_register.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <algorithm>
#include <functional>
#include <vector>

#include "data/be_io.h"
#include "data/descriptions.h"
#include "data/grammar_attributes.h"
#include "data/kana_conv.h"
#include "data/key_modes.h"
#include "data/lang_msg.h"
#include "data/number_text.h"
#include "data/record_kinds.h"
#include "data/sorted_table.h"
#include "data/table_by_path.h"
#include "data/text_code.h"
#include "data/text_helpers.h"
#include "data/translation_record.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"
#include "userdic/dic_catalogue.h"
#include "userdic/dic_manage.h"
#include "userdic/dic_refs.h"
#include "userdic/pair_checks.h"
#include "userdic/stress_editors.h"
#include "userdic/user_entries.h"
#include "userdic/user_operation.h"
#include "userdic/user_records.h"
#include "userdic/word_lists.h"

namespace {

constexpr int kMaxR2j = 255;

void s_msg(TfMain& f, const QString& english, const QString& japanese) {
  data::f_lang_msg(f.st, 0, english, QString(), japanese, QString());
}

bool f_ask(TfMain& f, const QString& english, const QString& japanese) {
  return data::f_lang_msg(f.st, 1, english, QStringLiteral("Duplicated Data Registration"), japanese,
                          QStringLiteral("重複データの登録")) == 6;
}

// The name of the current dictionary: the catalogue row whose number is the current number.
QString f_current_dic_name(const TfMain& f) {
  for (int row = 0; row < f.lb_dic_num->count() && row < f.lb_dic_name->count(); ++row)
    if (f.lb_dic_num->item(row)->text().left(3).trimmed().toInt() == f.user_dic_no)
      return f.lb_dic_name->item(row)->text();
  return QString();
}

struct NewTranslation {
  int i_mid_jp = 0;
  int i_dsc = 0;
  int category = 0;
  QByteArray codes;
};

struct DuplicateCheck {
  int max_r2j = 0;
  int match_r2j = 0;  // 0: no match
  bool in_user = false;
  bool in_this_dic = false;
  std::vector<int> user_numbers;  // a user record stands in place of a standard one of its number
};

// Walks the translations of i_mid in the files the d03_0 / d03_1 slots hold now.
void s_translations_scan(TfMain& f, int i_mid, const NewTranslation& t, bool user, DuplicateCheck& check) {
  platform::BinaryFile& records = f.st.slot[data::d03_0];
  const int n = data::f_ndx_range(f.st, f.st.slot[data::d03_1], 0, i_mid, 4, data::TTransNdxRec::width,
                                  data::TTransNdxRec::address, 0);
  const std::vector<int> addresses = f.st.range_address;
  for (int k = 0; k < n && k < static_cast<int>(addresses.size()); ++k) {
    data::TranslationFields r;
    if (!data::f_translation_read(f.st, records, addresses[k], r)) continue;
    const int r2j = r.s_r2j;
    check.max_r2j = std::max(check.max_r2j, r2j);
    if (user)
      check.user_numbers.push_back(r2j);
    else if (std::find(check.user_numbers.begin(), check.user_numbers.end(), r2j) != check.user_numbers.end())
      continue;
    const bool same = r.i_mid_jp == t.i_mid_jp && r.i_dsc == t.i_dsc &&
                      (r.n_category != 0) == (t.category != 0) && r.category == t.category &&
                      r.codes == t.codes;
    if (!same) continue;
    check.match_r2j = r2j;
    check.in_user = user;
    if (!user) return;
    check.in_this_dic = f_dic_holds(f, i_mid, r2j);
    if (check.in_this_dic) return;
  }
}

DuplicateCheck f_duplicate_check(TfMain& f, int i_mid, const NewTranslation& t) {
  DuplicateCheck check;
  userdic::s_slot_user(f.st, data::d03_0);
  userdic::s_slot_user(f.st, data::d03_1);
  s_translations_scan(f, i_mid, t, true, check);
  userdic::s_slot_standard(f.st, data::d03_0);
  userdic::s_slot_standard(f.st, data::d03_1);
  if (check.match_r2j == 0) {
    s_translations_scan(f, i_mid, t, false, check);
    if (check.match_r2j != 0) check.in_this_dic = f_dic_holds(f, i_mid, check.match_r2j);
  }
  return check;
}

// Appends the translation record and its two index entries; false when the user files failed.
bool s_translation_append(TfMain& f, int i_mid, int r2j, const NewTranslation& t) {
  for (data::Slot s : {data::d03_0, data::d03_1, data::d03_2}) userdic::s_slot_user(f.st, s);
  const int address =
      userdic::f_translation_append(f.st, i_mid, r2j, t.i_mid_jp, t.i_dsc, t.category, t.codes);
  const bool ok = address > 0 &&
                  userdic::s_index_insert(f.st, f.st.slot[data::d03_1], i_mid, 0, r2j, address,
                                          data::TTransNdxRec::width) &&
                  userdic::s_index_insert(f.st, f.st.slot[data::d03_2], t.i_mid_jp, 0, 0, address,
                                          data::TTransJpNdxRec::width);
  for (data::Slot s : {data::d03_0, data::d03_1, data::d03_2}) userdic::s_slot_standard(f.st, s);
  return ok;
}

// Adds the pair's lines to the word lists: at the place of an equal key line, else at
// the end. The index of the new lines.
int f_word_lines_add(TfMain& f, const QString& display, const QString& key) {
  int place = f.lb_user_word_ndx->count();
  // An import files pair after pair: a key it has not filed yet needs no search of the list.
  if (!f.word_list_save_deferred || f.word_keys_deferred.count(key) > 0)
    for (int i = 0; i < f.lb_user_word_ndx->count(); ++i)
      if (f.lb_user_word_ndx->item(i)->text() == key) {
        place = i;
        break;
      }
  if (f.word_list_save_deferred) f.word_keys_deferred.insert(key);
  f.lb_user_word_ndx->insertItem(place, key);
  f.lb_user_word->insertItem(std::min(place, f.lb_user_word->count()), display);
  return place;
}

}  // namespace

void s_ndx_ins_allow(TfMain& f, int flag) {
  if (f.rbUserDic0->isChecked()) f.st.user_dic_switch = flag == 1 ? 1 : 0;
}

namespace {

enum class Action { None, New, File };

// What a registration will do, decided before anything is written. Ids of 0 are not stored yet.
struct RegPlan {
  PairInput p;
  int i_mid = 0;
  int i_mid_jp = 0;
  int i_dsc_ru = 0;
  int i_dsc = 0;
  Action action = Action::None;
  int r2j = 0;
};

// The duplicate decision: refusals and questions shown, the action and the number returned.
void s_action_decide(TfMain& f, int interactive, const DuplicateCheck& check, RegPlan& plan) {
  const QString name = f_current_dic_name(f);
  plan.action = Action::None;
  plan.r2j = check.match_r2j;
  if (check.match_r2j == 0) {
    if (check.max_r2j >= kMaxR2j) {
      s_msg(f, QStringLiteral("No more translations can be registered to this word."),
            QStringLiteral("この語にはこれ以上訳語を登録できません。"));
    } else {
      plan.action = Action::New;
      plan.r2j = check.max_r2j + 1;
    }
  } else if (check.in_this_dic) {
    if (interactive != 0) {
      if (check.in_user)
        s_msg(f, QStringLiteral("The same translation is already registered."),
              QStringLiteral("同じものがユーザ辞書に既に登録されています。"));
      else
        s_msg(f, QStringLiteral("There is the same data in this Dictionary."),
              QStringLiteral("基本辞書に同じものが存在しますがカレントユーザ辞書”") +
                  f.l_user_dic_name->text() + QStringLiteral("”で既に参照されています。"));
    }
  } else if (interactive == 0) {
    plan.action = Action::File;
  } else if (check.in_user) {
    if (f_ask(f,
              QStringLiteral(
                  "There is the same data in other User Dictionary. Do you registrate duplicated data "
                  "to User Dictionary (") +
                  name + QStringLiteral(")?"),
              QStringLiteral("他のユーザ辞書に同じものが存在しますがユーザ辞書(") + name +
                  QStringLiteral(")に登録しますか?")))
      plan.action = Action::File;
  } else if (f_ask(f,
                   QStringLiteral(
                       "There is the same data in Basic Dictionary. Do you registrate duplicated data "
                       "to User Dictionary (") +
                       name + QStringLiteral(")?"),
                   QStringLiteral("基本辞書に同じものが存在しますがカレントユーザ辞書”") +
                       f.l_user_dic_name->text() + QStringLiteral("”に登録しますか?"))) {
    plan.action = Action::File;
  }
}

// Every check of a registration, writing nothing: the form, the user files, the phrase length,
// the duplicates and the translation number. False when refused (a message was shown).
bool f_reg_plan(TfMain& f, int interactive, RegPlan& plan, const PairDescriptions* given) {
  PairInput& p = plan.p;
  if (!f_pair_read(f, p, given)) return false;
  if (!f_user_files_sound_once(f)) return false;
  if (f_ud_token_count(p.word) > kMaxPhraseTokens) {
    s_msg(f, QStringLiteral("A phrase of more than 40 words cannot be registered."),
          QStringLiteral("40語を超える熟語は登録できません。"));
    return false;
  }
  plan.i_dsc_ru = data::f_dsc_id(f.st, p.dsc_ru);
  plan.i_dsc = data::f_dsc_id(f.st, p.dsc_jp);
  plan.i_mid = f_ud_i_mid(f, p.word, p.s1, p.s2, plan.i_dsc_ru, false);
  if (p.text_id > 0 && p.reading_id > 0) plan.i_mid_jp = f_ud_i_mid_jp(f, p.text_id, p.reading_id, false);
  // A description, Japanese word or entry that is not stored yet cannot be part of a duplicate.
  const bool stored = plan.i_mid > 0 && plan.i_mid_jp > 0 && (p.dsc_ru.isEmpty() || plan.i_dsc_ru > 0) &&
                      (p.dsc_jp.isEmpty() || plan.i_dsc > 0);
  DuplicateCheck check;
  if (plan.i_mid > 0) {
    NewTranslation t;
    t.category = p.category;
    t.i_mid_jp = stored ? plan.i_mid_jp : -1;
    t.i_dsc = plan.i_dsc;
    data::f_key_enc(f.st, p.stored, t.codes);
    check = f_duplicate_check(f, plan.i_mid, t);
  }
  s_action_decide(f, interactive, check, plan);
  return plan.action != Action::None;
}

// The writing half: ids appended where missing, the record, the lists and the memberships. The
// line of the new pair, or -1 when something could not be written.
int f_reg_write(TfMain& f, const RegPlan& plan) {
  const PairInput& p = plan.p;
  const int text_id = p.text_id > 0 ? p.text_id : data::f_key_find(f.st, p.translation_key, 22, 1, 0);
  const int reading_id = p.reading_id > 0 ? p.reading_id : data::f_key_find(f.st, p.reading, 21, 1, 0);
  if (text_id < 1 || reading_id < 1) return -1;
  NewTranslation t;
  t.category = p.category;
  t.i_mid_jp = f_ud_i_mid_jp(f, text_id, reading_id);
  const int i_dsc_ru = data::f_dsc_add(f.st, p.dsc_ru);
  t.i_dsc = data::f_dsc_add(f.st, p.dsc_jp);
  const int i_mid = f_ud_i_mid(f, p.word, p.s1, p.s2, i_dsc_ru);
  // What the checks found stored must be what the writing found.
  if (i_mid == 0 || t.i_mid_jp == 0 || (plan.i_mid > 0 && i_mid != plan.i_mid)) return -1;
  if ((!p.dsc_ru.isEmpty() && i_dsc_ru == 0) || (!p.dsc_jp.isEmpty() && t.i_dsc == 0)) return -1;
  data::f_key_enc(f.st, p.stored, t.codes);
  const int r2j = plan.r2j;
  if (plan.action == Action::New && !s_translation_append(f, i_mid, r2j, t)) return -1;

  const QString display = f.e_new_word_ru->text() + QStringLiteral(" / ") + p.stored + QStringLiteral(" [") +
                          p.reading + QStringLiteral("]");
  const int line = f_word_lines_add(f, display, data::f_int2dec(i_mid, 9) + data::f_int2dec(r2j, 3));
  if (!f.word_list_save_deferred) s_word_list_save(f);
  PairRefs refs;
  refs.i_mid = i_mid;
  refs.s_r2j = r2j;
  refs.i_dsc_ru = i_dsc_ru;
  refs.i_dsc = t.i_dsc;
  refs.i_mid_jp = t.i_mid_jp;
  refs.i_tan_h = text_id;
  refs.i_tan_f = reading_id;
  s_dic_refs_write(f, refs);
  s_dic_touch(f, 1);
  return line;
}

bool s_word_reg(TfMain& f, int interactive, const std::function<void(bool)>& checked,
                const PairDescriptions* given) {
  if (!f_word_list_changeable(f)) return false;
  // The checks and the writing look up the same two descriptions.
  const data::DscIndexKeep descriptions(f.st);
  s_descriptions_resume(f);
  RegPlan plan;
  // A user file that cannot be opened or read stops the checks: what they found would be wrong.
  const bool accepted = f_run_unchanging(f, [&] { return f_reg_plan(f, interactive, plan, given); });
  if (checked) checked(accepted);
  if (!accepted) return false;
  UserFileOperation op(f);
  if (!op.ok()) return false;
  int line = -1;
  if (!op.f_run([&] { return (line = f_reg_write(f, plan)) >= 0; }) || !op.f_complete()) return false;
  // The import files many pairs and shows the list once, at its end.
  if (f.word_list_save_deferred) return true;
  if (interactive != 0)
    s_msg(f, QStringLiteral("Registration has completed."), QStringLiteral("登録が完了いたしました。"));
  f.PageControl2->setCurrentWidget(f.ts_user_list);
  f.PageControl1->setCurrentWidget(f.ts_word_list);
  s_dic_page(f);
  f.lb_user_word->set_item_index(line);
  return true;
}

}  // namespace

bool s_word_reg(TfMain& f, int interactive) { return s_word_reg(f, interactive, {}, nullptr); }

bool s_word_reg_import(TfMain& f, const PairDescriptions& descriptions,
                       const std::function<void(bool)>& checked) {
  return s_word_reg(f, 0, checked, &descriptions);
}

void b_word_regClick(TfMain& f) {
  const UserDicEdit edit(f);
  s_word_reg(f, 1);
}
