/*
 * Builds an installation folder for tests by writing the given text to a source file in the
 * temporary folder and running the mkdict program named by NELVO_MKDICT on it. The free functions
 * point the per-user INI settings of the tests at an installation folder, or clear them.
 */
#include "common/temp_install.h"

#include <QFile>
#include <QProcess>
#include <QSettings>

namespace testing_support {

TempInstall::TempInstall(const QString& source_text) {
  const QString source = dir_.path() + "/source.txt";
  QFile f(source);
  // If the source file cannot be written, mkdict is never run, ok_ stays false and log_ names the
  // path.
  if (!f.open(QIODevice::WriteOnly)) {
    log_ = "cannot write " + source;
    return;
  }
  f.write(source_text.toUtf8());
  f.close();
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(NELVO_MKDICT, {source, folder()});
  p.waitForFinished(60000);
  log_ = QString::fromUtf8(p.readAll());
  // Only a normal exit with code 0 counts: a crash or a nonzero code leaves ok() false, with
  // mkdict's merged output in log().
  ok_ = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}


void set_install_dir(const QString& folder) {
  QSettings s(QSettings::IniFormat, QSettings::UserScope, "Orvandelle", "Brenvik");
  if (folder.isEmpty())
    s.remove("2.0/INSTALLDIR");
  else
    s.setValue("2.0/INSTALLDIR", folder);
  // Writes the change to storage at once, so a QSettings object opened later by the code under
  // test reads it.
  s.sync();
}

void clear_settings() {
  QSettings s(QSettings::IniFormat, QSettings::UserScope, "Orvandelle", "Brenvik");
  s.clear();
  s.sync();
}

}  // namespace testing_support
