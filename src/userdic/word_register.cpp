#include "userdic/word_register.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <algorithm>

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
#include "mainwin/tf_main.h"
#include "platform/widgets.h"
#include "userdic/dic_catalogue.h"
#include "userdic/dic_manage.h"
#include "userdic/dic_refs.h"
#include "userdic/stress_editors.h"
#include "userdic/user_entries.h"
#include "userdic/user_records.h"
#include "userdic/word_lists.h"

namespace {

// The translation record keeps its length in one byte read back as at most 127 characters.
constexpr int kMaxTranslationChars = 127;
constexpr int kMaxR2j = 255;

void s_msg(TfMain& f, const QString& english, const QString& japanese) {
  data::f_lang_msg(f.st, 0, english, QString(), japanese, QString());
}

bool f_ask(TfMain& f, const QString& english, const QString& japanese) {
  return data::f_lang_msg(f.st, 1, english, QStringLiteral("Duplicated Data Registration"), japanese,
                          QStringLiteral("重複データの登録")) == 6;
}

int f_number(const QString& text) { return text.trimmed().toInt(); }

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
};

bool f_in_this_dic(TfMain& f, int i_mid, int r2j) {
  return data::f_ndx_ins_f(f.st.user_file_path[data::du03_9],
                           data::NdxKey{{f.user_dic_no, 2}, {i_mid, 4}, {r2j, 1}}, 7) > 0;
}

// Walks the translations of i_mid in the files the d03_0 / d03_1 slots hold now.
void s_translations_scan(TfMain& f, int i_mid, const NewTranslation& t, bool user, DuplicateCheck& check) {
  platform::BinaryFile& records = f.st.slot[data::d03_0];
  const int n = data::f_ndx_range(f.st, f.st.slot[data::d03_1], 0, i_mid, 4, data::TTransNdxRec::width,
                                  data::TTransNdxRec::address, 0);
  const std::vector<int> addresses = f.st.range_address;
  for (int k = 0; k < n && k < static_cast<int>(addresses.size()); ++k) {
    if (!records.seek(addresses[k] + data::TTranslationRec::s_r2j)) continue;
    const int r2j = data::f_be_read(1, records);
    const int i_mid_jp = data::f_be_read(4, records);
    const int i_dsc = data::f_be_read(4, records);
    const int n_category = data::f_be_read(1, records);
    const int category = n_category != 0 ? data::f_be_read(1, records) : 0;
    if (n_category > 1) records.skip(n_category - 1);
    const int len = data::f_be_read(1, records);
    QByteArray codes(len * 2, '\0');
    if (len > 0) records.read(codes.data(), static_cast<std::size_t>(codes.size()));
    if (records.failed()) {
      records.clear_failure();
      continue;
    }
    check.max_r2j = std::max(check.max_r2j, r2j);
    const bool same = i_mid_jp == t.i_mid_jp && i_dsc == t.i_dsc && (n_category != 0) == (t.category != 0) &&
                      category == t.category && codes == t.codes;
    if (!same) continue;
    check.match_r2j = r2j;
    check.in_user = user;
    if (!user) return;
    check.in_this_dic = f_in_this_dic(f, i_mid, r2j);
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
    if (check.match_r2j != 0) check.in_this_dic = f_in_this_dic(f, i_mid, check.match_r2j);
  }
  return check;
}

