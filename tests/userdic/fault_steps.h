// What a user-file operation must tell when one of its steps fails, derived from what the step
// is. Before a file's first change the journal keeps a copy of it (file_hooks.h notes those
// steps): a failure there leaves the file unchanged, and the change "could not be prepared".
// Every other step writes, flushes or renames a user file, or syncs it as the change is kept:
// that file "cannot be written".
#pragma once

#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <string>

namespace testing_support {

// For a failure's output: "step n of steps (what it is)", from the step's entry of
// platform::f_fault_steps_preparing().
inline std::string f_step_name(int n, int steps, const QString& preparing) {
  const QString what = preparing.isEmpty()
                           ? QStringLiteral("a write, flush, rename or sync of a user file")
                           : QStringLiteral("the journal's copy of ") + QFileInfo(preparing).fileName();
  return "step " + std::to_string(n) + " of " + std::to_string(steps) + " (" + what.toStdString() + ")";
}

// The one message (English) that failing the step must show: the journal's copy names the file
// it was keeping; a user file's own step names a file of `data_folder`.
inline QRegularExpression f_step_told(const QString& preparing, const QString& data_folder) {
  const QString left =
      QStringLiteral(" The user dictionaries are left as they were before this operation\\.$");
  if (!preparing.isEmpty())
    return QRegularExpression(QStringLiteral("^The change could not be prepared: no copy of file ") +
                              QRegularExpression::escape(preparing) +
                              QStringLiteral(" could be kept\\. The file was not changed\\.") + left);
  return QRegularExpression(QStringLiteral("^File ") + QRegularExpression::escape(data_folder) +
                            QStringLiteral("[^/ ]+ cannot be written\\.") + left);
}

}  // namespace testing_support
