/*
 * Strips the folder's closing "/" characters and the name's leading ones, then joins them with one
 * "/". A folder of "/" strips to empty and gives "/name".
 */
#include "platform/core/paths.h"

namespace platform {

QString f_path_join(const QString& folder, const QString& name) {
  if (folder.isEmpty()) return name;
  qsizetype end = folder.size();
  while (end > 0 && folder.at(end - 1) == u'/') --end;
  qsizetype start = 0;
  while (start < name.size() && name.at(start) == u'/') ++start;
  return folder.left(end) + u'/' + name.mid(start);
}

}  // namespace platform
