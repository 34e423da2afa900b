/*
 * Checks how f_split_text cuts text into RuToken values: numbers with their inner signs, marks,
 * words found in the dictionary, and the blank kinds that separate them. f_show turns each token
 * into a compact string so that a whole split can be compared in one line. It then checks the
 * hyphen splitters, f_split_hyphens on a single word and s_hyphen_parts, which appends the parts
 * of a hyphenated token after the list, and the labels that name those parts.
 */
#include "lookup/text_tokens.h"

#include "lookup_fixture.h"

namespace {

using lookup_testing::LookupTest;

// Tokens as "typed|id kind|delimiter"; the id kind is the word-text id, or "w" for a found word.
QStringList f_show(const std::vector<RuToken>& tokens) {
  QStringList out;
  for (const RuToken& t : tokens) {
    // Any positive id is a dictionary hit and shows as "w"; zero and negative kinds keep their
    // number, which is -1 for numbers and -2 for marks in the cases below.
    const QString id = t.vpi_tan > 0 ? QStringLiteral("w") : QString::number(t.vpi_tan);
    // kDelimNone shows as "_", so a token that ends the text, or is glued to the next one, can be
    // told from one followed by a blank.
    const QString delim = t.vs_delim == kDelimNone ? QStringLiteral("_") : QString(QChar(t.vs_delim));
    out << t.vtanj + u'|' + id + u'|' + delim;
  }
  return out;
}

class TextTokensTest : public LookupTest {};

TEST_F(TextTokensTest, FirstSplitCutsWordsNumbersAndMarks) {
  TfMain& f = f_start(lookup_testing::f_fixture_text(QStringLiteral("sample_page.txt")));
  const struct {
    const char* text;
    QStringList tokens;
  } cases[] = {
      {"Москва, дом", {"Москва|0|_", ",|-2| ", "дом|w|_"}},
      {"-5", {"-5|-1|_"}},
      {"5-", {"5|-1|-"}},
      {"a-5", {"a|-3|-", "5|-1|_"}},
      {"12:30 3.14 1/2", {"12:30|-1| ", "3.14|-1| ", "1/2|-1|_"}},
      {"5.", {"5|-1|_", ".|-2|_"}},
      {"10-20 кот", {"10-20|-1| ", "кот|w|_"}},
      {"5-го", {"5-го|-1|_"}},
      {"5го", {"5го|-1|_"}},
      {"5-книга", {"5|-1|-", "книга|0|_"}},
      {"кто-то", {"кто-то|0|_"}},
      {"дом  кот", {"дом|w| ", "кот|w|_"}},
      {"-", {}},
      {"«дом»!", {"«|-2|_", "дом|w|_", "»|-2|_", "!|-2|_"}},
      // A no-break space (pasted web text) and an ideographic space (a Japanese input method's
      // blank) separate words as a blank does, alone or mixed with others.
      {"дом кот", {"дом|w| ", "кот|w|_"}},
      {"дом\u00a0кот", {"дом|w| ", "кот|w|_"}},
      {"дом\u3000кот", {"дом|w| ", "кот|w|_"}},
      {"дом \u00a0кот", {"дом|w| ", "кот|w|_"}},
      {"дом \u3000\u00a0 кот\u3000", {"дом|w| ", "кот|w|_"}},
      {"\u00a0дом", {"дом|w|_"}},
      {"5\u00a0го", {"5|-1| ", "го|0|_"}},
  };
  // Every case uses the one form's st, so all of them see the same dictionary loaded from
  // sample_page.txt.
  for (const auto& c : cases)
    EXPECT_EQ(f_show(f_split_text(f.st, QString::fromUtf8(c.text))), c.tokens) << c.text;
}

TEST_F(TextTokensTest, ATextOfManyMarksKeepsEveryToken) {
  TfMain& f = f_start(lookup_testing::f_fixture_text(QStringLiteral("sample_page.txt")));
  // A run of 400 commas gives 400 separate tokens, with nothing merged or dropped at the end.
  const std::vector<RuToken> tokens = f_split_text(f.st, QString(QStringLiteral(",")).repeated(400));
  ASSERT_EQ(tokens.size(), 400u);
  EXPECT_EQ(tokens.back().vpi_tan, kTokenPunctuation);
}

TEST_F(TextTokensTest, HyphenSplitAndHyphenParts) {
  TfMain& f = f_start(lookup_testing::f_fixture_text(QStringLiteral("sample_page.txt")));
  // f_split_hyphens gives the last part a blank as its delimiter, where f_split_text would show
  // "_".
  EXPECT_EQ(f_show(f_split_hyphens(f.st, QStringLiteral("северо-запад"))),
            QStringList({"северо|0|-", "запад|0| "}));
  EXPECT_EQ(f_show(f_split_hyphens(f.st, QStringLiteral("дом-кот"))), QStringList({"дом|w|-", "кот|w| "}));
  EXPECT_EQ(f_show(f_split_hyphens(f.st, QStringLiteral("\u3000дом-кот\u00a0"))),
            QStringList({"дом|w|-", "кот|w| "}));

  std::vector<RuToken> tokens = f_split_text(f.st, QStringLiteral("кот северо-Западный"));
  ASSERT_EQ(tokens.size(), 2u);
  // The hyphenated second token's parts are appended at indexes 2 and 3; the first token records
  // no parts.
  s_hyphen_parts(f.st, tokens, 2);
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[0].part_count, 0);
  EXPECT_EQ(tokens[1].first_part, 2);
  EXPECT_EQ(tokens[1].part_count, 1);
  EXPECT_EQ(f_show({tokens[2], tokens[3]}), QStringList({"северо|0|-", "Западный|0|_"}));
  // vtanj keeps the typed capital, while vtan holds the lower-case spelling.
  EXPECT_EQ(tokens[3].vtan, QStringLiteral("западный"));
  // The label turns the token index into a 1-based number and the part index into a letter: index
  // 2 with part 0 gives "3a".
  EXPECT_EQ(f_token_label(2, 0), QStringLiteral("3a"));
  EXPECT_EQ(f_token_label(2, 1), QStringLiteral("3b"));
}

}  // namespace
