/*
 * Reads the registration form into a PairInput and checks it; every check runs even after one
 * refuses, so all their messages are shown. f_word_ru_check runs first and may rewrite the word
 * and both stress editors, so f_pair_read reads those editors only after it. A ё on a stress
 * position is folded by f_stress_check, and any other ё by s_yo_slot_set, which works on the
 * headword stress pair f.st.headword.s_rik / s_rik2; the result is read back from there.
 */
#include "userdic/pair_checks.h"

#include <QComboBox>
#include <QPlainTextEdit>

#include "data/grammar_attributes.h"
#include "data/kana_conv.h"
#include "data/key_modes.h"
#include "data/lang_msg.h"
#include "data/text_helpers.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"
#include "userdic/stress_editors.h"
#include "userdic/word_register.h"

namespace {

// The translation record keeps its length in one byte read back as at most 127 characters.
constexpr int kMaxTranslationChars = 127;

void s_msg(TfMain& f, const QString& english, const QString& japanese) {
  data::f_lang_msg(f.st, 0, english, QString(), japanese, QString());
}

// Text that is not a number gives 0, the value for an unknown stress position.
int f_number(const QString& text) { return text.trimmed().toInt(); }

// Stress check of one position: true when accepted; ё there becomes е and the value gets 100.
bool f_stress_check(TfMain& f, QString& word, int& stress, platform::RadioButton* radio,
                    const QString& english, const QString& japanese_head) {
  // Positions are 1-based and 0 passes. A position past either end of the word leaves c empty and
  // is refused like a consonant.
  if (stress == 0) return true;
  const QString c = stress >= 1 && stress <= word.size() ? QString(word.at(stress - 1)) : QString();
  if (c.isEmpty() || !QStringLiteral("аеиоуыэюяАЕИОУЫЭЮЯёЁ").contains(c)) {
    // The radio button of the refused position is checked before the message is shown.
    radio->setChecked(true);
    s_msg(f, english,
          japanese_head + c +
              QStringLiteral(")に設定されています。アクセント位置が不明の場合はゼロに設定してください。"));
    return false;
  }
  // Example: word "ёж" with stress 1 becomes "еж" with stress 101.
  if (c == QStringLiteral("ё") || c == QStringLiteral("Ё")) {
    word[stress - 1] = c == QStringLiteral("ё") ? QChar(u'е') : QChar(u'Е');
    stress += 100;
  }
  return true;
}

}  // namespace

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
    // A zero position stays zero. Example: "  дом" with stress 4 becomes "дом" with stress 2.
    if (s1 != 0) s1 -= blanks;
    if (s2 != 0) s2 -= blanks;
    // Both branches write s1 to e_rik and s2 to e_rik2; only the order differs, with e_rik2
    // written last when rb_rik1 is checked.
    const bool second_active = f.rb_rik1->isChecked();
    (second_active ? f.e_rik : f.e_rik2)->setText(QString::number(second_active ? s1 : s2));
    (second_active ? f.e_rik2 : f.e_rik)->setText(QString::number(second_active ? s2 : s1));
  }
  const QString trimmed = text.trimmed();
  if (trimmed != text) f.e_new_word_ru->setText(trimmed);
  static const QString kAllowed =
      QStringLiteral(" ,!?:;абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
  // Inner spaces and the listed punctuation pass. The first other character refuses the word and
  // is named in the message.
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
  // With count 0, the new ё goes to the first slot as position + 100. A plain stress already there
  // moves to the second slot (result 1); one above 100 moves there only if the second slot holds
  // no ё (result 2). Example: s_rik 2, s_rik2 0 and ё at 4 give s_rik2 2, s_rik 104 and result 1.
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
    // With count 1, the first slot is overwritten only while the second slot holds no ё; from
    // count 2 on nothing changes.
    if (second <= 100) first = position + 100;
    return 2;
  }
  return count;
}

