#include "data/key_search.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include "common/temp_install.h"
#include "data/byte_fixture.h"
#include "data/file_slots.h"
#include "data/key_modes.h"
#include "data/table_by_path.h"
#include "data/text_code.h"

namespace data {
namespace {

const char* const kSource = R"(
[texts d8]
1 кран
2 ко
3 кот
4 котик
5 котлета
6 кото
7 коты
8 кофе
9 кофейня
10 кофейник
11 ко-ко
12 ко-кола
13 мир

[texts du8]
0x1000001 кофта
0x1000002 кофры
0x1000003 мир

[texts d682]
5 ねこ
6 ABC

[texts d681]
7 漢字
)";

// An installation built from kSource, its slots open as start-up leaves them.
class KeySearch : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    install = new testing_support::TempInstall(kSource);
    ASSERT_TRUE(install->ok()) << install->log().toStdString();
  }
  static void TearDownTestSuite() {
    delete install;
    install = nullptr;
  }
  void SetUp() override {
    // Each test changes the user files: start from a fresh copy of the data folder.
    const QString folder = copies.path("install");
    QDir().mkpath(folder + "/voice");
    for (const QFileInfo& f : QDir(install->data_folder()).entryInfoList(QDir::Files))
      ASSERT_TRUE(QFile::copy(f.filePath(), folder + "/voice/" + f.fileName()));
    m.install_folder = folder + "/";
    m.user_entry_base = kUserEntryBase;
    m.user_phrase_base = kUserPhraseBase;
    m.user_dic_switch = 1;
    s_file_paths_build(m);
    s_slots_open(m);
  }
  qint64 size_of(UserFile f) const { return QFileInfo(m.user_file_path[f]).size(); }

  static testing_support::TempInstall* install;
  testing_support::ByteFiles copies;
  MainState m;
};

testing_support::TempInstall* KeySearch::install = nullptr;

TEST_F(KeySearch, KeyCmpOrdersAPrefixFirst) {
  EXPECT_EQ(f_key_cmp("ab", 2, "abc", 3, 1), -1);
  EXPECT_EQ(f_key_cmp("abc", 3, "ab", 2, 1), 1);
  EXPECT_EQ(f_key_cmp("abc", 3, "abc", 3, 1), 0);
  EXPECT_EQ(f_key_cmp("abd", 3, "abc", 3, 1), 2);
  EXPECT_EQ(f_key_cmp("a\x01", 2, "a\xF0", 2, 1), -2);  // unsigned bytes
  EXPECT_EQ(f_key_cmp("\x01\x02", 2, "\x01\x02\x03\x04", 2, 2), -1);
}

TEST_F(KeySearch, ExactModeFindsStandardThenUserTexts) {
  EXPECT_EQ(f_key_find(m, "кот", 8, 0, 0), 3);
  EXPECT_EQ(f_key_find(m, "кофта", 8, 0, 0), 0x1000001);
  EXPECT_EQ(f_key_find(m, "ко-ко", 8, 0, 0), 11);
  EXPECT_EQ(f_key_find(m, "котя", 8, 0, 0), 0);
  EXPECT_EQ(f_key_find(m, "", 8, 0, 0), 0);
  EXPECT_EQ(f_key_find(m, "ねこ", 21, 0, 0), 5);
  EXPECT_EQ(f_key_find(m, "ＡＢＣ", 21, 0, 0), 6);  // wide Latin finds the narrow key
  EXPECT_EQ(f_key_find(m, "漢字", 22, 0, 0), 7);
  // Every slot is back on its standard file.
  EXPECT_EQ(m.slot[d8_0].path(), m.file_path[d8_0]);
  EXPECT_EQ(m.slot[d8_2].path(), m.file_path[d8_2]);
}

TEST_F(KeySearch, AWordInBothFilesIsTheStandardOneAndIsNotAppended) {
  const qint64 heap = size_of(du8_0);
  EXPECT_EQ(f_key_find(m, "мир", 8, 1, 0), 13);
  EXPECT_EQ(size_of(du8_0), heap);
}

