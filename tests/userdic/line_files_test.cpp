// The paired line files of the user dictionaries (catalogue dc_0/dc_1, word lists uwl/uwn) when
// they are damaged, unreadable or out of step: what is kept, what is reported, what is not saved.
#include "userdic/line_files.h"

#include <QDir>
#include <QFileInfo>

#include "common/app_test.h"
#include "platform/core/file_hooks.h"
#include "platform/widgets.h"
#include "userdic/dic_catalogue.h"
#include "userdic/word_lists.h"

namespace {

using testing_support::AppTest;
using testing_support::f_bytes;
using testing_support::f_fixture_text;
using testing_support::f_items;
using testing_support::s_put;

const QByteArray kBom("\xEF\xBB\xBF");
const QString kBad(QChar(0xFFFD));

enum class Pair { Catalogue, WordList };

const char* f_name(Pair pair) { return pair == Pair::Catalogue ? "catalogue" : "word list"; }

// Both pairs are driven the same way: files put in place, read as the program reads them (the
// catalogue at start-up, a word list when its page is shown), saved from the lists in memory.
class LineFilesTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    s_install(f_fixture_text("userdic/fixtures/catalogue.txt"));
    s_restart();
    for (int which : {0, 1}) catalogue[which] = f_bytes(f_path(Pair::Catalogue, which));
  }
  // Whatever is at the paths of a pair goes: file, folder or link.
  void s_clear(Pair pair) {
    for (int which : {0, 1}) {
      QFile::remove(f_path(pair, which));
      QDir(f_path(pair, which)).removeRecursively();
    }
  }
  void s_catalogue_restore() {
    s_clear(Pair::Catalogue);
    s_put_files(Pair::Catalogue, catalogue[0], catalogue[1]);
  }
  void s_restart() {
    windows.reset();
    f = &f_start();
    f->user_dic_no = 7;
  }
  QString f_path(Pair pair, int which) const {
    if (pair == Pair::WordList) return f_uwl_name(*f, which);
    return which == 0 ? f->catalogue_name_path : f->catalogue_attr_path;
  }
  void s_put_files(Pair pair, const QByteArray& first, const QByteArray& second) {
    ASSERT_TRUE(s_put(f_path(pair, 0), first));
    ASSERT_TRUE(s_put(f_path(pair, 1), second));
  }
  void s_load(Pair pair) {
    if (pair == Pair::Catalogue)
      s_restart();
    else
      s_word_list_load(*f);
  }
  QStringList f_lists(Pair pair, int which) const {
    if (pair == Pair::WordList) return f_items(which == 0 ? *f->lb_user_word : *f->lb_user_word_ndx);
    return f_items(which == 0 ? *f->lb_dic_name : *f->lb_dic_num);
  }
  bool f_save(Pair pair) { return pair == Pair::Catalogue ? s_dic_list_save(*f) : s_word_list_save(*f); }
  bool f_changeable(Pair pair) {
    return pair == Pair::Catalogue ? f_dic_list_changeable(*f) : f_word_list_changeable(*f);
  }

  TfMain* f = nullptr;
  QByteArray catalogue[2];
};

TEST_F(LineFilesTest, AnInvalidByteSpoilsOnlyItsLineAndTheRestIsSavedBack) {
  for (const Pair pair : {Pair::Catalogue, Pair::WordList}) {
    SCOPED_TRACE(f_name(pair));
    s_put_files(pair,
                kBom +
                    "first\r\nse\xC3"
                    "cond\r\nthird\r\n",
                kBom + "1\r\n2\r\n3\xFF\r\n");
    s_load(pair);
    EXPECT_EQ(f_lists(pair, 0), QStringList({"first", "se" + kBad + "cond", "third"}));
    EXPECT_EQ(f_lists(pair, 1), QStringList({"1", "2", "3" + kBad}));
    EXPECT_TRUE(boxes.messages().isEmpty()) << boxes.messages().join("|").toStdString();
    ASSERT_TRUE(f_save(pair));
    EXPECT_EQ(f_bytes(f_path(pair, 0)), kBom + QString("first\r\nse" + kBad + "cond\r\nthird\r\n").toUtf8());
    EXPECT_EQ(f_bytes(f_path(pair, 1)), kBom + QString("1\r\n2\r\n3" + kBad + "\r\n").toUtf8());
    if (pair == Pair::Catalogue) s_catalogue_restore();
  }
}

