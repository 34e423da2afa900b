// Memory running out in any user-file operation, at a growth of what it holds in memory (a user
// file read whole, a write, an insert, the text of a rewrite, the exchange file's bytes): the
// operation fails with the one message that says so, in the interface language, and every file
// of the data folder is byte for byte as it was; past the last growth it completes.
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <set>

#include "platform/core/file_hooks.h"
#include "user_dic_fixture.h"
#include "userdic/dic_catalogue.h"
#include "userdic/dic_windows.h"
#include "userdic/exchange_export.h"
#include "userdic/exchange_import.h"

namespace {

using testing_support::f_items;
using testing_support::UserDicTest;

const QString kEn = QStringLiteral(
    "Memory ran out: the operation could not be completed. The user dictionaries are left as they were "
    "before this operation.");
const QString kJp = QStringLiteral(
    "メモリが不足したため、操作を完了できませんでした。ユーザ辞書はこの操作の前の状態のままです。");

class UserFileMemoryTest : public UserDicTest {
 protected:
  void TearDown() override {
    platform::s_memory_fault_disarm();
    UserDicTest::TearDown();
  }
};

TEST_F(UserFileMemoryTest, EveryOperationThatRunsOutOfMemoryLeavesEveryFileAsItWasAndSaysSo) {
  TfMain& f = f_open();
  s_two_dictionaries(f);
  QTemporaryDir out;
  const QString exchange = out.filePath("first.vud");
  s_exchange_export(f, 1, exchange);
  s_dic_use(f, 1);

  const struct {
    const char* what;
    std::function<void()> run;
    QString done;  // the message of a completed operation, if it has one
  } operations[] = {
      {"a registration",
       [&] {
         s_form(f, "собака", 2, "犬", "いぬ");
         b_word_regClick(f);
       },
       "Registration has completed."},
      {"an overwrite",
       [&] {
         s_load(f, 0);
         f.e_new_word_jp->setText("ネコ");
         f.e_new_word_yomi->setText("ねこ");
         b_word_saveClick(f);
       },
       "Registration has completed."},
      {"a pair's deletion",
       [&] {
         f.lb_user_word->set_item_index(1);
         boxes.expect_question(platform::kAnswerYes);
         b_word_delClick(f);
       },
       {}},
      {"a sorted word list saved as the page changes",
       [&] {
         f.PageControl1->setCurrentWidget(f.ts_word_list);
         b_dic_sort_jClick(f);
         f.PageControl1->setCurrentIndex(0);
         PageControl1Change(f);
       },
       {}},
      {"a dictionary added",
       [&] {
         boxes.expect_question(platform::kAnswerYes);
         boxes.expect_input("Drei");
         b_dic_addClick(f);
       },
       {}},
      {"a dictionary renamed (the catalogue alone)",
       [&] {
         boxes.expect_input("Eins");
         b_dic_editClick(f);
       },
       {}},
      {"a dictionary deleted",
       [&] {
         boxes.expect_question(platform::kAnswerYes);
         b_dic_delClick(f);
       },
       {}},
      {"every dictionary cleared",
       [&] {
         boxes.expect_question(platform::kAnswerYes);
         b_ud_resetClick(f);
       },
       {}},
      {"an import",
       [&] {
         f.rbImportCheck0->setChecked(true);
         boxes.expect_question(platform::kAnswerYes);
         boxes.expect_open_file(exchange);
         boxes.expect_question(platform::kAnswerYes);  // the same dictionary is registered
         f.b_dic_import->click();
       },
       "Import has completed."},
  };
  for (const auto& op : operations) {
    SCOPED_TRACE(op.what);
    const auto before = f_snapshot();
    const QStringList words = f_items(*f.lb_user_word);
    const QStringList catalogue = f_items(*f.lb_dic_num);
    const int row = f.lb_dic_name->currentRow();
    const auto run = [&](int fail_at) {
      boxes.shown.clear();
      platform::s_memory_fault_arm(fail_at);
      op.run();
      const int growths = platform::f_memory_growths();
      platform::s_memory_fault_disarm();
      return growths;
    };
    const int growths = run(0);
    ASSERT_GT(growths, 0);
    ASSERT_FALSE(f_differ(before, f_snapshot()).isEmpty());
    if (!op.done.isEmpty()) {
      ASSERT_TRUE(boxes.messages().contains(op.done)) << boxes.messages().join("|").toStdString();
    }
    s_restore(f, before, row);
    // The first growths, the last and some between: every kind of growth an operation makes
    // comes early in it (the held files' reads, then their writes) and again at its end (the
    // rewrites of the word lists and the catalogue).
    std::set<int> chosen;
    for (const int n : {1, 2, growths / 4, growths / 2, 3 * growths / 4, growths - 1, growths})
      if (n >= 1) chosen.insert(n);
    for (const int n : chosen) {
      const int lang = n % 2;
      f.st.lang_flag = lang;
      run(n);
      f.st.lang_flag = 0;
      const std::string at = "growth " + std::to_string(n) + " of " + std::to_string(growths);
      EXPECT_EQ(boxes.messages(), QStringList({lang == 0 ? kEn : kJp})) << at;
      EXPECT_EQ(f_differ(before, f_snapshot()), QStringList()) << at;
      EXPECT_EQ(f_items(*f.lb_user_word), words) << at;
      EXPECT_EQ(f_items(*f.lb_dic_num), catalogue) << at;
      EXPECT_EQ(f.lb_dic_name->currentRow(), row) << at;
      EXPECT_TRUE(boxes.unexpected.isEmpty()) << at << ": " << boxes.unexpected.join("|").toStdString();
      boxes.unexpected.clear();
      boxes.script.clear();  // an import that failed early asks fewer questions
      ASSERT_FALSE(HasFailure()) << "stopped at " << at;
      s_restore(f, before, row);
    }
    run(growths + 1);
    EXPECT_FALSE(f_differ(before, f_snapshot()).isEmpty());
    if (!op.done.isEmpty()) {
      EXPECT_TRUE(boxes.messages().contains(op.done)) << boxes.messages().join("|").toStdString();
    }
    s_restore(f, before, row);
  }
  EXPECT_EQ(f_problems(f), QStringList());
}

}  // namespace