TEST_F(KeySearch, AppendGivesTheNextUserIdAndKeepsTheKeyOrder) {
  EXPECT_EQ(f_key_find(m, "кофр", 8, 1, 0), 0x1000004);
  EXPECT_EQ(f_key_find(m, "кофр", 8, 0, 0), 0x1000004);
  EXPECT_EQ(f_key_find(m, "кофры", 8, 0, 0), 0x1000002);
  EXPECT_EQ(f_key_find(m, "кофта", 8, 0, 0), 0x1000001);
  EXPECT_EQ(f_text_read(m, 0x1000004, 8), "кофр");
  EXPECT_EQ(m.slot[d8_0].path(), m.file_path[d8_0]);
}

TEST_F(KeySearch, AppendingToAnEmptyUserFamilyStartsAtTheFirstUserId) {
  EXPECT_EQ(size_of(du682_0), 0);
  EXPECT_EQ(f_key_find(m, "いぬ", 21, 1, 0), 0x1000001);
  EXPECT_EQ(f_key_find(m, "いぬ", 21, 0, 0), 0x1000001);
  EXPECT_EQ(f_text_read(m, 0x1000001, 21), "いぬ");
  EXPECT_EQ(f_key_find(m, "漢", 22, 1, 0), 0x1000001);
  EXPECT_EQ(f_text_read(m, 0x1000001, 22), "漢");
}

TEST_F(KeySearch, RemoveDropsBothIndexEntriesAndKeepsTheHeap) {
  const qint64 heap = size_of(du8_0);
  EXPECT_EQ(f_key_find(m, "кофта", 8, 2, 0), 0x1000001);
  EXPECT_EQ(f_key_find(m, "кофта", 8, 0, 0), 0);
  EXPECT_EQ(f_text_read(m, 0x1000001, 8), "");
  EXPECT_EQ(size_of(du8_0), heap);
  // Appending the same text again writes a new record with a new id.
  EXPECT_EQ(f_key_find(m, "кофта", 8, 1, 0), 0x1000004);
  EXPECT_GT(size_of(du8_0), heap);
}

TEST_F(KeySearch, DelChgDeletesInTheUserTwinAndSwitchesTheSlotBack) {
  EXPECT_EQ(f_ndx_del_chg(m, m.user_file_path[du8_1], m.file_path[d8_1], d8_1, {{0x1000002, 4}}, 8), 2);
  EXPECT_EQ(m.slot[d8_1].path(), m.file_path[d8_1]);
  EXPECT_EQ(f_text_read(m, 0x1000002, 8), "");
  EXPECT_EQ(f_text_read(m, 0x1000003, 8), "мир");
  EXPECT_EQ(f_text_read(m, 13, 8), "мир");
}

TEST_F(KeySearch, WithTheSwitchOffNoUserFileIsReadOrWritten) {
  m.user_dic_switch = 0;
  const qint64 heap = size_of(du8_0);
  EXPECT_EQ(f_key_find(m, "кофта", 8, 0, 0), 0);
  EXPECT_EQ(f_key_find(m, "новый", 8, 1, 0), 0);
  EXPECT_EQ(size_of(du8_0), heap);
  EXPECT_EQ(f_key_find(m, "ко", 81, 0, 0), 11);
}

TEST_F(KeySearch, AKeyTooLongForItsLengthByteIsNeitherFoundNorAppended) {
  const QString long_key(256, u'а');
  const qint64 heap = size_of(du8_0);
  EXPECT_EQ(f_key_find(m, long_key, 8, 1, 0), 0);
  EXPECT_EQ(size_of(du8_0), heap);
  EXPECT_EQ(f_key_find(m, long_key, 81, 0, 1), 0);
  EXPECT_EQ(f_key_find(m, QString(255, u'а'), 8, 1, 0), 0x1000004);
}

TEST_F(KeySearch, LookAheadListsKeysStemsAndHyphenatedKeys) {
  m.user_dic_switch = 0;
  EXPECT_EQ(f_key_find(m, "ко", 81, 0, 1), 6);
  EXPECT_EQ(m.assist.items, (QStringList{"ко", "ко-ко", "ко-кола", "кот", "кот*", "коф*"}));
  EXPECT_TRUE(m.assist.shown);
  EXPECT_TRUE(m.assist.font_reset);
  // A group of one longer key is listed whole; a group reaching the range's end is one stem.
  EXPECT_EQ(f_key_find(m, "кот", 81, 0, 1), 5);
  EXPECT_EQ(m.assist.items, (QStringList{"кот", "котик", "котлета", "кото", "коты"}));
  EXPECT_EQ(f_key_find(m, "коф", 81, 0, 1), 2);
  EXPECT_EQ(m.assist.items, (QStringList{"кофе", "кофе*"}));
}

