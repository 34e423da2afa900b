// The real file dialogs, answered by a timer: what they show and where they start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/dialogs_qt.h"

namespace {

struct Seen {
  std::string folder;
  std::string filters;  // joined by ";;"
};

// Runs `show`, which opens one file dialog; the dialog is looked at, then answered with `answer`
// (a path) or cancelled when it is empty.
Seen f_seen(const std::function<void()>& show, const QString& answer) {
  Seen seen;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    poll.stop();
    seen.folder = box->directory().absolutePath().toStdString();
    seen.filters = box->nameFilters().join(";;").toStdString();
    if (answer.isEmpty()) {
      box->reject();
    } else {
      box->selectFile(answer);
      static_cast<QDialog*>(box)->accept();
    }
  });
  poll.start(20);
  show();
  return seen;
}

TEST(QtFileDialogs, ShowTheFiltersInQtsFormAndStartWhereTheLastFileWasChosen) {
  QTemporaryDir chosen_folder;
  ASSERT_TRUE(chosen_folder.isValid());
  platform::QtDialogs dialogs;
  const QString vud = QStringLiteral("Brenvik User Dictionary File (*.vud)|*.vud");

  // Nothing chosen yet: the home folder.
  QString chosen;
  Seen seen = f_seen([&] { chosen = dialogs.save_file(QString(), "mine.vud", vud); },
                     chosen_folder.filePath("mine.vud"));
  EXPECT_EQ(seen.folder, QDir::homePath().toStdString());
  EXPECT_EQ(seen.filters, "Brenvik User Dictionary File (*.vud)");
  EXPECT_EQ(chosen.toStdString(), chosen_folder.filePath("mine.vud").toStdString());

  // Then the folder of the file chosen last, for open and save dialogs alike.
  seen = f_seen([&] { chosen = dialogs.open_file(QString(), QString(), vud + "|Text File (*.txt)|*.txt"); },
                QString());
  EXPECT_EQ(seen.folder, QDir(chosen_folder.path()).absolutePath().toStdString());
  EXPECT_EQ(seen.filters, "Brenvik User Dictionary File (*.vud);;Text File (*.txt)");
  EXPECT_TRUE(chosen.isEmpty());

  // A folder the caller names wins.
  seen = f_seen([&] { dialogs.open_file(QString(), QDir::tempPath() + "/", vud); }, QString());
  EXPECT_EQ(seen.folder, QDir(QDir::tempPath()).absolutePath().toStdString());
}

}  // namespace
