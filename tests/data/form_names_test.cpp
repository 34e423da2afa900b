/*
 * Checks the form-number helpers: the name table holds 253 distinct numbers, f_hen_base maps
 * numbers that differ by multiples of 4096 onto one base, f_hen_prt_nom maps some participle
 * numbers to others, and f_hen_name names a number in Japanese when lang_flag is 1 and in Russian
 * when it is 0, falling back to the number in parentheses.
 */
#include "data/form_names.h"

#include <gtest/gtest.h>

#include <set>

namespace data {
namespace {

TEST(FormNames, TableHas253UniqueNumbers) {
  const auto& table = THenNameTable();
  EXPECT_EQ(table.size(), 253u);
  std::set<int> numbers;
  for (const HenNameRow& row : table) numbers.insert(row.number);
  EXPECT_EQ(numbers.size(), 253u);
  // None of these numbers is a table row, yet f_hen_name below still gives 16417 a name, so naming
  // does not rest on the row alone.
  for (int unnamed : {15, 4096, 16417, 16423, 40, 64}) EXPECT_EQ(numbers.count(unnamed), 0u) << unnamed;
}

TEST(FormNames, BaseDropsTheVariantCounter) {
  struct Case {
    int n, base;
  } cases[] = {{4096, 4096},   {4105, 9},      {3 * 4096 + 9, 9}, {16393, 9},
               {16418, 16418}, {20514, 16418}, {16417, 33},       {65535, 65535 - 4 * 4096}};
  // Worked: 4105 = 4096 + 9 and 16393 = 4·4096 + 9 both give 9, while 16418 stays as it is and
  // 20514 = 16418 + 4096 comes back to it.
  for (const Case& c : cases) EXPECT_EQ(f_hen_base(c.n), c.base) << c.n;
}

TEST(FormNames, ParticipleToMasculineNominative) {
  struct Case {
    int n, result;
  } cases[] = {{1280, 1313},   {5632, 5665}, {17664, 17697}, {2048 + 8192, 2048 + 8192 + 33},
               {13568, 13568}, {1313, 1313}, {9, 9}};
  // Each changed case gains 33, as 1280 becomes 1313; 13568 and the results themselves, 1313 and
  // 9, come back unchanged.
  for (const Case& c : cases) EXPECT_EQ(f_hen_prt_nom(c.n), c.result) << c.n;
}

TEST(FormNames, NamesInBothInterfaces) {
  MainState m;
  struct Case {
    int n;
    const char* japanese;
    const char* russian;
  } cases[] = {
      {9, "単数主格", "имен.ед."},
      {4105, "単数主格", "имен.ед."},
      {8201, "単数主格", "имен.ед."},
      {16417, "男性主格", "имен.муж."},
      {16425, "最上級女性主格", "превосх.имен..жен."},
      {16426, "最上級女性生格", "превосх.род.жен."},
      {2111, "被動形動詞過去複数短語尾", "прич.пас.прош.крат.мн."},
      {1327, "能動形動詞現在女性短語尾", "прич.дейст.наст.крат.жен."},
      {73, "一人称単数主格", "имен.(я)"},
      {246, "三人称中性前置格", "пред.(оно)"},
      {3072, "勧誘形", "побуд."},
      {0, "(0)", "(0)"},
      {15, "(15)", "(15)"},
      {4096, "(4096)", "(4096)"},
      {4096 + 15, "(15)", "(15)"},
  };
  // One MainState is flipped within each case, so every number is checked in both languages; 4096
  // + 15 prints "(15)", with the counter dropped.
  for (const Case& c : cases) {
    m.lang_flag = 1;
    EXPECT_EQ(f_hen_name(m, c.n), QString::fromUtf8(c.japanese)) << c.n;
    m.lang_flag = 0;
    EXPECT_EQ(f_hen_name(m, c.n), QString::fromUtf8(c.russian)) << c.n;
  }
}

}  // namespace
}  // namespace data
