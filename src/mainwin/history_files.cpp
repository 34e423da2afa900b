/*
 * Loads and saves a list widget's entries as a line file. Both paths go through one read helper,
 * which reports the file's state along with its decoded lines. Saving reads the file first and
 * skips the write when it already holds the same items.
 */
#include "mainwin/history_files.h"

#include <QListWidget>

#include "platform/core/text_file.h"

namespace {

struct HistoryRead {
  // Starts as Missing; the lines are filled only for a Read state.
  platform::FileRead state = platform::FileRead::Missing;
  QStringList lines;  // empty unless Read
};

HistoryRead f_history_read(const QString& path) {
  const platform::FileBytes file = platform::read_bytes(path);
  if (file.state != platform::FileRead::Read) return {file.state, {}};
  return {file.state, platform::decode_readable_lines(file.bytes, true)};
}

}  // namespace

void s_history_load(QListWidget& list, const QString& path) {
  const HistoryRead read = f_history_read(path);
  if (read.state != platform::FileRead::Read) return;
  // The list is cleared only after a successful read.
  list.clear();
  list.addItems(read.lines);
}

bool f_history_save(const QListWidget& list, const QString& path) {
  QStringList lines;
  lines.reserve(list.count());
  for (int i = 0; i < list.count(); ++i) lines << list.item(i)->text();
  const HistoryRead on_disk = f_history_read(path);
  // A failed read blocks the write; a missing file goes on to be written anew.
  if (on_disk.state == platform::FileRead::Failed) return false;
  if (on_disk.state == platform::FileRead::Read && on_disk.lines == lines) return true;
  return platform::write_lines(path, lines, platform::TextEncoding::Utf8);
}