TEST_F(KeySearch, LookAheadUserPassAddsWithoutRepeatingTheLastItem) {
  // The user keys кофта and кофры make the stem "коф*" again, which is not repeated.
  EXPECT_EQ(f_key_find(m, "ко", 81, 0, 1), 6);
  EXPECT_EQ(m.assist.items.size(), 6);
  EXPECT_EQ(f_key_find(m, "коф", 81, 0, 1), 4);
  EXPECT_EQ(m.assist.items, (QStringList{"кофе", "кофе*", "кофры", "кофта"}));
  // Counting adds the user keys.
  EXPECT_EQ(f_key_find(m, "ко", 81, 0, 0), 13);
  EXPECT_EQ(m.slot[d8_0].path(), m.file_path[d8_0]);
  EXPECT_EQ(m.slot[d8_2].path(), m.file_path[d8_2]);
}

TEST_F(KeySearch, LookAheadWithNothingFoundEmptiesAndHidesTheList) {
  m.assist.items = {"old"};
  m.assist.shown = true;
  EXPECT_EQ(f_key_find(m, "ж", 81, 0, 1), 0);
  EXPECT_TRUE(m.assist.items.isEmpty());
  EXPECT_FALSE(m.assist.shown);
  // A key that is a proper prefix of the search text alone lists nothing either.
  m.assist.shown = true;
  EXPECT_EQ(f_key_find(m, "кранн", 81, 0, 1), 0);
  EXPECT_FALSE(m.assist.shown);
}

TEST_F(KeySearch, EarlyExitsReadNoFileAndLeaveTheListAlone) {
  for (BinaryFile& slot : m.slot) slot.close();
  m.assist.items = {"kept"};
  m.assist.shown = true;
  EXPECT_EQ(f_key_find(m, "ね漢", 21, 0, 1), -1);
  EXPECT_EQ(f_key_find(m, "ね漢", 211, 0, 1), -1);
  EXPECT_EQ(f_key_find(m, "\"", 67, 0, 0), -1);
  EXPECT_EQ(f_key_find(m, "кот кот", 8, 0, 0), 0);
  EXPECT_EQ(f_key_find(m, "кот ", 81, 0, 1), 0);
  EXPECT_EQ(m.assist.items, QStringList{"kept"});
  EXPECT_TRUE(m.assist.shown);
  for (const BinaryFile& slot : m.slot) EXPECT_FALSE(slot.is_open());
}

// A compound table: key texts in a heap and 14-byte entries (id, key address, record address,
// form number), searched in collect mode.
TEST(KeyRange, CollectModeGathersTheFormNumbersOfEqualKeys) {
  testing_support::ByteFiles files;
  MainState m;
  QByteArray heap;
  std::vector<int> address;
  QByteArray codes;
  for (const QString& text : {QString("во"), QString("вз"), QString("вз"), QString("вза")}) {
    address.push_back(static_cast<int>(heap.size()));
    ASSERT_TRUE(f_text_encode(text, 8, codes));
    heap += static_cast<char>(text.size()) + codes;
  }
  QByteArray index("\xAA\xBB", 2);  // the table sits at a base offset
  testing_support::be(index, 4, 4);
  const int order[] = {1, 2, 3, 0};  // вз, вз, вза, во
  for (int i = 0; i < 4; ++i) {
    const int n = order[i];
    testing_support::be(index, 100 + n, 4);
    testing_support::be(index, address[n], 4);
    testing_support::be(index, 5000 + 10 * i, 4);
    testing_support::be(index, 7 + i, 2);
  }
  BinaryFile h, x;
  ASSERT_TRUE(h.open(files.write("h", heap), "rb"));
  ASSERT_TRUE(x.open(files.write("x", index), "rb"));
  ASSERT_TRUE(f_text_encode("вз", 8, codes));
  EXPECT_EQ(f_key_range(m, h, 0, x, 2, 14, codes, 1, 1, 0, 2), 5000);
  EXPECT_EQ(m.scratch, (std::vector<int>{7, 8, 0}));
  ASSERT_TRUE(f_text_encode("ж", 8, codes));
  EXPECT_EQ(f_key_range(m, h, 0, x, 2, 14, codes, 1, 1, 0, 2), 0);
}

