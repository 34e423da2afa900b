/*
 * Checks the preposition table: f_pre_tan gives a word text id, the same for 1 and 101 and 0 for
 * the listed outside codes, and f_pre_row gives each row's text with its width and stressed
 * letter.
 */
#include "data/preposition.h"

#include <gtest/gtest.h>

#include <QString>

namespace data {
namespace {

TEST(Preposition, WordTextIds) {
  EXPECT_EQ(f_pre_tan(1), 5573);
  EXPECT_EQ(f_pre_tan(101), 5573);
  EXPECT_EQ(f_pre_tan(113), 10924);
  for (int none : {0, 14, 100, 114, 200, -1}) EXPECT_EQ(f_pre_tan(none), 0) << none;
}

TEST(Preposition, RowsAreConsistent) {
  const QString vowels = QStringLiteral("аеёиоуыэюя");
  for (int code = 1; code <= 13; ++code) {
    const PreRow& row = *f_pre_row(code);
    const QString text = QString::fromUtf8(row.text);
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(row.width, text.size());
    EXPECT_TRUE(text.endsWith(' '));
    // stress is 1-based; 0 marks a one-letter preposition plus its space.
    if (row.stress == 0)
      EXPECT_EQ(text.size(), 2);
    else
      EXPECT_TRUE(vowels.contains(text.at(row.stress - 1)));
  }
  EXPECT_EQ(f_pre_row(111)->width, 6);
  EXPECT_EQ(f_pre_row(0), nullptr);
}

}  // namespace
}  // namespace data
