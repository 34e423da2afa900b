// Word lists of a user dictionary: file names, loading and saving, sorting.
#include "userdic/word_lists.h"

#include "common/app_test.h"
#include "platform/core/text_file.h"
#include "platform/widgets.h"

namespace {

using testing_support::AppTest;
using testing_support::f_bytes;
using testing_support::f_fixture_text;
using testing_support::f_items;

class WordListsTest : public AppTest {
 protected:
  TfMain& f_open() { return f_start(f_fixture_text("userdic/fixtures/catalogue.txt")); }
  void s_lists(TfMain& f, const QStringList& lines, const QStringList& keys) {
    f.lb_user_word->clear();
    f.lb_user_word_ndx->clear();
    f.lb_user_word->addItems(lines);
    f.lb_user_word_ndx->addItems(keys);
  }
};

TEST_F(WordListsTest, FileNamesCarryTheNumberInThreeDigits) {
  TfMain& f = f_open();
  const QString folder = install->data_folder();
  for (const auto& [number, words, keys] :
       {std::tuple{7, "uwl007.mp3", "uwn007.mp3"}, {123, "uwl123.mp3", "uwn123.mp3"}}) {
    f.user_dic_no = number;
    EXPECT_EQ(f_uwl_name(f, 0), folder + words);
    EXPECT_EQ(f_uwl_name(f, 1), folder + keys);
  }
}

TEST_F(WordListsTest, SaveAndLoadRoundTripAndCodePageFallback) {
  TfMain& f = f_open();
  f.user_dic_no = 7;
  s_word_list_load(f);  // no files yet
  EXPECT_EQ(f.lb_user_word->count(), 0);
  s_lists(f, {"дом / 家 [いえ]"}, {"000000100001"});
  s_word_list_save(f);
  EXPECT_EQ(f_bytes(f_uwl_name(f, 1)), QByteArray("\xEF\xBB\xBF"
                                                  "000000100001\r\n"));
  s_lists(f, {}, {});
  s_word_list_load(f);
  EXPECT_EQ(f_items(*f.lb_user_word), QStringList({"дом / 家 [いえ]"}));
  EXPECT_EQ(f_items(*f.lb_user_word_ndx), QStringList({"000000100001"}));

  ASSERT_TRUE(platform::write_lines(f_uwl_name(f, 0), {"家 / 家 [いえ]"}, platform::TextEncoding::CodePage));
  ASSERT_TRUE(platform::write_lines(f_uwl_name(f, 1), {"000000100002"}, platform::TextEncoding::CodePage));
  s_word_list_load(f);
  EXPECT_EQ(f_items(*f.lb_user_word), QStringList({"家 / 家 [いえ]"}));
  EXPECT_EQ(f_items(*f.lb_user_word_ndx), QStringList({"000000100002"}));
}

TEST_F(WordListsTest, SortByRussianFoldsCaseAndYoThenOrdersByKey) {
  TfMain& f = f_open();
  s_lists(f, {"ёлка / 木 [き]", "Елка / 木 [き]", "арбуз / 西瓜 [すいか]", "Ёлка / 木 [き]"},
          {"016777219001", "016777218001", "016777220001", "016777217001"});
  s_word_sort(f, 1);
  EXPECT_EQ(f_items(*f.lb_user_word),
            QStringList({"арбуз / 西瓜 [すいか]", "Ёлка / 木 [き]", "Елка / 木 [き]", "ёлка / 木 [き]"}));
  EXPECT_EQ(f_items(*f.lb_user_word_ndx),
            QStringList({"016777220001", "016777217001", "016777218001", "016777219001"}));
}

TEST_F(WordListsTest, SortByReadingPutsEmptyReadingsFirstAndKeepsEqualPairs) {
  TfMain& f = f_open();
  s_lists(f, {"б / イ [い]", "а / ア []", "в / イ [い]", "в / イ [い]"},
          {"000000000002", "000000000009", "000000000001", "000000000001"});
  s_word_sort(f, 2);
  EXPECT_EQ(f_items(*f.lb_user_word),
            QStringList({"а / ア []", "в / イ [い]", "в / イ [い]", "б / イ [い]"}));
  EXPECT_EQ(f_items(*f.lb_user_word_ndx),
            QStringList({"000000000009", "000000000001", "000000000001", "000000000002"}));

  for (const QStringList& lines : {QStringList{}, QStringList{"x / y [z]"}}) {
    s_lists(f, lines, lines.isEmpty() ? QStringList{} : QStringList{"000000000001"});
    s_word_sort(f, 1);
    EXPECT_EQ(f_items(*f.lb_user_word), lines);
  }
}

// Pairs whose sort texts are equal are ordered by the whole glued text: sort text, a blank, the
// first marker, the word key, the second marker, the display line. So a reading that ends in a
// blank comes before the same reading without it (a blank is less than the marker's ">"), equal
// readings follow their word keys, and equal keys their display lines; pairs equal in all of it
// keep their order. A sort that compared the sort text and the key as two fields would put "い "
// behind "い"; one that left ties as it found them would not order by key and line.
TEST_F(WordListsTest, TiesOfTheSortTextAreOrderedByTheGluedText) {
  TfMain& f = f_open();
  const QStringList lines = {"д / 井 [い]", "б / 胃 [い ]", "а / 医 [い]",
                             "г / 伊 [い]", "в / 医 [い]",  "а / 医 [い]"};
  const QStringList keys = {"000000000005", "000000000009", "000000000007",
                            "000000000003", "000000000007", "000000000007"};
  s_lists(f, lines, keys);
  s_word_sort(f, 2);
  EXPECT_EQ(f_items(*f.lb_user_word), QStringList({"б / 胃 [い ]", "г / 伊 [い]", "д / 井 [い]",
                                                   "а / 医 [い]", "а / 医 [い]", "в / 医 [い]"}));
  EXPECT_EQ(f_items(*f.lb_user_word_ndx), QStringList({"000000000009", "000000000003", "000000000005",
                                                       "000000000007", "000000000007", "000000000007"}));

  // By Russian: "Дом" and "дом" have one sort text; the smaller key first, whatever the case.
  s_lists(f, {"дом / 家 [いえ]", "Дом / 家 [いえ]", "дом / 家 [いえ]"},
          {"000000000002", "000000000001", "000000000001"});
  s_word_sort(f, 1);
  EXPECT_EQ(f_items(*f.lb_user_word), QStringList({"Дом / 家 [いえ]", "дом / 家 [いえ]", "дом / 家 [いえ]"}));
  EXPECT_EQ(f_items(*f.lb_user_word_ndx), QStringList({"000000000001", "000000000001", "000000000002"}));
}

}  // namespace
