// The catalogue: attribute lines, labels, row writes and refreshes, loading and saving.
#include "userdic/dic_catalogue.h"

#include <QFile>

#include "common/app_test.h"
#include "data/dic_attr_line.h"
#include "platform/core/text_file.h"
#include "platform/widgets.h"
#include "userdic/word_lists.h"

namespace {

using testing_support::AppTest;
using testing_support::f_bytes;
using testing_support::f_fixture_text;
using testing_support::f_items;

// Thirty-nine characters, the width of the identity field. In an attribute line it follows the
// 4-character number field and the 14-digit stamp, so it fills positions 18 to 56. The tests below
// read it back with mid(18, 39).
const QString kIdentity = QString(39, QLatin1Char('X'));

// Each case traces one attribute line. The number is right-aligned in 3 columns and followed by
// the flag: 7 gives "  70". The word count is its digit count and then the count: 0 gives "10", 10
// gives "210". The owner is its length right-aligned in 2 columns and then the owner: "" gives "
// 0", "Taro5" gives " 5Taro5".
TEST(DicAttrLine, FieldsAreRightAlignedAndCountedByDigits) {
  struct Case {
    int number;
    int words;
    QString owner;
    QString expected;
  };
  // The third case gives a two-digit owner length, 12, which fills both columns with no leading
  // space.
  const Case cases[] = {
      {7, 0, "",
       "  70"
       "20240105093000" +
           kIdentity +
           "10"
           " 0"},
      {123, 10, "Taro5",
       "1230"
       "20240105093000" +
           kIdentity +
           "210"
           " 5Taro5"},
      {45, 1, QString(12, QLatin1Char('o')),
       " 450"
       "20240105093000" +
           kIdentity +
           "11"
           "12" +
           QString(12, 'o')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(data::f_dic_attr_line(c.number, "0", "20240105093000", kIdentity, c.words, c.owner),
              c.expected);
    // The count is read back out of the finished line. The digit-count prefix is what lets the
    // reader find where the count ends, so the round trip must give the number that went in.
    EXPECT_EQ(data::f_dic_count_text(c.expected), QString::number(c.words));
  }
}

// Each test starts the application on a catalogue fixture and reads rows of the attribute list.
class DicCatalogueTest : public AppTest {
 protected:
  TfMain& f_open() { return f_start(f_fixture_text("userdic/fixtures/catalogue.txt")); }
  // Gives the attribute line shown in lb_dic_num at `row`, the list that runs parallel to the
  // names in lb_dic_name.
  QString f_line(TfMain& f, int row) { return f.lb_dic_num->item(row)->text(); }
};

// At start-up the names and attribute lines are loaded row for row, and no dictionary is selected
// (current row -1).
TEST_F(DicCatalogueTest, StartUpLoadsNamesAndAttributeLines) {
  TfMain& f = f_open();
  EXPECT_EQ(f_items(*f.lb_dic_name), QStringList({"Travel words", "Словарь"}));
  ASSERT_EQ(f.lb_dic_num->count(), 2);
  EXPECT_TRUE(
      f_line(f, 0).startsWith("  70"
                              "20240105093000"));
  // The second fixture row has one word ("11") and an empty owner (" 0").
  EXPECT_TRUE(f_line(f, 1).endsWith("11 0"));
  EXPECT_EQ(f.lb_dic_name->currentRow(), -1);
}

// Catalogue files written in the code page, with no UTF-8 mark, are still read as text.
TEST_F(DicCatalogueTest, CodePageCatalogueIsReadInTheNormalSetting) {
  s_install(f_fixture_text("userdic/fixtures/catalogue.txt"));
  const QString names = install->data_folder() + "dc_0rrr.mp3";
  const QString attrs = install->data_folder() + "dc_1rrr.mp3";
  // Both files are overwritten after the install and before the start, so the start reads these
  // lines and not the fixture's.
  ASSERT_TRUE(platform::write_lines(names, {"旅行", "単語"}, platform::TextEncoding::CodePage));
  ASSERT_TRUE(platform::write_lines(attrs, {"a", "b"}, platform::TextEncoding::CodePage));
  TfMain& f = f_start();
  EXPECT_EQ(f_items(*f.lb_dic_name), QStringList({"旅行", "単語"}));
  EXPECT_EQ(f_items(*f.lb_dic_num), QStringList({"a", "b"}));
}

// Saving writes the UTF-8 byte-order mark and then each item followed by CR LF. Empty lists are
// saved as the mark alone, with no line break.
TEST_F(DicCatalogueTest, SaveWritesUtf8WithMarkAndEmptyListsAsNoLines) {
  TfMain& f = f_open();
  s_dic_list_save(f);
  const QByteArray names = f_bytes(install->data_folder() + "dc_0rrr.mp3");
  EXPECT_EQ(names, QByteArray("\xEF\xBB\xBF") + QString("Travel words\r\nСловарь\r\n").toUtf8());
  f.lb_dic_name->clear();
  f.lb_dic_num->clear();
  s_dic_list_save(f);
  EXPECT_EQ(f_bytes(install->data_folder() + "dc_0rrr.mp3"), QByteArray("\xEF\xBB\xBF"));
  EXPECT_EQ(f_bytes(install->data_folder() + "dc_1rrr.mp3"), QByteArray("\xEF\xBB\xBF"));
}

TEST_F(DicCatalogueTest, NewRowAppendsSelectsAndCreatesEmptyWordLists) {
  TfMain& f = f_open();
  // A stale word is placed first, so that the count of 0 below shows the word list was emptied.
  f.lb_user_word->addItem("stale");
  // The current dictionary number drives the line's number field ("  8") and the word-list file
  // names uwl008 and uwn008.
  f.user_dic_no = 8;
  // Row 2 equals the current row count, so the row is appended. The count of 1 and the six-letter
  // owner give "11" and " 6Hanako".
  s_dic_row(f, 2, "New", "0", "20250101000000", kIdentity, 1, "Hanako");
  EXPECT_EQ(f_line(f, 2),
            "  80"
            "20250101000000" +
                kIdentity +
                "11"
                " 6Hanako");
  EXPECT_EQ(f.lb_dic_name->item(2)->text(), "New");
  EXPECT_EQ(f.lb_dic_name->currentRow(), 2);
  // The number label is right-aligned in three columns.
  EXPECT_EQ(f.l_user_dic->text(), "  8");
  EXPECT_EQ(f.l_user_dic_name->text(), "New (1 item)");
  EXPECT_EQ(f.lb_user_word->count(), 0);
  // Both word-list files are created holding only the mark, with the number padded to three
  // digits.
  EXPECT_EQ(f_bytes(install->data_folder() + "uwl008.mp3"), QByteArray("\xEF\xBB\xBF"));
  EXPECT_EQ(f_bytes(install->data_folder() + "uwn008.mp3"), QByteArray("\xEF\xBB\xBF"));
}

TEST_F(DicCatalogueTest, TouchRenewsStampAndCountAndKeepsTheOwner) {
  TfMain& f = f_open();
  EXPECT_EQ(f.lb_dic_num->count(), 2);
  const QStringList before = f_items(*f.lb_dic_num);
  // With no row selected, a touch leaves every line as it was.
  s_dic_touch(f, 1);  // no row selected
  EXPECT_EQ(f_items(*f.lb_dic_num), before);

  f.lb_dic_name->set_item_index(0);
  // Ten words are put in the list. The touch takes its count from this list, giving the two-digit
  // count "210".
  for (int i = 0; i < 10; ++i) f.lb_user_word->addItem(QString::number(i));
  s_dic_touch(f, 1);
  const QString line = f_line(f, 0);
  EXPECT_EQ(line.left(4), "  70");
  // The stamp is renewed from the clock, so it no longer matches the fixture's stamp.
  EXPECT_NE(line.mid(4, 14), "20240105093000");
  EXPECT_EQ(line.mid(18, 39), before[0].mid(18, 39));
  // The count becomes "210" from the ten words, while the owner " 4Taro" is kept from the old
  // line.
  EXPECT_EQ(line.mid(57), "210 4Taro");
  EXPECT_EQ(f.l_user_dic_name->text(), "Travel words (10 items)");
  // Rows other than the selected one are left untouched.
  EXPECT_EQ(f_line(f, 1), before[1]);
}

TEST_F(DicCatalogueTest, LabelAndLock) {
  TfMain& f = f_open();
  // Only a count of 1 takes the singular "item"; 0 and 2 both take "items".
  for (const auto& [count, label] : {std::pair{0, "D (0 items)"}, {1, "D (1 item)"}, {2, "D (2 items)"}}) {
    s_dic_label(f, "D", data::f_dic_attr_line(1, "0", "20240105093000", kIdentity, count, "o"));
    EXPECT_EQ(f.l_user_dic_name->text(), label);
  }
  // Lock "1" disables the rename button and "0" enables it again.
  s_dic_lock(f, "1");
  EXPECT_FALSE(f.b_dic_edit->isEnabled());
  s_dic_lock(f, "0");
  EXPECT_TRUE(f.b_dic_edit->isEnabled());
}

}  // namespace
