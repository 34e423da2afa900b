// The real file dialogs, answered by a timer: what they show, where they start, and the name a
// save dialog gives and asks about.
#include <gtest/gtest.h>

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "common/file_bytes.h"
#include "common/modal_steps.h"
#include "common/qt_print.h"
#include "platform/dialogs_qt.h"

namespace {

using testing_support::f_file_dialog_seen;
using testing_support::FileDialogSeen;

TEST(QtFileDialogs, ShowTheFiltersInQtsFormAndStartWhereTheLastFileWasOpenedOrSaved) {
  QTemporaryDir chosen_folder;
  QTemporaryDir saved_folder;
  ASSERT_TRUE(chosen_folder.isValid() && saved_folder.isValid());
  platform::QtDialogs dialogs;
  const QString vud = QStringLiteral("Brenvik User Dictionary File (*.vud)|*.vud");

  // Nothing chosen yet: the home folder.
  QString chosen;
  FileDialogSeen seen = f_file_dialog_seen([&] { chosen = dialogs.save_file(QString(), "mine.vud", vud); },
                                           chosen_folder.filePath("mine.vud"));
  EXPECT_EQ(seen.folder, QDir::homePath());
  EXPECT_EQ(seen.filters, "Brenvik User Dictionary File (*.vud)");
  EXPECT_EQ(chosen, chosen_folder.filePath("mine.vud"));

  // A folder merely chosen for a Save may be refused there: the next dialog does not start in it.
  seen = f_file_dialog_seen([&] { chosen = dialogs.save_file(QString(), "mine.vud", vud); }, QString());
  EXPECT_EQ(seen.folder, QDir::homePath());
  EXPECT_TRUE(chosen.isEmpty());

  // The folder of the file an open dialog chose, for open and save dialogs alike.
  ASSERT_TRUE(testing_support::s_put(chosen_folder.filePath("mine.vud"), ""));
  seen = f_file_dialog_seen(
      [&] { chosen = dialogs.open_file(QString(), QString(), vud + "|Text File (*.txt)|*.txt"); },
      chosen_folder.filePath("mine.vud"));
  EXPECT_EQ(seen.filters, "Brenvik User Dictionary File (*.vud);;Text File (*.txt)");
  EXPECT_EQ(chosen, chosen_folder.filePath("mine.vud"));
  seen = f_file_dialog_seen([&] { dialogs.save_file(QString(), "mine.vud", vud); }, QString());
  EXPECT_EQ(seen.folder, QDir(chosen_folder.path()).absolutePath());

  // Then the folder a Save wrote.
  dialogs.s_save_written(saved_folder.filePath("written.vud"));
  seen = f_file_dialog_seen([&] { dialogs.open_file(QString(), QString(), vud); }, QString());
  EXPECT_EQ(seen.folder, QDir(saved_folder.path()).absolutePath());
  seen = f_file_dialog_seen([&] { dialogs.save_file(QString(), "mine.vud", vud); }, QString());
  EXPECT_EQ(seen.folder, QDir(saved_folder.path()).absolutePath());

  // A folder the caller names wins.
  seen = f_file_dialog_seen([&] { dialogs.open_file(QString(), QDir::tempPath() + "/", vud); }, QString());
  EXPECT_EQ(seen.folder, QDir(QDir::tempPath()).absolutePath());
}

// A name typed without an extension gets the filter's before the dialog looks whether the file
// exists, so the dialog's own question names the file that would be replaced, and the dialog gives
// that name. No leaves the dialog open; a name with a dot stays as typed.
TEST(QtFileDialogs, ASaveDialogAddsTheFiltersExtensionAndAsksAboutTheNameItGives) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(testing_support::s_put(folder.filePath("Moi.vwl"), "old"));
  platform::QtDialogs dialogs;
  const QString vwl = QStringLiteral("Brenvik User Word List (*.vwl)|*.vwl");
  const QString start = folder.path() + "/";

  const auto typed = [](const QString& name) {
    return [name](QWidget* top) { testing_support::s_file_typed(top, name); };
  };
  QStringList asked;
  const auto answered = [&asked](QMessageBox::StandardButton button) {
    return [&asked, button](QWidget* top) {
      auto* box = qobject_cast<QMessageBox*>(top);
      ASSERT_NE(box, nullptr);
      asked << box->text();
      box->button(button)->click();
    };
  };

  QString given;
  testing_support::s_modal_steps(
      [&] { given = dialogs.save_file(QString(), start, vwl); },
      {typed("Moi"), answered(QMessageBox::No), typed("Moi"), answered(QMessageBox::Yes)});
  EXPECT_EQ(given, folder.filePath("Moi.vwl"));
  ASSERT_EQ(asked.size(), 2);
  for (const QString& question : asked)
    EXPECT_TRUE(question.startsWith("Moi.vwl ")) << question.toStdString();
  EXPECT_EQ(testing_support::f_bytes(folder.filePath("Moi.vwl")), "old");

  // No file of that name: no question.
  const struct {
    const char* typed;
    const char* given;
  } cases[] = {{"Neu", "Neu.vwl"}, {"Neu.", "Neu."}, {"Neu.VWL", "Neu.VWL"}, {"Neu.txt", "Neu.txt"}};
  for (const auto& c : cases) {
    asked.clear();
    testing_support::s_modal_steps([&] { given = dialogs.save_file(QString(), start, vwl); },
                                   {typed(c.typed)});
    EXPECT_EQ(given, folder.filePath(c.given)) << c.typed;
    EXPECT_TRUE(asked.isEmpty());
  }
}

}  // namespace
