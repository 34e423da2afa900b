// Nothing a copy does while it runs lets go of its installation's lock: Qt's file dialogs, type
// lookups and folder models open and close every file of a folder they show, the lock file
// among them, and a later start is still told the running copy.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "mainwin/program_process.h"
#include "mainwin/single_copy_support.h"
#include "platform/dialogs_qt.h"
#include "platform/instance_call.h"
#include "platform/instance_lock.h"

namespace {

using testing_support::f_answered;
using testing_support::f_lock_holders;
using testing_support::Program;
using testing_support::ProgramInstall;

// Rejects the file dialog that opens next, once it has shown the folder a while: Qt looks into
// its files from a thread of its own meanwhile.
void s_file_dialog_close_soon() {
  auto* timer = new QTimer;
  auto* shown_for = new int(0);
  QObject::connect(timer, &QTimer::timeout, [timer, shown_for] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || ++*shown_for < 20) return;
    dialog->reject();
    timer->deleteLater();
    delete shown_for;
  });
  timer->start(100);
}

// Takes events for `ms`.
void s_events_for(int ms) {
  for (QDeadlineTimer deadline(ms); !deadline.hasExpired();) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// This test program is the running copy: it holds the installation's lock and answers calls, as
// nelvo does, and shows the installation folder the ways nelvo's windows may. A start made then is
// told the copy and ends; it never runs beside it.
TEST(SingleCopyDialogs, NoFileDialogOrLookOfTheFolderLetsASecondCopyRun) {
  struct Case {
    const char* what;
    std::function<void(const QString& folder)> show;
  };
  platform::QtDialogs dialogs;
  const Case cases[] = {
      {"the open dialog (Load of the tutor's User's tab, the import)",
       [&dialogs](const QString& folder) {
         s_file_dialog_close_soon();
         dialogs.open_file("Load", folder, "Text (*.txt)|*.txt");
       }},
      {"the save dialog (Save of the tutor's User's tab, the export)",
       [&dialogs](const QString& folder) {
         s_file_dialog_close_soon();
         dialogs.save_file("Save", folder + "/list.txt", "Text (*.txt)|*.txt");
       }},
      {"a type lookup of each file",
       [](const QString& folder) {
         const QMimeDatabase types;
         for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
           types.mimeTypeForFile(it.next(), QMimeDatabase::MatchContent);
       }},
      {"a folder model",
       [](const QString& folder) {
         QFileSystemModel model;
         bool loaded = false;
         QObject::connect(&model, &QFileSystemModel::directoryLoaded, [&loaded] { loaded = true; });
         model.setRootPath(folder);
         for (QDeadlineTimer deadline(30000); !loaded && !deadline.hasExpired();)
           QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
         s_events_for(1000);
       }},
  };
  for (const Case& c : cases) {
    ProgramInstall inst;
    ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
    QWidget window;
    window.show();
    platform::InstanceLock lock(inst.folder());
    ASSERT_EQ(lock.state(), platform::InstanceLock::State::Held) << c.what;
    platform::InstanceServer server(lock.listeners());
    server.set_window(&window);
    c.show(inst.folder());
    s_events_for(500);
    Program start(inst.f_environment(), {});
    // Calls are answered meanwhile.
    while (start.running() && !f_lock_holders(inst.folder()).contains(start.pid()))
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const bool ran = start.running();
    start.process().waitForFinished(0);
    EXPECT_FALSE(ran) << c.what;
    EXPECT_EQ(start.process().exitCode(), 0) << c.what;
    EXPECT_EQ(start.f_errors(), f_answered(inst)) << c.what;
    EXPECT_EQ(f_lock_holders(inst.folder()), QList<qint64>{QCoreApplication::applicationPid()}) << c.what;
  }
}

}  // namespace
