// Runs a system program a test fixture needs (mkfs, mount, chattr) and tells whether it ended well.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing_support {

// Whether `program` with `arguments` ended with status 0 within a minute; `output` gets what it
// wrote, both streams, for the reason a fixture gives when it cannot be made.
inline bool f_program_ran(const QString& program, const QStringList& arguments, QString* output) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, arguments);
  const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  *output = QString::fromLocal8Bit(p.readAll()).trimmed();
  return ok;
}

}  // namespace testing_support
