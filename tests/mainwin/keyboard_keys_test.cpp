/*
 * Clicks the screen keyboard's keys and checks what they type into the main window's input box and
 * which labels and tooltips they show, on the English/Russian, Russian and kana pages. Each test
 * starts the windows with a stored page: "2" for English/Russian, "0" for Russian, "1" for kana.
 * The Shift and language keys change the state that later clicks read, so the order of clicks
 * within a test matters.
 */
#include <functional>

#include "keyboard_fixture.h"
#include "platform/clipboard.h"

namespace {

using Keys = KeyboardTest;

// The English/Russian page's 46 character keys and the space bar, in key order: row 1 (1 to
// backslash), row 2 (q to ]), row 3 (a to '), row 4 (z to /), space.
TEST_F(Keys, EveryEnglishRussianKeyInItsFourStates) {
  s_start("2");
  // Each state's reach runs on top of the state before it, so the array's order is the path:
  // Shift, then the language key, which lands on small Russian letters, then Shift again.
  struct State {
    const char* name;
    std::function<void()> reach;
    QString typed;
  };
  const State states[] = {
      {"English small", [] {}, u"1234567890-=\\qwertyuiop[]asdfghjkl;'zxcvbnm,./ "_qs},
      {"English capitals", [this] { k->b_e_shift->click(); },
       u"!@#$%^&*()_+|QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>? "_qs},
      {"Russian small", [this] { k->b_e_zER->click(); },
       u"№-/\":,._?%!;)йцукенгшщзхъфывапролджэячсмитьбюё "_qs},
      {"Russian capitals", [this] { k->b_e_shift->click(); },
       u"1234567890=\\(ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ "_qs},
  };
  for (const State& state : states) {
    SCOPED_TRACE(state.name);
    state.reach();
    EXPECT_EQ(f_typed(k->keys_en), state.typed);
    // The labels are the typed text without the trailing space, with each & doubled, since a
    // button's text shows "&&" as one ampersand.
    QString labels = state.typed.chopped(1);
    labels.replace("&", "&&");
    // Only the first 46 keys carry a label; the 47th is the space bar.
    EXPECT_EQ(f_labels(k->keys_en, 46), labels);
    EXPECT_TRUE(k->keys_en.back()->text().isEmpty()) << "the space bar has no label";
  }
}

TEST_F(Keys, AmpersandIsShownDoubledAndTypedOnce) {
  s_start("2");
  k->b_e_shift->click();
  EXPECT_EQ(f_key("b_e_7")->text(), "&&");
  EXPECT_EQ(f_key("b_e_zapos")->text(), "\"");
  f->eInput->clear();
  f_key("b_e_7")->click();
  f_key("b_e_zapos")->click();
  EXPECT_EQ(f->eInput->text(), "&\"");
}

// Shift comes first so that the language key is seen to drop capitals both ways: "A" goes to "ф",
// and "Ф" goes to "a".
TEST_F(Keys, LanguageKeyAlwaysLandsOnTheSmallLettersOfTheNewLanguage) {
  s_start("2");
  k->b_e_shift->click();
  ASSERT_EQ(k->b_e_a->text(), "A");
  k->b_e_zERClick();
  EXPECT_EQ(k->b_e_zER->text(), "Rus");
  EXPECT_EQ(k->b_e_a->text(), "ф");
  k->b_e_shift->click();
  ASSERT_EQ(k->b_e_a->text(), "Ф");
  k->b_e_zER->click();
  EXPECT_EQ(k->b_e_zER->text(), "Eng");
  EXPECT_EQ(k->b_e_a->text(), "a");
}

// The page has 36 keys: the 33 letters, then space, slash and hyphen. Shift swaps only the
// letters, and a second Shift brings them back.
TEST_F(Keys, RussianPageInBothCases) {
  s_start("0");
  EXPECT_EQ(f_typed(k->keys_ru), u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя /-"_qs);
  k->b_r_shift->click();
  EXPECT_EQ(f_labels(k->keys_ru, 36), u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ /-"_qs)
      << "only the 33 letter keys change";
  EXPECT_EQ(f_typed(k->keys_ru), u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ /-"_qs);
  k->b_r_shift->click();
  EXPECT_EQ(f_labels(k->keys_ru, 36), u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя /-"_qs);
  EXPECT_EQ(f_key("b_r_ik")->toolTip(), "short i");
}

TEST_F(Keys, KanaShiftChangesThirtyFourKeysAndLeavesFifteen) {
  s_start("1");
  const QString base =
      u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをんー、。"_qs;
  const QString shifted =
      u"ぁぃぅぇぉがぎぐげござじずぜぞだぢづでどなにっねのばびぶべぼぱぴぷぺぽゃゅょらりるれろわをんー、。"_qs;
  EXPECT_EQ(f_typed(k->keys_kana), base);
  k->b_j_shift->click();
  EXPECT_EQ(f_labels(k->keys_kana, 49), shifted);
  EXPECT_EQ(f_typed(k->keys_kana), shifted);

  int changed = 0;
  // Counts the positions where the two strings differ: of the 49 keys, 15 keep their kana, so 34
  // change.
  for (qsizetype i = 0; i < base.size(); ++i) changed += base[i] != shifted[i] ? 1 : 0;
  EXPECT_EQ(changed, 34);

  f->eInput->clear();
  f_key("b_j_nu")->click();
  f_key("b_j_ma")->click();
  EXPECT_EQ(f->eInput->text(), "っぱ");
  const char* unchanged[] = {"b_j_na", "b_j_ni", "b_j_ne",   "b_j_no",    "b_j_ra",
                             "b_j_ri", "b_j_ru", "b_j_re",   "b_j_ro",    "b_j_wa",
                             "b_j_wo", "b_j_n",  "b_j_tire", "b_j_comma", "b_j_period"};
  f->eInput->clear();
  for (const char* name : unchanged) f_key(name)->click();
  EXPECT_EQ(f->eInput->text(), "なにねのらりるれろわをんー、。");

  EXPECT_EQ(f_key("b_j_nu")->toolTip(), "small tu");
  EXPECT_EQ(f_key("b_j_tu")->toolTip(), "zu");
  EXPECT_EQ(f_key("b_j_na")->toolTip(), "na");
  k->b_j_shift->click();
  EXPECT_EQ(f_labels(k->keys_kana, 49), base);
  EXPECT_EQ(f_key("b_j_nu")->toolTip(), "nu");
  EXPECT_EQ(f_key("b_j_tu")->toolTip(), "tsu");
}

// Each key appends at the end of the text or removes from it, wherever the caret or selection is:
// "дом" with its first letter selected becomes "дома", and backspaces from all three pages take it
// down to "д". The expected 5 changes are the setText, the letter and the three backspaces.
TEST_F(Keys, KeysAndBackspaceActAtTheEndWhateverTheCaret) {
  s_start("0");
  int changes = 0;
  QObject::connect(f->eInput, &platform::Edit::changed, [&changes] { ++changes; });
  f->eInput->setText("дом");
  f->eInput->setCursorPosition(0);
  f->eInput->setSelection(0, 1);
  f_key("b_r_a")->click();
  EXPECT_EQ(f->eInput->text(), "дома");
  f->eInput->setCursorPosition(1);
  k->b_r_zbs->click();
  EXPECT_EQ(f->eInput->text(), "дом");
  k->b_e_zbs->click();
  k->b_j_zbs->click();
  EXPECT_EQ(f->eInput->text(), "д");
  EXPECT_EQ(changes, 5) << "each key raises the input box's change event";

  // From "д" the first backspace empties the box, and the second finds nothing to remove.
  k->b_r_zbs->click();
  k->b_r_zbs->click();
  EXPECT_EQ(f->eInput->text(), "") << "an empty text stays empty";
}

TEST_F(Keys, ClearEmptiesAndPasteInsertsTheClipboardText) {
  s_start();
  f->eInput->setText("abc");
  k->b_clear->click();
  EXPECT_EQ(f->eInput->text(), "");
  k->b_clear->click();
  EXPECT_EQ(f->eInput->text(), "");

  platform::clipboard().set_text("книга");
  k->b_paste->click();
  EXPECT_EQ(f->eInput->text(), "книга");
}

}  // namespace