// A pair that cannot be read whole, or whose files disagree, is reported once and never saved
// over in that run, however often the program would save it.
TEST_F(LineFilesTest, AnUnreadableOrUnevenPairIsReportedOnceAndNotSavedOver) {
  const QByteArray three = kBom + "a\r\nb\r\nc\r\n";
  const QByteArray two = kBom + "1\r\n2\r\n";
  struct Case {
    const char* what;
    int broken;                 // the file put out of reach: 0, 1, or -1 for none
    QString shown;              // besides the path
    QStringList first, second;  // the lists after loading
  } cases[] = {
      {"first file is a folder", 0, "", {}, {}},
      {"second file is a dangling link", 1, "", {}, {}},
      {"three lines against two", -1, "(3 / 2)", {"a", "b", "c"}, {"1", "2"}},
  };
  for (const Pair pair : {Pair::Catalogue, Pair::WordList}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(f_name(pair)) + ": " + c.what);
      s_clear(pair);
      s_put_files(pair, three, two);
      if (c.broken == 0) {
        ASSERT_TRUE(QFile::remove(f_path(pair, 0)));
        ASSERT_TRUE(QDir().mkdir(f_path(pair, 0)));
      } else if (c.broken == 1) {
        ASSERT_TRUE(QFile::remove(f_path(pair, 1)));
        ASSERT_TRUE(QFile::link(f_path(pair, 1) + ".gone", f_path(pair, 1)));
      }
      if (pair == Pair::WordList) s_restart();  // a new run: nothing blocked yet
      boxes.shown.clear();
      boxes.allow_messages = true;
      s_load(pair);
      ASSERT_EQ(boxes.messages().size(), 1);
      EXPECT_TRUE(boxes.messages()[0].contains(c.shown)) << boxes.messages()[0].toStdString();
      EXPECT_TRUE(boxes.messages()[0].contains(f_path(pair, c.broken == 1 ? 1 : 0)));
      EXPECT_EQ(f_lists(pair, 0), c.first);
      EXPECT_EQ(f_lists(pair, 1), c.second);

      (pair == Pair::Catalogue ? f->lb_dic_name : f->lb_user_word)->addItem("new");
      EXPECT_FALSE(f_save(pair));
      if (pair == Pair::WordList) s_word_list_load(*f);
      EXPECT_FALSE(f_save(pair));
      EXPECT_EQ(boxes.messages().size(), 1) << boxes.messages().join("|").toStdString();
      if (c.broken != 0) {
        EXPECT_EQ(f_bytes(f_path(pair, 0)), three);
      }
      if (c.broken != 1) {
        EXPECT_EQ(f_bytes(f_path(pair, 1)), two);
      } else {
        EXPECT_TRUE(QFileInfo(f_path(pair, 1)).isSymLink());
      }

      // Operations that would change what the pair describes are refused up front, with a message.
      EXPECT_FALSE(f_changeable(pair));
      EXPECT_EQ(boxes.messages().size(), 2);
      boxes.allow_messages = false;
      if (pair == Pair::Catalogue) s_catalogue_restore();
    }
  }
}

// Whichever write, flush or rename of a save fails, both old files stay as they were (a file that
// did not exist stays absent), the failure is reported and nothing is left beside them.
TEST_F(LineFilesTest, AFailedStepOfASaveLeavesBothOldFiles) {
  struct Case {
    const char* what;
    bool old_files;
  } cases[] = {{"over old files", true}, {"new files", false}};
  for (const Pair pair : {Pair::Catalogue, Pair::WordList}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(f_name(pair)) + ", " + c.what);
      if (pair == Pair::Catalogue && !c.old_files) continue;  // the catalogue always exists here
      const QByteArray first = kBom + "a\r\nb\r\n";
      const QByteArray second = kBom + "1\r\n2\r\n";
      const auto s_old = [&] {
        s_clear(pair);
        if (c.old_files) s_put_files(pair, first, second);
      };
      s_old();
      s_load(pair);
      (pair == Pair::Catalogue ? f->lb_dic_name : f->lb_user_word)->addItem("c");
      (pair == Pair::Catalogue ? f->lb_dic_num : f->lb_user_word_ndx)->addItem("3");
      const QStringList files_before = QDir(install->data_folder()).entryList(QDir::Files | QDir::Dirs);

      platform::s_fault_arm(0);
      ASSERT_TRUE(f_save(pair));
      const int steps = platform::f_fault_steps();
      platform::s_fault_disarm();
      EXPECT_GE(steps, 6) << "a write, a flush and a rename for each file";
      for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE(n);
        s_old();
        boxes.shown.clear();
        boxes.allow_messages = true;
        platform::s_fault_arm(n);
        EXPECT_FALSE(f_save(pair));
        platform::s_fault_disarm();
        boxes.allow_messages = false;
        EXPECT_EQ(boxes.messages().size(), 1);
        if (c.old_files) {
          EXPECT_EQ(f_bytes(f_path(pair, 0)), first);
          EXPECT_EQ(f_bytes(f_path(pair, 1)), second);
        } else {
          EXPECT_FALSE(QFileInfo::exists(f_path(pair, 0)));
          EXPECT_FALSE(QFileInfo::exists(f_path(pair, 1)));
        }
        EXPECT_EQ(QDir(install->data_folder()).entryList(QDir::Files | QDir::Dirs), files_before);
      }
      if (pair == Pair::Catalogue) s_catalogue_restore();
    }
  }
}

TEST_F(LineFilesTest, MissingWordListsReadAsEmptyAndAreCreatedOnSave) {
  f->user_dic_no = 9;
  s_word_list_load(*f);
  EXPECT_EQ(f->lb_user_word->count(), 0);
  EXPECT_TRUE(f_word_list_changeable(*f));
  f->lb_user_word->addItem("дом / 家 [いえ]");
  f->lb_user_word_ndx->addItem("000000100001");
  ASSERT_TRUE(s_word_list_save(*f));
  EXPECT_EQ(f_bytes(f_uwl_name(*f, 1)), kBom + "000000100001\r\n");
}

// Kept in memory by a change of the word list and saved at shut-down at the latest.
TEST_F(LineFilesTest, StampAndWordCountOutliveTheRun) {
  f->lb_dic_name->set_item_index(0);
  for (const char* word : {"a", "b", "c"}) f->lb_user_word->addItem(word);
  s_dic_touch(*f, 1);
  const QString touched = f->lb_dic_num->item(0)->text();
  EXPECT_TRUE(touched.endsWith("13 4Taro")) << touched.toStdString();
  f->close();
  s_restart();
  EXPECT_EQ(f->lb_dic_num->item(0)->text(), touched);
}

}  // namespace