bool f_pair_read(TfMain& f, PairInput& p, const PairDescriptions* given) {
  bool refuse = false;
  // 1. Translation.
  p.translation = f.e_new_word_jp->text().trimmed();
  // Only the key loses the bracketed part; the translation keeps it.
  p.translation_key = data::f_del_paren(p.translation).trimmed();
  p.text_id = 0;
  if (p.translation.isEmpty()) {
    s_msg(f, QStringLiteral("Please input Japanese translation."),
          QStringLiteral("日本語訳語を入力してください。("
                         "括弧で囲まれた内容は表示されますが検索対象として認識されません。)"));
    refuse = true;
  } else {
    p.text_id = data::f_key_find(f.st, p.translation_key, 22, 0, 0);
  }
  // 2. Reading.
  p.reading = data::f_del_paren(f.e_new_word_yomi->text().trimmed()).trimmed();
  p.reading_id = 0;
  if (p.reading.isEmpty()) {
    s_msg(f, QStringLiteral("Please input Furigana in Hiragana."),
          QStringLiteral("日本語読みをひらかなで入力してください。(カッコで囲まれた内容は認識されません。)"));
    refuse = true;
  } else {
    // The reading is converted and written back to the editor before the search, so the search
    // sees what the editor shows.
    p.reading = data::f_kana_conv(p.reading, 0);
    f.e_new_word_yomi->setText(p.reading);
    p.reading_id = data::f_key_find(f.st, p.reading, 21, 0, 0);
    // -1 is the illegal-character case; 0 only means not stored yet.
    if (p.reading_id == -1) {
      s_msg(f, QStringLiteral("Furigana includes illegal character."),
            QStringLiteral("ふりがなに不正な文字が入力されています。"));
      refuse = true;
    }
  }
  // 3. Descriptions and the Russian text.
  p.dsc_ru = (given ? given->ru : f.Memo4->toPlainText()).trimmed();
  p.dsc_jp = (given ? given->jp : f.Memo5->toPlainText()).trimmed();
  // Must come before the reads in step 4, because it drops leading blanks and shifts the stress
  // editors to match.
  if (f_word_ru_check(f) == 1) refuse = true;
  // 4. Stress and ё.
  p.word = f.e_new_word_ru->text().trimmed();
  int s1 = f_number(f.e_rik->text());
  int s2 = f_number(f.e_rik2->text());
  // An empty word skips the stress checks, since f_word_ru_check has already refused it.
  if (!p.word.isEmpty()) {
    if (!f_stress_check(
            f, p.word, s1, f.rb_rik0,
            QStringLiteral("Accent position 1 is not on vowel character. If accent position is not "
                           "clear, set it to zero."),
            QStringLiteral("アクセント位置1が母音以外(")))
      refuse = true;
    if (!f_stress_check(
            f, p.word, s2, f.rb_rik1,
            QStringLiteral("Accent position 2 is not on vowel character. If accent position is not "
                           "clear, set it to zero."),
            QStringLiteral("アクセント位置2が母音以外(")))
      refuse = true;
  }
  // The subject field is part of the stored text, whose length the record holds in one byte.
  p.category = data::f_cate_no(f.cb_cate->currentText());
  // Example: a three-letter subject field adds five characters with its brackets, leaving 122 for
  // the translation. Category 0 adds nothing.
  p.stored = p.category != 0 && !p.translation.isEmpty()
                 ? QStringLiteral("【") + f.cb_cate->currentText() + QStringLiteral("】") + p.translation
                 : p.translation;
  if (p.stored.size() > kMaxTranslationChars) {
    s_msg(f, QStringLiteral("The translation is too long (127 characters at most)."),
          QStringLiteral("訳語が長すぎます(127文字まで)。"));
    refuse = true;
  }
  // 5. ё that is not on a stress position.
  f.st.headword.s_rik = s1;
  f.st.headword.s_rik2 = s2;
  int yo_count = 0;
  // ё on stress positions was already folded in step 4, so only other ё remain here. yo_count
  // carries over from ё to Ё.
  for (const auto& [yo, e] : {std::pair{u'ё', u'е'}, {u'Ё', u'Е'}}) {
    // Each pass folds the first ё that is left; guard bounds the number of passes by the word
    // length.
    for (int guard = 0; guard < p.word.size(); ++guard) {
      const qsizetype pos = p.word.indexOf(QChar(yo));
      if (pos < 0) break;
      yo_count = s_yo_slot_set(f, yo_count, static_cast<int>(pos) + 1);
      p.word[pos] = QChar(e);
    }
  }
  // 6.
  s1 = f.st.headword.s_rik;
  s2 = f.st.headword.s_rik2;
  p.s1 = s1;
  p.s2 = s2;
  if (refuse) return false;
  // The stress editors are tidied only for an accepted form.
  s_rik_show(f, s1, s2);
  return true;
}
