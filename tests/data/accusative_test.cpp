/*
 * Checks the accusative lookups against fixed cases: f_hen_acc over numbers, codes and letters,
 * the sizes of the sets behind f_hen_nom2acc, f_hen_gen2acc and f_hen_anim_chk over every 16-bit
 * number, and f_hen_acc reached through f_hen_prt_nom.
 */
#include "data/accusative.h"

#include <gtest/gtest.h>

#include "data/form_names.h"

namespace data {
namespace {

TEST(Accusative, ReadingsByPartOfSpeechAndLetter) {
  // One lookup: the number, the two-character code, the letter (which may be empty or a blank) and
  // the result f_hen_acc must give, 0 included.
  struct Case {
    int n;
    const char* code;
    const char* letter;
    int acc;
  } cases[] = {
      {9, "11", "0", 12},        {10, "11", "0", 0},      {9, "11", "1", 0},
      {10, "11", "1", 12},       {18, "11", "1", 20},     {17, "12", "1", 0},
      {18, "17", "1", 0},        {9, "12", "0", 0},       {33, "21", " ", 36},
      {34, "21", " ", 36},       {57, "21", " ", 60},     {16418, "21", " ", 16420},
      {16417, "21", " ", 16420}, {4105, "11", "0", 4108}, {12288 + 9, "11", "0", 0},
      {1313, "32", " ", 1316},   {9, "11", "", 12},       {10, "11", "2", 12},
      {11, "11", " ", 0},        {12, "11", " ", 0},
  };
  // The message quotes the letter so that an empty letter and a blank one can be told apart in a
  // failure.
  for (const Case& c : cases)
    EXPECT_EQ(f_hen_acc(c.n, c.code, c.letter), c.acc) << c.n << " " << c.code << " '" << c.letter << "'";
}

TEST(Accusative, SetsHold48NumbersEach) {
  int nominatives = 0, genitives = 0, checked = 0;
  // Counts over all 65536 values; with a first argument of 1, f_hen_anim_chk must be false for
  // every one.
  for (int n = 0; n < 65536; ++n) {
    nominatives += f_hen_nom2acc(n) != 0;
    genitives += f_hen_gen2acc(n) != 0;
    checked += f_hen_anim_chk(0, n);
    EXPECT_FALSE(f_hen_anim_chk(1, n));
  }
  EXPECT_EQ(nominatives, 48);
  EXPECT_EQ(genitives, 48);
  EXPECT_EQ(checked, 144);
  EXPECT_TRUE(f_hen_anim_chk(0, 12));
  EXPECT_FALSE(f_hen_anim_chk(0, 11));
  EXPECT_FALSE(f_hen_anim_chk(1, 9));
}

TEST(Accusative, ParticipleThroughItsNominative) {
  // 1280 by itself gives 0; only its f_hen_prt_nom result gives 1316.
  EXPECT_EQ(f_hen_acc(f_hen_prt_nom(1280), "32", " "), 1316);
  EXPECT_EQ(f_hen_acc(1280, "32", " "), 0);
}

}  // namespace
}  // namespace data
