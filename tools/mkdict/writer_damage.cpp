/*
 * Cuts listed output files to a given length and deletes omitted ones, acting on files already
 * written.
 */
#include <QFile>

#include "mkdict/writers.h"

namespace mkdict {

bool s_apply_damage(const Source& source, OutputFolder& out) {
  for (const Truncation& cut : source.truncations) {
    QFile file(out.f_path(cut.name));
    // Only shortening is allowed. A missing file reports size 0, so any positive cut of it fails
    // here.
    if (file.size() < cut.length)
      return out.s_fail_at(cut.line, QStringLiteral("%1 has only %2 bytes, cannot cut it to %3")
                                         .arg(cut.name)
                                         .arg(file.size())
                                         .arg(cut.length));
    if (!file.resize(cut.length)) return out.s_fail(QStringLiteral("cannot cut ") + file.fileName());
  }
  for (const QString& name : source.omitted)
    if (QFile::exists(out.f_path(name)) && !QFile::remove(out.f_path(name)))
      return out.s_fail(QStringLiteral("cannot remove ") + out.f_path(name));
  return true;
}

}  // namespace mkdict
