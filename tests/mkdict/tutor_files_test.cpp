// The tutor's files: level lists in CP932, the phrasebook master with every tag in order.
#include <gtest/gtest.h>

#include <QStringList>

#include "common/temp_install.h"
#include "common/file_bytes.h"
#include "data/phrasebook_tags.h"

using testing_support::f_bytes;
using testing_support::f_golden;
using testing_support::TempInstall;

// Two level sections become the files lv_0 and lv_4. A plain line gets two blanks in front, and a
// line starting with "*" gets "* " in front. Each line ends with CR LF and is written in code page
// 932.
TEST(MkdictTutor, LevelListsAreCodePageLinesWithMarks) {
  TempInstall install("[level 0]\nмама\n*ёж\n[level 4]\n  * да \n");
  ASSERT_TRUE(install.ok()) << install.log().toStdString();
  // "  мама" CR LF "* ёж" CR LF in code page 932.
  EXPECT_EQ(f_bytes(install.data_folder() + "lv_0.mp3"),
            f_golden({0x20, 0x20, 0x84, 0x7d, 0x84, 0x70, 0x84, 0x7d, 0x84, 0x70, 0x0d, 0x0a,  //
                      0x2a, 0x20, 0x84, 0x76, 0x84, 0x77, 0x0d, 0x0a}));
  // The source line "  * да " comes out as "* " plus the word, so the blanks around it are dropped
  // before the mark is read.
  EXPECT_EQ(f_bytes(install.data_folder() + "lv_4.mp3"),
            f_golden({0x2a, 0x20, 0x84, 0x74, 0x84, 0x70, 0x0d, 0x0a}));
  // Level 1 has no section in the source, so its file must read back as empty.
  EXPECT_TRUE(f_bytes(install.data_folder() + "lv_1.mp3").isEmpty());
}

// The master file writes the tags in this table's order, so the size, the first run and the
// neighbour checks pin that order.
TEST(MkdictTutor, TagTableHasEveryTopicInOrder) {
  const QStringList& tags = data::f_phrasebook_tags();
  ASSERT_EQ(tags.size(), 284);
  const QStringList first = {"lv_50",         "lv_51",         "lv_01t01t0000", "lv_01t01t0001",
                             "lv_01t02t0000", "lv_01t02t0001", "lv_01t03t0000", "lv_01t03t0001",
                             "lv_01t03t0010", "lv_01t03t0011", "lv_02t0000"};
  // lv_50 and lv_51 come before the numbered levels, which start at lv_01t01t0000.
  EXPECT_EQ(tags.mid(0, first.size()), first);
  EXPECT_EQ(tags.last(), "lv_14t06t0011");
  QStringList unique = tags;
  // removeDuplicates returns how many entries it dropped, so 0 means no tag appears twice.
  EXPECT_EQ(unique.removeDuplicates(), 0);
  // Runs of sub-topics, and a topic that has phrases only.
  EXPECT_EQ(tags.indexOf("lv_08t10t0011") + 1, tags.indexOf("lv_09t0000"));
  // Level 9 has no sub-topic 19, so the numbering has gaps.
  EXPECT_FALSE(tags.contains("lv_09t19t0000"));
  // A deeper sub-topic run (14t05t01...) follows straight after its parent's own tags.
  EXPECT_EQ(tags.indexOf("lv_14t05t0011") + 1, tags.indexOf("lv_14t05t01t0000"));
  EXPECT_EQ(tags.indexOf("lv_14t05t05t0001") + 1, tags.indexOf("lv_14t06t0010"));
}

// Section "51" lands after tag lv_51, and section "14t06t0011" lands after the last tag. Its lines
// take the same "  " or "* " prefix and CR LF as in the level lists, but the text is UTF-8.
TEST(MkdictTutor, PhrasebookMasterHoldsEveryTagWithItsLines) {
  TempInstall install("[phrasebook 51]\n01. 出入国\n*01.01. 出入国手続き\n[phrasebook 14t06t0011]\n晴れ\n");
  ASSERT_TRUE(install.ok()) << install.log().toStdString();
  const QByteArray bytes = f_bytes(install.data_folder() + "lv_mast.mp3");
  // The master opens with the UTF-8 byte order mark, which mid(3) skips before decoding.
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  const QString text = QString::fromUtf8(bytes.mid(3));
  // lv_50 has no section, so lv_51 follows it with nothing in between.
  EXPECT_TRUE(
      text.startsWith("lv_50lv_51  01. 出入国\r\n* 01.01. 出入国手続き\r\nlv_01t01t0000lv_01t01t0001"))
      << text.left(80).toStdString();
  EXPECT_TRUE(text.endsWith("lv_14t06t0010lv_14t06t0011  晴れ\r\n"));
  // Every tag once, in table order.
  qsizetype at = 0;
  // Each tag must be found at or after the end of the one before it. A missing tag gives -1, which
  // is below at, so the assert stops and names that tag.
  for (const QString& tag : data::f_phrasebook_tags()) {
    const qsizetype found = text.indexOf(tag, at);
    ASSERT_GE(found, at) << tag.toStdString();
    at = found + tag.size();
  }
}

// With no sections, the master is the mark, then every tag run together, then a single CR LF.
TEST(MkdictTutor, EmptyMasterEndsWithALineBreak) {
  TempInstall install("");
  ASSERT_TRUE(install.ok()) << install.log().toStdString();
  const QByteArray bytes = f_bytes(install.data_folder() + "lv_mast.mp3");
  EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF") + data::f_phrasebook_tags().join("").toLatin1() + "\r\n");
}