// A key-order index whose count promises more entries than its file holds, up to the largest
// count (where the probe's lo + hi would leave int): nothing is found, nothing listed.
TEST(KeyRange, AnIndexCountThatDoesNotFitTheFileFindsNothing) {
  testing_support::ByteFiles files;
  MainState m;
  QByteArray codes;
  ASSERT_TRUE(f_text_encode("ко", 8, codes));
  const QByteArray heap = static_cast<char>(2) + codes;
  BinaryFile h;
  ASSERT_TRUE(h.open(files.write("h", heap), "rb"));
  for (const long long count : {2LL, 0x7FFFFFFFLL}) {
    QByteArray index;
    testing_support::be(index, count, 4);
    testing_support::be(testing_support::be(index, 1, 4), 0, 4);
    BinaryFile x;
    ASSERT_TRUE(x.open(files.write("x", index), "rb"));
    m.assist.items = {"old"};
    EXPECT_EQ(f_key_seek(m, h, 0, x, x, 0, codes, 1, 0), 0) << count;
    EXPECT_EQ(f_key_range(m, h, 0, x, 0, 8, codes, 1, 1, 0, 0), 0) << count;
    EXPECT_EQ(f_key_range(m, h, 0, x, 0, 8, codes, 1, 1, 0, 1), 0) << count;
    EXPECT_TRUE(m.assist.items.isEmpty());
  }
}

// The headwords' own key-order index (member 17 of the sub-table directory), as mkdict writes
// it: the look-ahead "Only Headwords" lists the word texts of headwords and nothing else.
TEST(HeadwordKeys, OnlyHeadwordsListsTheWordTextsOfHeadwords) {
  const char* const headwords = R"(
[texts d8]
1 кот
2 кота
3 кошка
4 кофе
5 дом
[texts d7]
10 ко
11 кот
[headwords]
100 1
101 3
102 5
103 3
)";
  // The same texts without headwords: no member 17, and the search must not read the ending
  // index that stands at byte 0 of d7_2 in its place.
  const char* const no_headwords = R"(
[texts d8]
1 кот
3 кошка
[texts d7]
10 ко
11 кот
)";
  const struct {
    const char* source;
    QStringList items;
  } cases[] = {{headwords, {"кот", "кошка"}}, {no_headwords, {}}};
  for (const auto& c : cases) {
    testing_support::TempInstall install(QString::fromUtf8(c.source));
    ASSERT_TRUE(install.ok()) << install.log().toStdString();
    MainState m;
    m.install_folder = install.folder() + "/";
    m.user_entry_base = kUserEntryBase;
    m.user_phrase_base = kUserPhraseBase;
    s_file_paths_build(m);
    s_slots_open(m);
    EXPECT_EQ(f_key_find(m, "ко", 83, 0, 1), static_cast<int>(c.items.size()));
    EXPECT_EQ(m.assist.items, c.items);
    EXPECT_EQ(m.assist.shown, !c.items.isEmpty());
    EXPECT_EQ(f_key_find(m, "к", 83, 0, 0), static_cast<int>(c.items.size()));
  }
}

// A compound, prefix or Japanese ending search over a sub-table the directory does not name finds
// nothing and leaves an empty form list.
TEST(HeadwordKeys, ASubTableOfOffsetZeroIsAbsent) {
  testing_support::TempInstall install(QStringLiteral("[texts d7]\n10 ко\n11 кот\n"));
  ASSERT_TRUE(install.ok()) << install.log().toStdString();
  MainState m;
  m.install_folder = install.folder() + "/";
  s_file_paths_build(m);
  s_slots_open(m);
  ASSERT_EQ(f_key_find(m, "кот", 7, 0, 0), 11);  // the ending family itself, from byte 0
  m.scratch = {5, 0};
  EXPECT_EQ(f_key_find(m, "кот", 710, 0, 0), 0);
  EXPECT_EQ(m.scratch, std::vector<int>{0});
  EXPECT_EQ(f_key_find(m, "кот", 720, 0, 0), 0);
  EXPECT_EQ(f_key_find(m, "кот", 810, 0, 0), 0);
  EXPECT_EQ(f_key_find(m, "ね", 67, 0, 0), 0);
}

}  // namespace
}  // namespace data
