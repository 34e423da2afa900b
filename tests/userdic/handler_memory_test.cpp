// Memory running out anywhere in a handler that a click runs (the checks before an operation, the
// operation, the export, the refresh after it): one failed allocation, swept over the handler from
// the first allocation on until the handler completes. Each time the memory message shows once,
// the program goes on (the handler returns, its progress window closed, the user-dictionary switch
// lowered) and no file changed, or the change the handler saved before is kept and said to be.
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

#include "common/alloc_fault.h"
#include "user_dic_fixture.h"
#include "mainwin/program_run.h"
#include "userdic/dic_windows.h"
#include "userdic/handler_guard.h"
#include "userdic/user_operation.h"

namespace {

using testing_support::f_items;
using testing_support::UserDicTest;

const QString kMemory = QStringLiteral("Memory ran out: the operation could not be completed. ");
const QString kLeft = QStringLiteral("The user dictionaries are left as they were before this operation.");
const QString kNotChanged = QStringLiteral("The user dictionaries were not changed.");
const QString kKept = QStringLiteral("The change saved before it is kept in the user dictionaries.");

class HandlerMemoryTest : public UserDicTest {
 protected:
  void TearDown() override {
    testing_support::f_alloc_fault_disarm();
    UserDicTest::TearDown();
  }

  TfMain& f_ready() {
    TfMain& f = f_open();
    s_two_dictionaries(f);
    for (QPushButton* b : {f.b_word_reg, f.b_word_save, f.b_word_del, f.b_dic_del}) b->setEnabled(true);
    return f;
  }

  // As f_differ, but the catalogue's attribute lines may differ in their update stamp, the time of
  // the run: in length they may not.
  static QStringList f_differ_but_stamp(const QMap<QString, QByteArray>& a, QMap<QString, QByteArray> b) {
    const QString attributes = "dc_1rrr.mp3";
    if (a.contains(attributes) && b.contains(attributes) && a[attributes].size() == b[attributes].size())
      b[attributes] = a[attributes];
    return f_differ(a, b);
  }

