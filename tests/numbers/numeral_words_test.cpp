// Russian numeral words from the stored forms of a small fixture dictionary of numerals.
#include "numbers/numeral_words.h"

#include <QRegularExpression>

#include "numbers/num_results.h"
#include "numbers_fixture.h"

namespace {

using numbers_testing::NumbersTest;

// The words without their markup, blanks collapsed.
QString f_plain(const QString& html) {
  QString text = html;
  // Stress spans such as <span style='color:red'>ы</span> are removed with the other tags, so the
  // expected words are bare letters.
  text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  return text.simplified();
}

class NumeralWords : public NumbersTest {};

// In these rows, a case other than 3 adds its number to the base: 17 with 1 gives 18, and 33 with
// 5 gives 38. With case 3 the base stays put unless animate and allow are both 1. Then 9, 17, 33
// and 57 move up by one, while 41 and 49 move up by three.
TEST(NumCaseHen, AccusativeOfTheNominativeBasesFollowsAnimacyOnlyWhenAllowed) {
  const struct {
    int base, c, animate, allow, expected;
  } cases[] = {
      {9, 3, 0, 1, 9},   {9, 3, 1, 1, 10},  {9, 3, 1, 0, 9},   {17, 3, 1, 1, 18},
      {33, 3, 1, 1, 34}, {57, 3, 1, 1, 58}, {57, 3, 0, 1, 57}, {41, 3, 1, 1, 44},
      {49, 3, 1, 1, 52}, {33, 0, 1, 1, 33}, {33, 5, 0, 0, 38}, {17, 1, 1, 1, 18},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(f_num_case_hen(c.base, c.c, c.animate, c.allow), c.expected) << c.base << " " << c.c;
  }
}

TEST_F(NumeralWords, FormIsTheStoredWordWithItsStress) {
  TfMain& f = f_start_numerals();
  // f_num_form returns the stored word as HTML, with its stressed vowel in a red span. The last
  // argument asks for that span to be kept on a word of one vowel.
  const QString thousand = f_num_form(f, 53256, 9, false);
  EXPECT_EQ(f_plain(thousand), "тысяча");
  EXPECT_TRUE(thousand.contains("<span style='color:red'>ы</span>")) << thousand.toStdString();
  // A word of one vowel shows its stress only when asked to keep it.
  EXPECT_FALSE(f_num_form(f, 41984, 17, false).contains("span"));
  EXPECT_TRUE(f_num_form(f, 41984, 17, true).contains("span"));
  // ё comes back from the stress value.
  EXPECT_EQ(f_plain(f_num_form(f, 52694, 18, false)), "трёх");
  EXPECT_EQ(f_num_form(f, 41984, 33, false), "");
  // f_month_word takes the month number as text, with or without a leading zero, and gives an
  // empty string for 13.
  EXPECT_EQ(f_plain(f_month_word(f, "5")), "мая");
  EXPECT_EQ(f_plain(f_month_word(f, "05")), "мая");
  EXPECT_EQ(f_month_word(f, "13"), "");
}

TEST_F(NumeralWords, CardinalsTheirKindAndTheCountedNounForm) {
  // f_num_words takes the integer and fraction texts, g, an ordinal flag, a case number and an
  // animate flag. It fills num_results with words and digits, writes a kind into f.entry.pattern
  // and returns a noun value.
  TfMain& f = f_start_numerals();
  // The digits group by dots and mark the fraction with a comma. Leading zeros stay in the digits
  // (0005 shows as 0.005) but not in the words. In these rows the kind follows the last word, as
  // with 21, 22, 23 and 1234, or is 20 or 30 for 2, 3 or 4 alone, and 0 otherwise. The noun value
  // is 9 after один or одна, 10 after два, две, три or четыре, and 18 otherwise, fractions
  // included.
  const struct {
    const char* integer;
    const char* fraction;
    int g;
    const char* words;
    const char* digits;
    int kind;
    int noun;
  } cases[] = {
      {"21", "", 1, "двадцать один", "21", 1, 9},
      {"1", "", 2, "одна", "1", 1, 9},
      {"2", "", 2, "две", "2", 20, 10},
      {"2", "", 4, "два", "2", 20, 10},
      {"22", "", 1, "двадцать два", "22", 2, 10},
      {"3", "", 1, "три", "3", 30, 10},
      {"4", "", 1, "четыре", "4", 30, 10},
      {"23", "", 1, "двадцать три", "23", 3, 10},
      {"5", "", 1, "пять", "5", 0, 18},
      {"11", "", 1, "одиннадцать", "11", 0, 18},
      {"20", "", 1, "двадцать", "20", 0, 18},
      {"100", "", 1, "сто", "100", 0, 18},
      {"1000", "", 1, "тысяча", "1.000", 0, 18},
      {"2000", "", 1, "две тысячи", "2.000", 0, 18},
      {"5000", "", 1, "пять тысяч", "5.000", 0, 18},
      {"1000000", "", 1, "миллион", "1.000.000", 0, 18},
      {"2000000", "", 1, "два миллиона", "2.000.000", 0, 18},
      {"21000000", "", 1, "двадцать один миллион", "21.000.000", 11, 18},
      {"1234", "", 1, "тысяча двести тридцать четыре", "1.234", 3, 10},
      {"-1234", "", 1, "минус тысяча двести тридцать четыре", "-1.234", 3, 10},
      {"+5", "", 1, "плюс пять", "+5", 0, 18},
      {"0", "", 1, "ноль", "0", 0, 18},
      {"0005", "", 1, "пять", "0.005", 0, 18},
      {"1", "5", 1, "одна целая пять десятых", "1,5", 0, 18},
      {"2", "5", 1, "две целых пять десятых", "2,5", 0, 18},
      {"0", "05", 1, "ноль целых пять сотых", "0,05", 0, 18},
      {"", "5", 1, "ноль целых пять десятых", ",5", 0, 18},
      {"1", "0001", 1, "одна целая одна десятитысячная", "1,0001", 0, 18},
  };
  for (const auto& c : cases) {
    const int noun = f_num_words(f, c.integer, c.fraction, c.g, 0, 0, 0);
    const NumberResults& r = f.num_results;
    const std::string at = std::string(c.integer) + "," + c.fraction;
    EXPECT_EQ(f_plain(r.words), QString::fromUtf8(c.words)) << at;
    EXPECT_EQ(r.digits, QString::fromUtf8(c.digits)) << at;
    EXPECT_EQ(f.entry.pattern, c.kind) << at;
    EXPECT_EQ(noun, c.noun) << at;
  }
}

TEST_F(NumeralWords, CasesAndAnimacy) {
  // Case 3 with an animate noun gives двух for 2 alone and двух тысяч for 2000, but leaves
  // двадцать два for 22. Case forms reach every word, as in трёх тысячах.
  TfMain& f = f_start_numerals();
  const struct {
    const char* integer;
    int c;
    int animate;
    const char* words;
  } cases[] = {
      {"2", 3, 1, "двух"},  // the accusative of 2 alone with an animate noun
      {"22", 3, 1, "двадцать два"},
      {"2", 3, 0, "два"},
      {"2", 1, 0, "двух"},
      {"21", 4, 0, "двадцатью одним"},
      {"3", 1, 0, "трёх"},
      {"3", 3, 1, "три"},
      {"5", 4, 0, "пятью"},
      {"1000", 2, 0, "тысяче"},
      {"1000", 3, 0, "тысячу"},
      {"5000", 1, 0, "пяти тысяч"},
      {"5000", 3, 0, "пять тысяч"},
      {"2000", 1, 0, "двух тысяч"},
      {"2000", 3, 1, "двух тысяч"},
      {"2000", 3, 0, "две тысячи"},
      {"3000", 5, 0, "трёх тысячах"},
      {"100", 1, 0, "ста"},
      {"200", 4, 0, "двумястами"},
  };
  for (const auto& c : cases) {
    f_num_words(f, c.integer, "", 1, 0, c.c, c.animate);
    EXPECT_EQ(f_plain(f.num_results.words), QString::fromUtf8(c.words)) << c.integer << " case " << c.c;
  }
}

TEST_F(NumeralWords, OrdinalsGlueAndPlaceTheirWordAndKeepTheKind) {
  TfMain& f = f_start_numerals();
  // A round number of thousands glues its count into one word (2000 gives двухтысячный). By
  // contrast, 2100 keeps две тысячи apart and makes only its last word ordinal.
  const struct {
    const char* integer;
    int g;
    int c;
    const char* words;
  } cases[] = {
      {"21", 1, 0, "двадцать первый"}, {"11", 1, 0, "одиннадцатый"},
      {"2000", 1, 0, "двухтысячный"},  {"2100", 1, 0, "две тысячи сотый"},
      {"1000", 1, 0, "тысячный"},      {"5", 2, 0, "пятая"},
      {"1", 3, 1, "первого"},          {"20", 4, 5, "двадцатых"},
      {"2", 1, 0, "второй"},           {"100", 1, 4, "сотым"},
  };
  // Setting a kind beforehand shows that an ordinal reading leaves f.entry.pattern alone. Each
  // call returns 18, whatever the gender or case.
  f.entry.pattern = 20;
  for (const auto& c : cases) {
    EXPECT_EQ(f_num_words(f, c.integer, "", c.g, 1, c.c, 0), 18) << c.integer;
    EXPECT_EQ(f_plain(f.num_results.words), QString::fromUtf8(c.words)) << c.integer;
    EXPECT_EQ(f.entry.pattern, 20) << c.integer;
  }
  // двух glued to тысячный keeps its stress colours although it has one vowel.
  f_num_words(f, "2000", "", 1, 1, 0, 0);
  // With true, f_num_form keeps the stress span, so startsWith shows that the glued prefix carries
  // the same markup.
  EXPECT_TRUE(f.num_results.words.startsWith(f_num_form(f, 10210, 58, true)));
}

TEST_F(NumeralWords, TheSampleHoldsTheNumerals) {
  // The bundled sample reaches further than the fixture. It has scales up to триллион, a case that
  // inflects every word of a ten-digit number, glued ordinals such as трёхсоттысячный, and
  // denominators down to стотысячных.
  TfMain& f = f_start_sample();
  const struct {
    const char* integer;
    const char* fraction;
    int g, ordinal, c;
    const char* words;
  } cases[] = {
      {"2021", "", 1, 0, 0, "две тысячи двадцать один"},
      {"1234567", "", 1, 0, 0, "миллион двести тридцать четыре тысячи пятьсот шестьдесят семь"},
      {"9876543210", "", 1, 0, 4,
       "девятью миллиардами восемьюстами семьюдесятью шестью миллионами пятьюстами сорока тремя тысячами "
       "двумястами десятью"},
      {"1987", "", 1, 1, 1, "тысяча девятьсот восемьдесят седьмого"},
      {"40", "", 2, 1, 0, "сороковая"},
      {"300000", "", 1, 1, 0, "трёхсоттысячный"},
      {"2", "5", 1, 0, 0, "две целых пять десятых"},
      {"3", "14159", 1, 0, 0, "три целых четырнадцать тысяч сто пятьдесят девять стотысячных"},
      {"1000000000000", "", 1, 0, 0, "триллион"},
  };
  for (const auto& c : cases) {
    f_num_words(f, c.integer, c.fraction, c.g, c.ordinal, c.c, 0);
    EXPECT_EQ(f_plain(f.num_results.words), QString::fromUtf8(c.words)) << c.integer;
  }
  for (int m = 1; m <= 12; ++m) EXPECT_NE(f_month_word(f, QString::number(m)), "") << m;
}

TEST_F(NumeralWords, RefusedAndOverlongNumbers) {
  TfMain& f = f_start_numerals();
  // A known reading goes in first, so each refused call can be seen to leave it untouched.
  f_num_words(f, "5", "", 1, 0, 0, 0);
  // A refused text gives 0 and leaves the results alone.
  for (const auto& [integer, fraction] : {std::pair{"-", ""}, {"", ""}, {"5a", ""}, {"5", "x"}}) {
    EXPECT_EQ(f_num_words(f, integer, fraction, 1, 0, 0, 0), 0) << integer;
    EXPECT_EQ(f_plain(f.num_results.words), "пять");
    EXPECT_EQ(f.num_results.digits, "5");
  }
  // Fifteen fraction digits have no denominator; sixteen integer digits no scale word.
  f_num_words(f, "1", "123456789012345", 1, 0, 0, 0);
  EXPECT_EQ(f.num_results.words, "");
  EXPECT_EQ(f.num_results.digits, "");
  // Reading 5 again fills the texts, so the empty words after the next call can come only from the
  // sixteen-digit integer.
  f_num_words(f, "5", "", 1, 0, 0, 0);
  f_num_words(f, "1000000000000000", "", 1, 0, 0, 0);
  EXPECT_EQ(f.num_results.words, "");
  // Zeros in front of the fifth group are only zeros.
  f_num_words(f, "000000000000000005", "", 1, 0, 0, 0);
  EXPECT_EQ(f_plain(f.num_results.words), "пять");
  // A denominator the dictionary lacks empties both texts.
  f_num_words(f, "1", "1234567", 1, 0, 0, 0);
  EXPECT_EQ(f.num_results.words, "");
}

}  // namespace