// Appends the translation record and its two index entries; false when the user files failed.
bool s_translation_append(TfMain& f, int i_mid, int r2j, const NewTranslation& t) {
  for (data::Slot s : {data::d03_0, data::d03_1, data::d03_2}) userdic::s_slot_user(f.st, s);
  platform::BinaryFile& records = f.st.slot[data::d03_0];
  bool ok = false;
  if (records.is_open() && records.seek(0)) {
    const int count = data::f_be_read(4, records);
    const std::int64_t address = records.size();
    if (!records.failed() && records.seek(0)) {
      data::s_be_write(count + 1, 4, records);
      records.seek(address);
      data::s_be_write(i_mid, 4, records);
      data::s_be_write(r2j, 1, records);
      data::s_rec_tail(f.st, t.i_mid_jp, t.i_dsc, t.category, t.codes);
      ok = !records.failed() && records.flush() &&
           userdic::s_index_insert(f.st, f.st.slot[data::d03_1], i_mid, 0, r2j, static_cast<int>(address),
                                   data::TTransNdxRec::width) &&
           userdic::s_index_insert(f.st, f.st.slot[data::d03_2], t.i_mid_jp, 0, 0, static_cast<int>(address),
                                   data::TTransJpNdxRec::width);
    }
  }
  for (data::Slot s : {data::d03_0, data::d03_1, data::d03_2}) userdic::s_slot_standard(f.st, s);
  return ok;
}

// Adds the pair's lines to the word lists: at the place of an equal key line, else at
// the end. The index of the new lines.
int f_word_lines_add(TfMain& f, const QString& display, const QString& key) {
  int place = f.lb_user_word_ndx->count();
  for (int i = 0; i < f.lb_user_word_ndx->count(); ++i)
    if (f.lb_user_word_ndx->item(i)->text() == key) {
      place = i;
      break;
    }
  f.lb_user_word_ndx->insertItem(place, key);
  f.lb_user_word->insertItem(std::min(place, f.lb_user_word->count()), display);
  return place;
}

// Stress check of one position: true when accepted; ё there becomes е and the value gets 100.
bool f_stress_check(TfMain& f, QString& word, int& stress, platform::RadioButton* radio,
                    const QString& english, const QString& japanese_head) {
  if (stress == 0) return true;
  const QString c = stress >= 1 && stress <= word.size() ? QString(word.at(stress - 1)) : QString();
  if (c.isEmpty() || !QStringLiteral("аеиоуыэюяАЕИОУЫЭЮЯёЁ").contains(c)) {
    radio->setChecked(true);
    s_msg(f, english,
          japanese_head + c +
              QStringLiteral(")に設定されています。アクセント位置が不明の場合はゼロに設定してください。"));
    return false;
  }
  if (c == QStringLiteral("ё") || c == QStringLiteral("Ё")) {
    word[stress - 1] = c == QStringLiteral("ё") ? QChar(u'е') : QChar(u'Е');
    stress += 100;
  }
  return true;
}

}  // namespace

void s_ndx_ins_allow(TfMain& f, int flag) {
  if (f.rbUserDic0->isChecked()) f.st.user_dic_switch = flag == 1 ? 1 : 0;
}