  // Runs `click` after `prepare` (the form, the answers) once whole, then with the nth allocation
  // failing for n = 1, 2, ... until a run completes. `done` is the message of a complete run, if it
  // has one; `written`, a file it writes outside the data folder.
  void s_sweep(TfMain& f, const std::function<void()>& prepare, const std::function<void()>& click,
               const QString& done, const QString& written = {}) {
    const auto before = f_snapshot();
    const QStringList words = f_items(*f.lb_user_word);
    const QStringList catalogue = f_items(*f.lb_dic_num);
    const int row = f.lb_dic_name->currentRow();
    const int user_switch = f.st.user_dic_switch;
    prepare();
    click();
    const auto done_files = f_snapshot();
    ASSERT_FALSE(f_differ(before, done_files).isEmpty() && !QFile::exists(written));
    if (!written.isEmpty()) QFile::remove(written);
    s_restore(f, before, row);
    bool completed = false;
    for (long n = 1; !completed; ++n) {
      const std::string at = "allocation " + std::to_string(n);
      boxes.shown.clear();
      boxes.script.clear();
      prepare();
      testing_support::s_alloc_fault_arm(n);
      click();
      testing_support::f_alloc_fault_disarm();
      completed = !testing_support::f_alloc_fault_hit();
      const QStringList messages = boxes.messages();
      auto now = f_snapshot();
      // What a rewrite stopped by memory running out leaves beside its file, marked for the next
      // start to remove, is no user file.
      for (const QString& name : now.keys())
        if (name.contains(".nelvo-rewrite-")) now.remove(name);
      EXPECT_FALSE(f_progress->isVisible()) << at;
      EXPECT_EQ(f.st.user_dic_switch, user_switch) << at;
      EXPECT_TRUE(boxes.unexpected.isEmpty()) << at << ": " << boxes.unexpected.join("|").toStdString();
      boxes.unexpected.clear();
      if (completed) {
        EXPECT_EQ(f_differ_but_stamp(done_files, now), QStringList()) << at;
        if (!done.isEmpty()) {
          EXPECT_EQ(messages, QStringList({done})) << at;
        }
      } else if (f_differ(before, now).isEmpty() && !QFile::exists(written)) {
        ASSERT_EQ(messages.size(), 1) << at << ": " << messages.join("|").toStdString();
        EXPECT_TRUE(messages[0] == kMemory + kLeft || messages[0] == kMemory + kNotChanged)
            << at << ": " << messages[0].toStdString();
        EXPECT_EQ(f_items(*f.lb_user_word), words) << at;
        EXPECT_EQ(f_items(*f.lb_dic_num), catalogue) << at;
      } else {
        // Memory ran out after the change was kept: the message says so, or, where only the
        // operation's own remembering of the tables ran out, the run is as a complete one.
        EXPECT_EQ(f_differ_but_stamp(done_files, now), QStringList()) << at;
        const QStringList complete = done.isEmpty() ? QStringList() : QStringList({done});
        const bool told_kept = !messages.isEmpty() && messages.last() == kMemory + kKept &&
                               messages.filter(kMemory).size() == 1;
        EXPECT_TRUE(messages == complete || told_kept) << at << ": " << messages.join("|").toStdString();
      }
      ASSERT_FALSE(HasFailure()) << "stopped at " << at;
      if (!written.isEmpty()) QFile::remove(written);
      s_restore(f, before, row);
    }
    EXPECT_EQ(f_problems(f), QStringList());
  }
};

TEST_F(HandlerMemoryTest, ARegistration) {
  TfMain& f = f_ready();
  s_sweep(
      f, [&] { s_form(f, "собака", 2, "犬", "いぬ"); }, [&] { f.b_word_reg->click(); },
      "Registration has completed.");
}

TEST_F(HandlerMemoryTest, AnOverwrite) {
  TfMain& f = f_ready();
  s_sweep(
      f,
      [&] {
        s_load(f, 0);
        f.e_new_word_jp->setText("ネコ");
        f.e_new_word_yomi->setText("ねこ");
      },
      [&] { f.b_word_save->click(); }, "Registration has completed.");
}

TEST_F(HandlerMemoryTest, APairsDeletion) {
  TfMain& f = f_ready();
  s_sweep(
      f,
      [&] {
        f.lb_user_word->set_item_index(1);
        boxes.expect_question(platform::kAnswerYes);
      },
      [&] { f.b_word_del->click(); }, {});
}

TEST_F(HandlerMemoryTest, ADictionarysDeletion) {
  TfMain& f = f_ready();
  s_sweep(
      f, [&] { boxes.expect_question(platform::kAnswerYes); }, [&] { f.b_dic_del->click(); }, {});
}

TEST_F(HandlerMemoryTest, TheExchangeFileExport) {
  TfMain& f = f_ready();
  QTemporaryDir out;
  const QString exported = out.filePath("first.vud");
  s_sweep(
      f,
      [&] {
        f_export->l_dic_name->setText(f.lb_dic_name->item(0)->text());
        f_export->l_dic_num->setText(f.lb_dic_num->item(0)->text());
        boxes.expect_question(platform::kAnswerYes);
        boxes.expect_save_file(exported);
        boxes.expect_question(platform::kAnswerYes);  // editable by others
      },
      [&] { f_export->b_file->click(); }, "Export has completed.", exported);
}

// An operation that memory running out leaves between its runner and its completion fails as one
// that ran out inside its runner: every file back, one message, none from the guard.
TEST_F(HandlerMemoryTest, AnOperationLeftOutsideItsRunnerFailsAsInsideIt) {
  TfMain& f = f_ready();
  const auto before = f_snapshot();
  const QString name = f.lb_dic_name->item(0)->text();
  boxes.shown.clear();
  EXPECT_FALSE(f_handler_guarded(f, [&] {
    UserFileOperation op(f);
    ASSERT_TRUE(op.ok());
    ASSERT_TRUE(op.f_run([&] {
      f.lb_dic_name->item(0)->setText("Renamed");
      return s_dic_list_save(f);
    }));
    throw std::bad_alloc();
  }));
  EXPECT_EQ(boxes.messages(), QStringList({kMemory + kLeft}));
  EXPECT_EQ(f_differ(before, f_snapshot()), QStringList());
  EXPECT_EQ(f.lb_dic_name->item(0)->text(), name);
}

// What no handler's guard caught, the program's event delivery does: told once, and the loop goes on.
TEST_F(HandlerMemoryTest, TheEventDeliveryCatchesWhatNoGuardCaught) {
  TfMain& f = f_ready();
  boxes.shown.clear();
  const auto throwing = [](void*) -> bool { throw std::bad_alloc(); };
  EXPECT_FALSE(f_event_delivered(&f, throwing, nullptr));
  EXPECT_EQ(boxes.messages(), QStringList({kMemory + kNotChanged}));
  EXPECT_FALSE(f_event_delivered(nullptr, throwing, nullptr));
  EXPECT_TRUE(f_event_delivered(&f, [](void*) { return true; }, nullptr));
  EXPECT_EQ(boxes.messages().size(), 1);
  EXPECT_FALSE(f_event_delivered(&f, [](void*) -> bool { throw std::length_error("too long"); }, nullptr));
  EXPECT_EQ(boxes.messages().last(), "too long");
}

}  // namespace
