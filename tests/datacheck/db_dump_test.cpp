// The data check dump on the sample dictionary: header, record range, fields, texts, and the
// items and inputs that dump nothing.
#include "datacheck/db_dump.h"

#include <QRegularExpression>

#include "common/app_test.h"
#include "data/file_kinds.h"
#include "data/text_code.h"
#include "platform/widgets.h"

namespace {

using testing_support::AppTest;
using testing_support::f_bytes;
using testing_support::f_sample_source;
using testing_support::s_put;

// Reads four bytes high first, the form of the counts and fields in the data files. The unsigned
// char casts stop bytes above 0x7F from sign-extending into the high bits.
int f_be32(const QByteArray& bytes, int at) {
  return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
         (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
}

// The matching write, high byte first.
void s_put_be32(QByteArray& bytes, int at, int value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

class DbDumpTest : public AppTest {
 protected:
  QString f_data_path(const char* base) { return install->data_folder() + data::f_file_name(base); }

  // Chooses the item of that number and presses the display button.
  void s_dump(TfMain& f, int item, const QString& first = "1", const QString& last = "10") {
    // The range edits take text, so tests can feed in spaces, negatives or words.
    f.ei_rec_b->setText(first);
    f.ei_rec_e->setText(last);
    // A row's item number is read from its first two characters; if no row matches, the earlier
    // selection stays.
    for (int row = 0; row < f.lbDB->count(); ++row)
      if (f.lbDB->item(row)->text().left(2).trimmed().toInt() == item) f.lbDB->set_item_index(row);
    b_dispClick(f);
  }

  // The memo's lines: the header, then one per record.
  static QStringList f_lines(TfMain& f) { return f.Memo2->toPlainText().split(QRegularExpression("\r?\n")); }

  // The record numbers of the listed lines.
  static QList<int> f_numbers(TfMain& f) {
    QList<int> numbers;
    const QStringList lines = f_lines(f);
    for (int i = 1; i < lines.size(); ++i)
      numbers << QRegularExpression(R"(^ \[(\d+)\])").match(lines[i]).captured(1).toInt();
    return numbers;
  }

  static QString f_header(TfMain& f, int slot, int count) {
    // The same "[path] - N records" form as the first memo line.
    return "[" + f.st.file_path[slot] + "] - " + QString::number(count) + " records";
  }

  // The value printed behind " label:" in a line.
  static QString f_value(const QString& line, const QString& label) {
    // The label is escaped and the value may be negative; a missing label gives "".
    return QRegularExpression(" " + QRegularExpression::escape(label) + R"(:(-?\d+))")
        .match(line)
        .captured(1);
  }
};

// Item 11 dumps d1_0, whose count is the file's first four bytes; the default range is 1 to 10,
// and each line holds 17 fields, counted by their colons.
TEST_F(DbDumpTest, HeadwordRecordsListTheirSeventeenFields) {
  TfMain& f = f_start(f_sample_source());
  const QByteArray file = f_bytes(f.st.file_path[data::d1_0]);
  const int count = f_be32(file, 0);
  ASSERT_GE(count, 10);
  f.PageControl4->setCurrentWidget(f.TabSheet7);

  s_dump(f, 11);
  const QStringList lines = f_lines(f);
  EXPECT_EQ(lines[0], f_header(f, data::d1_0, count));
  EXPECT_EQ(f_numbers(f), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  for (int i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].count(':'), 17) << lines[i].toStdString();
  // Records of 49 bytes, i_yomi last.
  EXPECT_EQ(f_value(lines[2], "i_mid"), QString::number(f_be32(file, 4 + 49)));
  EXPECT_EQ(f_value(lines[1], "i_yomi"), QString::number(f_be32(file, 4 + 45)));
  // A dump moves the page from TabSheet7 to TabSheet2.
  EXPECT_EQ(f.PageControl4->currentWidget(), f.TabSheet2);
}

// Item 1 dumps d03_1. A last of 0 means through the end, a last past the count is clipped, first
// above last or a negative last shows nothing, a negative first starts at 1, and spaces around a
// number are accepted. The header always shows the full count.
TEST_F(DbDumpTest, RangeEditsChooseTheRecordsShown) {
  TfMain& f = f_start(f_sample_source());
  const int count = f_be32(f_bytes(f.st.file_path[data::d03_1]), 0);
  ASSERT_GE(count, 6);
  QList<int> all;
  for (int n = 1; n <= count; ++n) all << n;
  struct Case {
    QString first, last;
    QList<int> shown;
  };
  const Case cases[] = {
      {"3", "5", {3, 4, 5}}, {"2", "0", all.mid(1)}, {"4", QString::number(count + 5), all.mid(3)},
      {"5", "3", {}},        {"1", "-1", {}},        {"-2", "2", {1, 2}},
      {" 3 ", "3", {3}},
  };
  for (const Case& c : cases) {
    s_dump(f, 1, c.first, c.last);
    EXPECT_EQ(f_lines(f)[0], f_header(f, data::d03_1, count));
    EXPECT_EQ(f_numbers(f), c.shown) << c.first.toStdString() << ".." << c.last.toStdString();
  }
  const QByteArray file = f_bytes(f.st.file_path[data::d03_1]);
  s_dump(f, 1, "2", "2");
  // Records of d03_1 take 9 bytes, so record 2 starts at 4 + 9 = 13: i_mid is four bytes at 13,
  // s_r2j one byte at 17, and address four bytes at 18.
  EXPECT_EQ(f_lines(f)[1], QStringLiteral(" [2] i_mid:%1 s_r2j:%2 address:%3")
                               .arg(f_be32(file, 13))
                               .arg(static_cast<unsigned char>(file[17]))
                               .arg(f_be32(file, 18)));
}

// First record 0, items 46 and 3, the rgDic1 choice and no selection each leave the memo at "kept"
// and the page unchanged.
TEST_F(DbDumpTest, NothingHappensForFirstRecordZeroTableDOrUserFiles) {
  TfMain& f = f_start(f_sample_source());
  f.Memo2->setPlainText("kept");
  f.PageControl4->setCurrentWidget(f.TabSheet7);
  s_dump(f, 11, "0", "10");
  s_dump(f, 46);
  s_dump(f, 3);
  f.rgDic1->setChecked(true);
  s_dump(f, 11);
  f.rgDic0->setChecked(true);
  f.lbDB->set_item_index(-1);
  b_dispClick(f);
  EXPECT_EQ(f.Memo2->toPlainText(), "kept");
  EXPECT_EQ(f.PageControl4->currentWidget(), f.TabSheet7);
}

// With cb_kensu checked only the header is written, so the invalid range text is never parsed. A
// non-integer in eMaxChars or in the last edit gives one message each and leaves the memo as it
// was.
TEST_F(DbDumpTest, CountOnlyAndConversionErrors) {
  TfMain& f = f_start(f_sample_source());
  const int count = f_be32(f_bytes(f.st.file_path[data::d1_0]), 0);
  f.cb_kensu->setChecked(true);
  s_dump(f, 11, "x", "y");
  EXPECT_EQ(f.Memo2->toPlainText(), f_header(f, data::d1_0, count));

  f.Memo2->setPlainText("kept");
  f.eMaxChars->setText("many");
  boxes.expect_message();
  s_dump(f, 11);
  f.eMaxChars->setText("128");
  f.cb_kensu->setChecked(false);
  boxes.expect_message();
  s_dump(f, 11, "1", "ten");
  EXPECT_EQ(f.Memo2->toPlainText(), "kept");
  EXPECT_EQ(boxes.messages(),
            QStringList({"'many' is not a valid integer value", "'ten' is not a valid integer value"}));
}

// Every listed item, dumped over 1 to 3, must have a well-formed header with a count of at least 0
// and list records 1 to min(3, count), so an empty file shows only its header.
TEST_F(DbDumpTest, EveryDumpingItemListsItsFirstRecords) {
  TfMain& f = f_start(f_sample_source());
  const int items[] = {0,  1,  2,  5,  6,  9,  10, 11, 13, 20, 24, 26, 27, 30, 31, 34, 35, 36, 37, 38, 40,
                       41, 49, 50, 51, 55, 56, 57, 61, 62, 63, 64, 65, 66, 69, 70, 71, 72, 73, 74, 75};
  for (const int item : items) {
    s_dump(f, item, "1", "3");
    const QStringList lines = f_lines(f);
    const QRegularExpressionMatch header =
        QRegularExpression(R"(^\[(.+)\] - (-?\d+) records$)").match(lines[0]);
    ASSERT_TRUE(header.hasMatch()) << item << ": " << lines[0].toStdString();
    const int count = header.captured(2).toInt();
    EXPECT_GE(count, 0) << item;
    QList<int> expected;
    for (int n = 1; n <= std::min(3, count); ++n) expected << n;
    EXPECT_EQ(f_numbers(f), expected) << item << ": " << f.Memo2->toPlainText().toStdString();
  }
}

// Item 38 dumps d61_0 in 23-byte records: record 2's i_mid_jp is at 4 + 23, and i_voice, four
// bytes at offset 15, ends at 19, leaving bytes 19 to 22 out of the six fields shown.
TEST_F(DbDumpTest, JapaneseWordRecordsSkipTheirLastFourBytes) {
  TfMain& f = f_start(f_sample_source());
  const QByteArray file = f_bytes(f.st.file_path[data::d61_0]);
  s_dump(f, 38, "1", "2");
  const QStringList lines = f_lines(f);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[2].count(':'), 6);
  EXPECT_EQ(f_value(lines[2], "i_mid_jp"), QString::number(f_be32(file, 4 + 23)));
  EXPECT_EQ(f_value(lines[2], "i_voice"), QString::number(f_be32(file, 4 + 23 + 15)));
}

// Each code prints as " (j)value" with j counting from 0, and there must be codes_per_char codes
// per character, two for Japanese text. For items with a kind, the line must end with the text
// f_text_read gives for its id; item 5 checks the codes only.
TEST_F(DbDumpTest, TextsAreListedCodeByCodeAndDecoded) {
  TfMain& f = f_start(f_sample_source());
  const QRegularExpression code(R"( \((\d+)\)\d+)");
  struct Case {
    int item;
    const char* id_label;
    int kind;
    int codes_per_char;
  };
  const Case cases[] = {{49, "i_tan_t", data::kKindJpText, 2},
                        {64, "i_tan", data::kKindRu, 1},
                        {55, "i_tan_f", data::kKindKanaReading, 1},
                        {5, "i_dsc", 0, 1}};
  for (const Case& c : cases) {
    s_dump(f, c.item, "1", "5");
    const QStringList lines = f_lines(f);
    ASSERT_GE(lines.size(), 2) << c.item;
    for (int i = 1; i < lines.size(); ++i) {
      const QString& line = lines[i];
      // The length comes from "len_tan:" or "(n:", whichever the line holds.
      const int n = QRegularExpression(R"( (?:len_tan:|\(n:)(\d+))").match(line).captured(1).toInt();
      int j = 0;
      for (const QRegularExpressionMatch& m : code.globalMatch(line))
        EXPECT_EQ(m.captured(1).toInt(), j++) << line.toStdString();
      EXPECT_EQ(j, n * c.codes_per_char) << line.toStdString();
      if (c.kind == 0) continue;
      const QString text = data::f_text_read(f.st, f_value(line, c.id_label).toInt(), c.kind);
      EXPECT_FALSE(text.isEmpty());
      EXPECT_TRUE(line.endsWith(" " + text)) << line.toStdString() << " / " << text.toStdString();
    }
  }
}

// Dumping 1 to 0 lists all records. Items 64 and 66 hold the same texts in a different order:
// compared from " i_tan:" onward, they differ unsorted and match sorted.
TEST_F(DbDumpTest, KeyOrderIndexListsTheSameTextsAsTheIdIndex) {
  TfMain& f = f_start(f_sample_source());
  const auto texts = [&](int item) {
    s_dump(f, item, "1", "0");
    QStringList out;
    for (const QString& line : f_lines(f).mid(1)) out << line.mid(line.indexOf(" i_tan:"));
    return out;
  };
  QStringList by_id = texts(64);
  QStringList by_key = texts(66);
  EXPECT_NE(by_id, by_key);
  by_id.sort();
  by_key.sort();
  EXPECT_EQ(by_id, by_key);
}

TEST_F(DbDumpTest, BadLanguageByteEndsTheDescriptionDump) {
  s_install(f_sample_source());
  const QByteArray index = f_bytes(f_data_path("d04_1"));
  ASSERT_GE(f_be32(index, 0), 2);
  QByteArray heap = f_bytes(f_data_path("d04_0"));
  // Index entries are 8 bytes (id, then address) after the count, so 4 + 8 + 4 is the address of
  // entry 2, and the heap byte there becomes 5.
  heap[f_be32(index, 4 + 8 + 4)] = 5;
  ASSERT_TRUE(s_put(f_data_path("d04_0"), heap));
  TfMain& f = f_start();
  s_dump(f, 5, "1", "3");
  // The dump stops after record 1, yet the page still switches.
  EXPECT_EQ(f_numbers(f), QList<int>({1}));
  EXPECT_EQ(f.PageControl4->currentWidget(), f.TabSheet2);
}

TEST_F(DbDumpTest, CountPastTheFileEndsAfterTheWholeRecords) {
  s_install(f_sample_source());
  QByteArray index = f_bytes(f_data_path("d03_1"));
  const int count = f_be32(index, 0);
  // The count claims 0x7FFFFFFF records; the header shows it, but only the records the file holds
  // are listed.
  s_put_be32(index, 0, 0x7FFFFFFF);
  ASSERT_TRUE(s_put(f_data_path("d03_1"), index));
  TfMain& f = f_start();
  s_dump(f, 1, "1", "0");
  EXPECT_EQ(f_lines(f)[0], f_header(f, data::d03_1, 0x7FFFFFFF));
  EXPECT_EQ(f_numbers(f).size(), count);
  // The slot is usable afterwards: no failure is left behind.
  EXPECT_FALSE(f.st.slot[data::d03_1].failed());
}

// Item 14 names the path of d1_3, while item 32 names only "d3c_0".
TEST_F(DbDumpTest, FilesThatAreNotOpenAreNamedNotRead) {
  TfMain& f = f_start(f_sample_source());
  s_dump(f, 14);
  EXPECT_EQ(f.Memo2->toPlainText(), "[" + f.st.file_path[data::d1_3] + "] - not open");
  s_dump(f, 32);
  EXPECT_EQ(f.Memo2->toPlainText(), "[d3c_0] - not open");
}

// The sample with one compound and one suffix record, whose tables lie inside d7_1 and d7_2.
QString f_affix_source() {
  // One compound and one suffix section are appended to the sample text; "10,17" gives the suffix
  // two s_hen entries.
  return f_sample_source() +
         "\n[compounds]\n  1  9  ход 2 1 ход | 歩み:行くこと\n"
         "[suffixes]\n  2  10,17  ницы 0 4 ница | ;女性を表す:ник;男性を表す\n";
}

TEST_F(DbDumpTest, AffixTablesInsideTheEndingFiles) {
  TfMain& f = f_start(f_affix_source());
  const auto f_matches = [&](int item, const QString& pattern) {
    s_dump(f, item, "1", "0");
    return QRegularExpression(pattern).match(f.Memo2->toPlainText()).hasMatch();
  };
  // Three codes, numbered 0 to 2, one per letter of "ход".
  const QString codes3 = R"( \(0\)\d+ \(1\)\d+ \(2\)\d+)";
  // len_jp_tr 7 needs 14 codes because Japanese text takes two codes per character; for the
  // suffix, 16 characters need 32 codes.
  EXPECT_TRUE(
      f_matches(72, R"(\] - 1 records\r?\n \[1\] len_tan:3 tanj:)" + codes3 +
                        R"( ход accent:2 sc_hin:1 len_jp_tr:7 jp_tr:( \(\d+\)\d+){14} 歩み:行くこと$)"))
      << f.Memo2->toPlainText().toStdString();
  EXPECT_TRUE(f_matches(
      74,
      R"( \[1\] len_tan:4 tanj:( \(\d\)\d+){4} ница accent:0 sc_hin:4 len_jp_tr:16 jp_tr:( \(\d+\)\d+){32} ;女性を表す:ник;男性を表す$)"))
      << f.Memo2->toPlainText().toStdString();
  // Items 73 and 75 dump the tables, with the bracketed part holding the entry text; 75 has one
  // record per s_hen, 10 and 17.
  EXPECT_TRUE(f_matches(
      73,
      R"(\] - 1 records\r?\n \[1\] i_gb:1 address\(d7g\):-?\d+ \{len_tan:\d+ gbj:.*\} address\(d71b_0\):\d+ s_hen:9$)"))
      << f.Memo2->toPlainText().toStdString();
  EXPECT_TRUE(f_matches(
      75, R"(\] - 2 records\r?\n \[1\] i_gb:2 .*\} address\(d72b_0\):\d+ s_hen:10\r?\n \[2\] .* s_hen:17$)"))
      << f.Memo2->toPlainText().toStdString();
}

}  // namespace