int f_word_ru_check(TfMain& f) {
  const QString text = f.e_new_word_ru->text();
  int s1 = f_number(f.e_rik->text());
  int s2 = f_number(f.e_rik2->text());
  if (text.trimmed().isEmpty()) {
    s_msg(f, QStringLiteral("Please input Russian word."), QStringLiteral("ロシア語を入力してください。"));
    return 1;
  }
  int blanks = 0;
  while (blanks < text.size() && text.at(blanks) == QLatin1Char(' ')) ++blanks;
  if (blanks > 0) {
    if (s1 != 0) s1 -= blanks;
    if (s2 != 0) s2 -= blanks;
    const bool second_active = f.rb_rik1->isChecked();
    (second_active ? f.e_rik : f.e_rik2)->setText(QString::number(second_active ? s1 : s2));
    (second_active ? f.e_rik2 : f.e_rik)->setText(QString::number(second_active ? s2 : s1));
  }
  const QString trimmed = text.trimmed();
  if (trimmed != text) f.e_new_word_ru->setText(trimmed);
  static const QString kAllowed =
      QStringLiteral(" ,!?:;абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
  for (const QChar c : trimmed) {
    if (!kAllowed.contains(c)) {
      s_msg(f,
            QStringLiteral("Character '") + c + QStringLiteral("' cannot be included in registrated word."),
            QStringLiteral("'") + c + QStringLiteral("'を含む語は登録できません。"));
      return 1;
    }
  }
  return 0;
}

int s_yo_slot_set(TfMain& f, int count, int position) {
  int& first = f.st.headword.s_rik;
  int& second = f.st.headword.s_rik2;
  if (count == 0) {
    int result = 0;
    if (first > 100) {
      if (second <= 100) second = first;
      result = 2;
    } else if (first >= 1) {
      second = first;
      result = 1;
    }
    first = position + 100;
    return result;
  }
  if (count == 1) {
    if (second <= 100) first = position + 100;
    return 2;
  }
  return count;
}

void s_word_reg(TfMain& f, int interactive) {
  bool refuse = false;
  // 1. Translation.
  const QString translation = f.e_new_word_jp->text().trimmed();
  const QString translation_key = data::f_del_paren(translation).trimmed();
  int text_id = 0;
  if (translation.isEmpty()) {
    s_msg(f, QStringLiteral("Please input Japanese translation."),
          QStringLiteral("日本語訳語を入力してください。("
                         "括弧で囲まれた内容は表示されますが検索対象として認識されません。)"));
    refuse = true;
  } else {
    text_id = data::f_key_find(f.st, translation_key, 22, 0, 0);
  }
  // 2. Reading.
  QString reading = data::f_del_paren(f.e_new_word_yomi->text().trimmed()).trimmed();
  int reading_id = 0;
  if (reading.isEmpty()) {
    s_msg(f, QStringLiteral("Please input Furigana in Hirakana."),
          QStringLiteral("日本語読みをひらかなで入力してください。(カッコで囲まれた内容は認識されません。)"));
    refuse = true;
  } else {
    reading = data::f_kana_conv(reading, 0);
    f.e_new_word_yomi->setText(reading);
    reading_id = data::f_key_find(f.st, reading, 21, 0, 0);
    if (reading_id == -1) {
      s_msg(f, QStringLiteral("Furigana includes illegal character."),
            QStringLiteral("ふりがなに不正な文字が入力されています。"));
      refuse = true;
    }
  }
  // 3. Descriptions and the Russian text.
  const QString dsc_ru = f.Memo4->toPlainText().trimmed();
  const QString dsc_jp = f.Memo5->toPlainText().trimmed();
  if (f_word_ru_check(f) == 1) refuse = true;
  // 4. Stress and ё.
  QString word = f.e_new_word_ru->text().trimmed();
  int s1 = f_number(f.e_rik->text());
  int s2 = f_number(f.e_rik2->text());
  if (!word.isEmpty()) {
    if (!f_stress_check(
            f, word, s1, f.rb_rik0,
            QStringLiteral("Accent position 1 is not on vowel character. If accent position is not "
                           "clear, set it to zero."),
            QStringLiteral("アクセント位置1が母音以外(")))
      refuse = true;
    if (!f_stress_check(
            f, word, s2, f.rb_rik1,
            QStringLiteral("Accent position 2 is not on vowel character. If accent position is not "
                           "clear, set it to zero."),
            QStringLiteral("アクセント位置2が母音以外(")))
      refuse = true;
  }
  // The subject field is part of the stored text, whose length the record holds in one byte.
  const int category = data::f_cate_no(f.cb_cate->currentText());
  const QString stored =
      category != 0 && !translation.isEmpty()
          ? QStringLiteral("【") + f.cb_cate->currentText() + QStringLiteral("】") + translation
          : translation;
  if (stored.size() > kMaxTranslationChars) {
    s_msg(f, QStringLiteral("The translation is too long (127 characters at most)."),
          QStringLiteral("訳語が長すぎます(127文字まで)。"));
    refuse = true;
  }
  // 5. ё that is not on a stress position.
  f.st.headword.s_rik = s1;
  f.st.headword.s_rik2 = s2;
  int yo_count = 0;
  for (const auto& [yo, e] : {std::pair{u'ё', u'е'}, {u'Ё', u'Е'}}) {
    for (int guard = 0; guard < word.size(); ++guard) {
      const qsizetype p = word.indexOf(QChar(yo));
      if (p < 0) break;
      yo_count = s_yo_slot_set(f, yo_count, static_cast<int>(p) + 1);
      word[p] = QChar(e);
    }
  }
  // 6.
  s1 = f.st.headword.s_rik;
  s2 = f.st.headword.s_rik2;
  if (refuse) return;
  s_rik_show(f, s1, s2);

  // 7. Ids, appending what the user files lack.
  if (text_id < 1) text_id = data::f_key_find(f.st, translation_key, 22, 1, 0);
  if (reading_id < 1) reading_id = data::f_key_find(f.st, reading, 21, 1, 0);
  NewTranslation t;
  t.category = category;
  t.i_mid_jp = f_ud_i_mid_jp(f, text_id, reading_id);
  const int i_dsc_ru = data::f_dsc_add(f.st, dsc_ru);
  t.i_dsc = data::f_dsc_add(f.st, dsc_jp);
  const int i_mid = f_ud_i_mid(f, word, s1, s2, i_dsc_ru);
  if (i_mid == 0 || text_id < 1 || reading_id < 1 || t.i_mid_jp == 0) return;
  data::f_key_enc(f.st, stored, t.codes);

  // 8., 9. Duplicates and the action.
  const DuplicateCheck check = f_duplicate_check(f, i_mid, t);
  enum class Action { None, New, File } action = Action::None;
  int r2j = check.match_r2j;
  const QString name = f_current_dic_name(f);
  if (check.match_r2j == 0) {
    if (check.max_r2j >= kMaxR2j) {
      s_msg(f, QStringLiteral("No more translations can be registered to this word."),
            QStringLiteral("この語にはこれ以上訳語を登録できません。"));
    } else {
      action = Action::New;
      r2j = check.max_r2j + 1;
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
    action = Action::File;
  } else if (check.in_user) {
    if (f_ask(f,
              QStringLiteral(
                  "There is the same data in other User Dictionary. Do you registrate duplicated data "
                  "to User Dictionary (") +
                  name + QStringLiteral(")?"),
              QStringLiteral("他のユーザ辞書に同じものが存在しますがユーザ辞書(") + name +
                  QStringLiteral(")に登録しますか?")))
      action = Action::File;
  } else if (f_ask(f,
                   QStringLiteral(
                       "There is the same data in Basic Dictionary. Do you registrate duplicated data "
                       "to User Dictionary (") +
                       name + QStringLiteral(")?"),
                   QStringLiteral("基本辞書に同じものが存在しますがカレントユーザ辞書”") +
                       f.l_user_dic_name->text() + QStringLiteral("”に登録しますか?"))) {
    action = Action::File;
  }

  // 10., 11.
  if (action == Action::New && !s_translation_append(f, i_mid, r2j, t)) action = Action::None;
  if (action != Action::None) {
    const QString display = f.e_new_word_ru->text() + QStringLiteral(" / ") + stored + QStringLiteral(" [") +
                            reading + QStringLiteral("]");
    const QString key = data::f_int2dec(i_mid, 9) + data::f_int2dec(r2j, 3);
    const int line = f_word_lines_add(f, display, key);
    s_word_list_save(f);
    PairRefs refs;
    refs.i_mid = i_mid;
    refs.s_r2j = r2j;
    refs.i_dsc_ru = i_dsc_ru;
    refs.i_dsc = t.i_dsc;
    refs.i_mid_jp = t.i_mid_jp;
    refs.i_tan_h = text_id;
    refs.i_tan_f = reading_id;
    s_dic_refs_write(f, refs);
    if (interactive != 0)
      s_msg(f, QStringLiteral("Registration has completed."), QStringLiteral("登録が完了いたしました。"));
    f.PageControl2->setCurrentWidget(f.ts_user_list);
    f.PageControl1->setCurrentWidget(f.ts_word_list);
    s_dic_page(f);
    f.lb_user_word->set_item_index(line);
  }
  // 12.
  s_dic_touch(f, 1);
}

void b_word_regClick(TfMain& f) {
  s_ndx_ins_allow(f, 1);
  s_word_reg(f, 1);
  s_ndx_ins_allow(f, 0);
}
