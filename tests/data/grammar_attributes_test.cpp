/*
 * Checks the grammar attribute mappings: a byte to its one-character letter, a letter to its
 * Japanese label with "N.A." for anything unlisted, and subject-field numbers 1 to 63 to their
 * names and back.
 */
#include "data/grammar_attributes.h"

#include <gtest/gtest.h>

namespace data {
namespace {

TEST(GrammarAttributes, LettersOfTheAttributeByte) {
  EXPECT_EQ(f_attr_letter(0), " ");
  EXPECT_EQ(f_attr_letter(1), " ");
  EXPECT_EQ(f_attr_letter(2), "0");
  EXPECT_EQ(f_attr_letter(12), "a");
  EXPECT_EQ(f_attr_letter(37), "z");
  // 38 lies past the last letter and gives an empty string, not the space that 0 and 1 give.
  EXPECT_EQ(f_attr_letter(38), "");
}

TEST(GrammarAttributes, LabelsOfLetters) {
  EXPECT_EQ(f_attr_name(f_attr_letter(0)), "N.A.");
  EXPECT_EQ(f_attr_name(f_attr_letter(1)), "N.A.");
  EXPECT_EQ(f_attr_name("0"), "不活動体名詞");
  EXPECT_EQ(f_attr_name("1"), "活動体名詞");
  EXPECT_EQ(f_attr_name("e"), "被動形動詞過去ёも有る動詞");
  EXPECT_EQ(f_attr_name("o"), "被動形動詞現在･過去無し(非使用)");
  EXPECT_EQ(f_attr_name("y"), "能動形動詞現在形");
  // Labels need the exact single letter: an empty string, a trailing space or an upper-case letter
  // all fall to "N.A.".
  for (const char* unlisted : {"g", "4", "", "0 ", "A"}) EXPECT_EQ(f_attr_name(unlisted), "N.A.") << unlisted;
}

TEST(GrammarAttributes, SubjectFields) {
  EXPECT_EQ(f_cate_no("----"), 0);
  EXPECT_EQ(f_cate_no("料理"), 53);
  EXPECT_EQ(f_cate_no("人名/父称"), 63);
  // Lookup is by exact text; the trailing space makes the name unknown, which gives 0, the same as
  // "----".
  EXPECT_EQ(f_cate_no("人名 "), 0);
  EXPECT_EQ(f_cate_name(0), "");
  EXPECT_EQ(f_cate_name(64), "");
  EXPECT_EQ(f_cate_name(255), "");
  EXPECT_EQ(f_cate_name(1), "短縮形");
  EXPECT_EQ(f_cate_name(49), "コンピュータ");
  EXPECT_EQ(f_cate_name(55), "俗語");
  // The round trip over 1..63 shows that the names are distinct and each one maps back to its own
  // number.
  for (int n = 1; n <= 63; ++n) EXPECT_EQ(f_cate_no(f_cate_name(n)), n) << n;
}

}  // namespace
}  // namespace data
