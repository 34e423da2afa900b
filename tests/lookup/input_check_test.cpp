/*
 * Tests the length and language check that runs on the search box text. A text over 500 units is
 * cut before its last blank at or below position 500 and one message is shown. Otherwise one
 * Russian letter anywhere checks the Russian mode and gives the box the Russian charset. Each test
 * types through `s_check` with the look-ahead cleared, except the last one, which lets the
 * look-ahead run the check itself.
 */
#include "lookup/input_check.h"

#include "lookup/look_ahead.h"
#include "lookup/lookup_fixture.h"

namespace {

using lookup_testing::f_items;
using lookup_testing::LookupTest;

class InputCheck : public LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    f = &f_start_search();
    // The fixture's boxes then accept messages, so each test can count them through
    // `boxes.messages()`.
    boxes.allow_messages = true;
  }
  // Puts the text into the box without running the check, then checks it as the look-ahead does.
  void s_check(const QString& text) {
    f->cb_pred->setChecked(false);
    f->eInput->setText(text);
    s_input_check(*f, text);
  }
  TfMain* f = nullptr;
};

// Positions are 1-based, so `f_blanks_at(501, {500})` puts a blank at index 499 and fills every
// other unit with `fill`.
QString f_blanks_at(int length, std::initializer_list<int> positions, QChar fill = QChar(u'ж')) {
  QString text(length, fill);
  for (int p : positions) text[p - 1] = QLatin1Char(' ');
  return text;
}

// Each case starts from the Japanese mode. Where no cut is made on a text over the limit, the
// Russian mode stays unchecked even though the text is Russian. A blank at position 1 gives no
// cut: the 600-unit text with blanks at 1, 501 and 550 is kept whole.
TEST_F(InputCheck, LongTextIsCutBeforeTheLastBlankWithinTheLimit) {
  struct Case {
    QString text;
    int kept;  // length left in the box
    bool language_set;
  };
  const Case cases[] = {
      {f_blanks_at(500, {10}), 500, true},                 // at the limit: no message, no cut
      {f_blanks_at(501, {500}), 499, true},                // the blank at the limit itself
      {f_blanks_at(520, {30, 200, 499, 502}), 498, true},  // the last blank at or below 500
      {f_blanks_at(600, {1, 501, 550}), 600, false},       // only position 1 and beyond the limit
      {QString(600, QChar(u'字')), 600, false},            // no blank at all
      {f_blanks_at(600, {}, QChar(u'　')), 600, false},    // full-width blanks are no blanks
  };
  for (const Case& c : cases) {
    f->rbInputMode1->setChecked(true);
    boxes.shown.clear();
    s_check(c.text);
    const QString what = QString("%1 units").arg(c.text.size());
    EXPECT_EQ(f->eInput->text().size(), c.kept) << what.toStdString();
    // Whatever is kept is always the text's own prefix, never a rewritten one.
    EXPECT_TRUE(c.text.startsWith(f->eInput->text()));
    EXPECT_EQ(f->rbInputMode0->isChecked(), c.language_set) << what.toStdString();
    EXPECT_EQ(boxes.messages().size(), c.text.size() > 500 ? 1 : 0) << what.toStdString();
  }
}

// `lang_flag` 0 gives the English message and 1 the Japanese one. Both name the typed length, 501
// or 777, and the limit 500.
TEST_F(InputCheck, TheMessageNamesTheLengthAndTheLimitInTheInterfaceLanguage) {
  f->st.lang_flag = 0;
  s_check(f_blanks_at(501, {500}));
  f->st.lang_flag = 1;
  s_check(f_blanks_at(777, {}));
  EXPECT_EQ(boxes.messages(), QStringList({"Number of input characters(501) is over limit max value 500.",
                                           "入力文字数(777)が限界最大値500を超えています。"}));
}

// Ukrainian, Greek and CJK letters do not count, while ё, Ё and capitals do.
TEST_F(InputCheck, OneRussianLetterAnywhereMakesTheInputRussian) {
  struct Case {
    QString text;
    bool russian;
  };
  const Case cases[] = {
      {"дом", true},   {"ё", true},  {"Ё", true},    {"ねこと дом", true}, {"house", false}, {"1998", false},
      {"?!.,", false}, {"ї", false}, {"ґєі", false}, {"αβγ", false},       {"猫", false},    {"ДОМ", true},
  };
  for (const Case& c : cases) {
    s_check(c.text);
    EXPECT_EQ(f->rbInputMode0->isChecked(), c.russian) << c.text.toStdString();
    EXPECT_EQ(platform::font_charset(f->eInput),
              c.russian ? platform::kCharsetRussian : platform::kCharsetJapanese)
        << c.text.toStdString();
  }
  EXPECT_TRUE(boxes.messages().isEmpty());
}

TEST_F(InputCheck, AnEmptyTextChangesNothing) {
  f->rbInputMode1->setChecked(true);
  s_check("");
  EXPECT_TRUE(f->rbInputMode1->isChecked());
  EXPECT_EQ(platform::font_charset(f->eInput), platform::kCharsetJapanese);
  EXPECT_TRUE(boxes.shown.empty());
}

// The text is 502 units: 495 а, a blank at position 496, "мо", a blank at position 499, then
// "дом". The cut keeps 498 units. The last word then starts at index 496, so the look-ahead
// completes "мо".
TEST_F(InputCheck, TheLookAheadGoesOnWithTheShortenedText) {
  // "мо" ends the part within the limit; "дом" stands behind it.
  const QString text = QString(495, QChar(u'а')) + " мо дом";
  ASSERT_GT(text.size(), 500);
  f->eInput->setText(text);
  EXPECT_EQ(f->eInput->text(), QString(495, QChar(u'а')) + " мо");
  EXPECT_EQ(f_items(*f->lbAssistSelect), QStringList({"мой", "море", "мос*"}));
  EXPECT_EQ(f->assist_offset, 496);
  EXPECT_EQ(boxes.messages().size(), 1);
}

}  // namespace
