#include "lookup/rtf_reader.h"

#include <gtest/gtest.h>

#include <QTextEdit>

#include "data/rtf_header.h"

namespace {

TEST(RtfReader, ReadsTheProgramsOwnSubset) {
  const QByteArray rtf =
      QByteArray(data::kRtfHeader) +
      "\\lang1049\\f0\\fs22\\b \\uc1\\u1082\\'20\\cf1\\uc1\\u1086\\'20\\cf0\\uc1\\u1090\\'20"
      "\\b0\\par}\r\n";
  const std::vector<RtfRun> runs = f_rtf_runs(rtf);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "к");
  EXPECT_EQ(runs[0].size, 22);
  EXPECT_TRUE(runs[0].bold);
  EXPECT_EQ(runs[1].text, "о");
  EXPECT_EQ(runs[1].colour, 1);
  EXPECT_EQ(runs[2].text, "т");
  EXPECT_EQ(runs[2].colour, 0);
  EXPECT_EQ(runs[3].text, "\n");
  EXPECT_FALSE(runs[3].bold);

  // Nothing changes the format between the character and \par, so both fall into one run.
  const QByteArray japanese = QByteArray(data::kRtfHeader) + "\\lang1041\\f1\\fs36\\u29483\\'20\\par}";
  const std::vector<RtfRun> jp = f_rtf_runs(japanese);
  ASSERT_FALSE(jp.empty());
  EXPECT_EQ(jp[0].text, "猫\n");
  EXPECT_EQ(jp[0].font, 1);
  EXPECT_EQ(jp[0].size, 36);
}

TEST(RtfReader, UnwrittenFileEmptiesTheEdit) {
  QTextEdit edit;
  edit.setPlainText("old");
  // The edit loses its old text even when the load returns false.
  EXPECT_FALSE(
      s_rtf_load(&edit, {QString(), QByteArray(data::kRtfHeader) + "\\lang1049\\f0\\fs22\\bx\\b0\\par}"}));
  EXPECT_TRUE(edit.toPlainText().isEmpty());
}

}  // namespace
