// The exchange file export: header, directory and groups of the current dictionary.
#include "userdic/exchange_export.h"

#include <QFile>
#include <QTimer>

#include "data/file_kinds.h"
#include "data/sorted_table.h"
#include "export_fixture.h"
#include "platform/core/binary_file.h"
#include "userdic/dic_windows.h"
#include "userdic/word_register.h"

namespace {

// Reads `width` bytes from `pos` as one big-endian value, high byte first; for example, bytes 00
// 00 01 2C give 300, and width 1 reads a single length byte.
int f_be(const QByteArray& b, int pos, int width = 4) {
  int v = 0;
  for (int i = 0; i < width; ++i) v = (v << 8) | static_cast<unsigned char>(b.at(pos + i));
  return v;
}

class ExchangeExportTest : public ExportTest {
 protected:
  // The export target sits outside the installation folder.
  QString f_out() const { return f_outside("out.vud"); }
  // The dialog's labels as the export button leaves them for the first catalogue row.
  TfMain& f_open_dic(const QString& user) {
    TfMain& f = f_open({});
    f.user_name = user;
    // This copies the first catalogue row's text into the dialog so the export sees that row's
    // settings.
    f_export->l_dic_num->setText(f.lb_dic_num->item(0)->text());
    return f;
  }
  // Directory offset of the header's end: 121 + 2N + 2M.
  static int f_dir(const QByteArray& file) {
    // Byte 0 holds the dictionary name length N in UTF-16 code units, and byte 1 + 2N holds the
    // owner name length M; with "Mine" and "Taro", 121 + 8 + 8 gives 137.
    const int n = static_cast<unsigned char>(file.at(0));
    return 121 + 2 * n + 2 * static_cast<unsigned char>(file.at(1 + 2 * n));
  }
};

TEST_F(ExchangeExportTest, EmptyDictionaryGivesHeaderDirectoryAndNineEmptyGroups) {
  TfMain& f = f_open_dic("Someone");
  const QByteArray file = f_export_to(f_out(), [&f] { b_fileClick(f); });
  const int n = 4, m = 4;  // "Mine", "Taro"
  // Besides the 121 + 2N + 2M header, the file holds a 72-byte directory and 56 bytes of empty
  // groups. Each of the nine index blocks has a 4-byte count, and five groups also have a 4-byte
  // data count: 36 + 20 = 56.
  ASSERT_EQ(file.size(), 249 + 2 * n + 2 * m);
  const int dir = f_dir(file);
  EXPECT_EQ(dir, 121 + 2 * n + 2 * m);
  EXPECT_EQ(file.at(dir - 1), 0);  // unlocked, another owner: no question
  // The eighteen offsets are a data offset and an index offset for each group, measured from the
  // directory's end. Groups 1, 6, 7 and 8 have equal pairs (no data count), while the others
  // differ by the 4-byte data count.
  const int expected[18] = {0, 4, 8, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 44, 48, 48, 52, 52};
  for (int i = 0; i < 18; ++i) EXPECT_EQ(f_be(file, dir + 4 * i) - dir - 72, expected[i]) << i;
  EXPECT_EQ(f_progress->Label1->text(), "9/9");
  // The export is expected to leave the dictionary switch flag at 0.
  EXPECT_EQ(f.st.user_dic_switch, 0);
}

TEST_F(ExchangeExportTest, UserPairIsCopiedWithIndexesOfAbsoluteOffsets) {
  TfMain& f = f_open_dic("Someone");
  // Messages are allowed only while the pair is registered, so the export afterwards runs against
  // a strict script.
  boxes.allow_messages = true;
  f.lb_dic_name->set_item_index(0);
  f.e_new_word_ru->setText("Ёжик");
  f.e_rik2->setText("0");
  f.e_rik->setText("1");
  f.e_new_word_jp->setText("ハリネズミ");
  f.e_new_word_yomi->setText("はりねずみ");
  b_word_regClick(f);
  ASSERT_EQ(f.lb_user_word_ndx->count(), 1);
  boxes.allow_messages = false;
  const QByteArray file = f_export_to(f_out(), [&f] { b_fileClick(f); });
  const int dir = f_dir(file);
  // Records per group (03, 04, 1, 1b, 1c, 61, 681, 682, 8) and their widths where fixed.
  const int records[9] = {1, 0, 1, 0, 0, 1, 1, 1, 1};
  const int counted[9] = {1, 0, 1, 1, 1, 1, 0, 0, 0};
  const int entry[9] = {9, 8, 8, 8, 9, 8, 8, 8, 8};
  for (int g = 0; g < 9; ++g) {
    const int data_at = f_be(file, dir + 8 * g), index_at = f_be(file, dir + 8 * g + 4);
    if (counted[g]) {
      EXPECT_EQ(f_be(file, data_at), records[g]) << g;
    }
    ASSERT_EQ(f_be(file, index_at), records[g]) << g;
    const int next = g < 8 ? f_be(file, dir + 8 * g + 8) : file.size();
    // Each index block must end exactly where the next group's data begins, or at the file's end
    // for group 8, leaving no gap.
    EXPECT_EQ(index_at + 4 + entry[g] * records[g], next) << g;
    if (records[g] == 0) continue;
    const int id = f_be(file, index_at + 4);
    const int address = f_be(file, index_at + 4 + entry[g] - 4);
    // The address is absolute in the file: the single record sits just after the data count when
    // the group has one.
    EXPECT_EQ(address, data_at + (counted[g] ? 4 : 0)) << g;
    if (g == 0 || g == 2 || g == 5) {  // these records lead with their id
      EXPECT_EQ(f_be(file, address), id) << g;
    }
  }
  const int text8 = f_be(file, dir + 8 * 8);
  // The first byte of a text record in group 8 is its length in one-byte codes.
  EXPECT_EQ(f_be(file, text8, 1), 4);  // "ёжик": four one-byte codes
  const int kana = f_be(file, dir + 8 * 7);
  EXPECT_EQ(f_be(file, kana, 1), 5);  // はりねずみ
  // Every slot still open after the export must point at its own recorded path.
  for (int s = 0; s < data::kSlotCount; ++s) {
    if (f.st.slot[s].is_open()) {
      EXPECT_EQ(f.st.slot[s].path(), f.st.file_path[s]) << s;
    }
  }
}

TEST_F(ExchangeExportTest, SharedStandardTranslationIsCopiedFromTheStandardFile) {
  TfMain& f = f_open_dic("Someone");
  {
    platform::BinaryFile member;
    ASSERT_TRUE(member.open(f.st.user_file_path[data::du03_9], "rb+"));
    // Before export, a search for this key in the du03_9 member is expected to return 0.
    EXPECT_EQ(data::f_ndx_find(member, data::NdxKey({{1, 2}, {100, 4}, {2, 1}}), 0), 0);
    ASSERT_TRUE(member.close());
  }
  const QByteArray file = f_export_to(f_out(), [&f] { b_fileClick(f); });
  const int dir = f_dir(file);
  const int data_at = f_be(file, dir), index_at = f_be(file, dir + 4);
  ASSERT_EQ(f_be(file, data_at), 1);
  EXPECT_EQ(f_be(file, data_at + 4), 100);
  EXPECT_EQ(f_be(file, data_at + 8, 1), 2);
  // The record starts with id 100 at +4 and a width-1 field of 2 at +8. The width-1 fields at +17
  // and +18 add 2 bytes, so the record spans 19 bytes after the count.
  EXPECT_EQ(f_be(file, data_at + 13), 7);     // the description id of 住宅
  EXPECT_EQ(f_be(file, data_at + 17, 1), 0);  // no subject fields
  EXPECT_EQ(f_be(file, data_at + 18, 1), 2);  // two characters follow
  EXPECT_EQ(index_at, data_at + 4 + 19);
  // Group 0's index entries are 9 bytes, and the address in their last four bytes names the record
  // just after the 4-byte count.
  EXPECT_EQ(f_be(file, index_at + 9), data_at + 4);
}

TEST_F(ExchangeExportTest, EditLockByteFollowsTheFlagAndTheOwnersAnswer) {
  const struct {
    QChar flag;
    const char* user;
    int answer;  // 0: no question expected
    int byte;
  } cases[] = {{'1', "Taro", 0, 1},
               {'0', "Jiro", 0, 0},
               {'0', "Taro", platform::kAnswerNo, 1},
               {'0', "Taro", platform::kAnswerYes, 0}};
  TfMain& f = f_open_dic("");
  // The row's text is kept so each case changes only the character at index 3 of the same line.
  const QString catalogue_line = f_export->l_dic_num->text();
  for (const auto& c : cases) {
    f.user_name = c.user;
    QString line = catalogue_line;
    line[3] = c.flag;
    f_export->l_dic_num->setText(line);
    // The script is a confirmation, the save dialog, the owner question in some cases, then the
    // closing message; this gives 3 or 4 boxes shown.
    boxes.shown.clear();
    boxes.expect_question(platform::kAnswerYes);
    boxes.expect_save_file(f_out());
    if (c.answer != 0) boxes.expect_question(c.answer);
    boxes.expect_message();
    b_fileClick(f);
    const QByteArray file = testing_support::f_bytes(f_out());
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(file.at(f_dir(file) - 1), c.byte) << c.user << c.answer;
    EXPECT_EQ(boxes.shown.size(), c.answer != 0 ? 4u : 3u);
  }
}

// The first click is refused at the opening question, and the second is cancelled by an empty save
// path; neither may create the file.
TEST_F(ExchangeExportTest, NoOrCancelWritesNothing) {
  TfMain& f = f_open_dic("Someone");
  boxes.expect_question(platform::kAnswerNo);
  b_fileClick(f);
  boxes.expect_question(platform::kAnswerYes);
  boxes.expect_save_file(QString());
  b_fileClick(f);
  EXPECT_FALSE(QFile::exists(f_out()));
}

TEST_F(ExchangeExportTest, ExportButtonHandsTheSelectedDictionaryToTheDialog) {
  TfMain& f = f_open_dic("Someone");
  f_export->l_dic_name->setText("");
  f_export->l_dic_num->setText("");
  // Index -1 leaves no dictionary selected, so the click must not fill the dialog.
  f.lb_dic_name->set_item_index(-1);
  b_dic_exportClick(f);  // no selection: no dialog
  EXPECT_EQ(f_export->l_dic_name->text(), "");
  f.lb_dic_name->set_item_index(0);
  // The zero-delay timer fires inside the dialog's own event loop and rejects it, so
  // b_dic_exportClick returns and its labels can be checked.
  QTimer::singleShot(0, f_export, [] { f_export->reject(); });
  b_dic_exportClick(f);
  EXPECT_EQ(f_export->l_dic_name->text(), "Mine");
  EXPECT_EQ(f_export->l_dic_num->text(), f.lb_dic_num->item(0)->text());
}

TEST(ExchangeSortUniq, AscendingEachOnce) {
  // Duplicates are dropped and the rest sorted ascending, and an empty input gives an empty
  // result.
  EXPECT_EQ(f_sort_uniq({5, 3, 5, 1, 3}), (std::vector<int>{1, 3, 5}));
  EXPECT_TRUE(f_sort_uniq({}).empty());
}

}  // namespace
