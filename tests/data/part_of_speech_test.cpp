/*
 * Tests the part-of-speech table: f_hin_name turns a byte into its two-character code (mode 2),
 * Japanese label (1) or English label (0), f_hin_index maps a Japanese label back to its byte,
 * f_hin_class gives a dictionary form number, and f_hin_jp labels a separate small numbering.
 */
#include "data/part_of_speech.h"

#include <gtest/gtest.h>

namespace data {
namespace {

TEST(PartOfSpeech, CodesAndLabelsOfBytes) {
  MainState m;
  // Codes start at bytes 1, 4, 7, …, so 79 is 3·26 + 1 and 157 is 3·52 + 1; in-between bytes such
  // as 2 and 158 give no labels and only part of a code, and 159 gives nothing.
  struct Case {
    int c_hin;
    const char* code;
    const char* japanese;
    const char* english;
  } cases[] = {
      {0, "00", "", ""},
      {1, "11", "男性名詞", "male noun"},
      {2, "1 ", "", ""},  // not the start of a code
      {79, "34", "完/不完了体動詞", "imperfective/perfective verb"},
      {157, "Y5", "命令文", "imperative sentence"},
      {158, "5", "", ""},
      {159, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c_hin);
    EXPECT_EQ(f_hin_name(m, c.c_hin, 2), QString::fromUtf8(c.code));
    EXPECT_EQ(f_hin_name(m, c.c_hin, 1), QString::fromUtf8(c.japanese));
    EXPECT_EQ(m.entry_hin, QString::fromUtf8(c.code));
    EXPECT_EQ(f_hin_name(m, c.c_hin, 0), QString::fromUtf8(c.english));
  }
}

TEST(PartOfSpeech, OnlyLabelModesSetTheEntryCode) {
  MainState m;
  // A mode-2 call leaves entry_hin as it was, while the label call for byte 0 sets it to "00" and
  // returns an empty label.
  m.entry_hin = "xx";
  f_hin_name(m, 1, 2);
  EXPECT_EQ(m.entry_hin, "xx");
  EXPECT_EQ(f_hin_name(m, 0, 1), "");
  EXPECT_EQ(m.entry_hin, "00");
}

TEST(PartOfSpeech, EveryJapaneseLabelComesBackToItsByte) {
  MainState m;
  for (int i = 0; i < 53; ++i) {
    const int b = 3 * i + 1;
    EXPECT_EQ(f_hin_index(f_hin_name(m, b, 1)), b) << b;
  }
}

TEST(PartOfSpeech, ReverseLookupOfLabels) {
  // A parenthesised suffix still matches its label, and both the middle dot and the slash spell
  // byte 79.
  EXPECT_EQ(f_hin_index("男性名詞(単数)"), 16);
  EXPECT_EQ(f_hin_index("完・不完了体動詞"), 79);
  EXPECT_EQ(f_hin_index("完/不完了体動詞"), 79);
  EXPECT_EQ(f_hin_index("感嘆文"), 151);
  EXPECT_EQ(f_hin_index("-----"), 0);
  EXPECT_EQ(f_hin_index("男・女名詞"), 25);  // katakana middle dot
  EXPECT_EQ(f_hin_index("男･女名詞"), 0);    // half-width dot is another text
  EXPECT_EQ(f_hin_index(""), 0);
}

TEST(PartOfSpeech, DictionaryFormNumbers) {
  MainState m;
  // byte_of finds a code's byte by scanning 1, 4, …, 157 in code mode, giving −1 if the code is
  // absent.
  auto byte_of = [&](const char* code) {
    for (int b = 1; b < 160; b += 3)
      if (f_hin_name(m, b, 2) == QLatin1String(code)) return b;
    return -1;
  };
  struct Case {
    const char* code;
    int form;
  } cases[] = {{"11", 9}, {"1A", 73}, {"1B", 10}, {"14", 17}, {"42", 17}, {"31", 256},
               {"50", 1}, {"61", 2},  {"C1", 7},  {"92", 0},  {"A2", 0},  {"Y3", 0}};
  for (const Case& c : cases) EXPECT_EQ(f_hin_class(byte_of(c.code)), c.form) << c.code;
  EXPECT_EQ(f_hin_class(0), 0);
  EXPECT_EQ(f_hin_class(2), 0);
  EXPECT_EQ(f_hin_class(200), 0);
}

TEST(PartOfSpeech, JapaneseLabels) {
  // The first argument here is its own small number, not a table byte; 17 repeats 8, and 16 and 20
  // give Japanese even in English mode.
  EXPECT_EQ(f_hin_jp(2, 1), "名詞");
  EXPECT_EQ(f_hin_jp(2, 0), "noun");
  EXPECT_EQ(f_hin_jp(17, 1), f_hin_jp(8, 1));
  EXPECT_EQ(f_hin_jp(17, 0), f_hin_jp(8, 0));
  for (int n = 9; n <= 14; ++n) EXPECT_EQ(f_hin_jp(n, 1), "") << n;
  EXPECT_EQ(f_hin_jp(0, 1), "");
  EXPECT_EQ(f_hin_jp(22, 1), "");
  EXPECT_EQ(f_hin_jp(16, 0), "判定詞");
  EXPECT_EQ(f_hin_jp(20, 0), "感動詞");
  EXPECT_EQ(f_hin_jp(21, 0), "directive");
  EXPECT_EQ(f_hin_jp(6, 1), "動詞連用形+完了助動詞「た」");
}

}  // namespace
}  // namespace data
