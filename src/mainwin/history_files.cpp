#include "mainwin/history_files.h"

#include <QListWidget>

#include "platform/core/text_file.h"

void s_history_load(QListWidget& list, const QString& path) {
  const auto lines = platform::read_lines(path, platform::TextEncoding::Utf8);
  if (!lines) return;
  list.clear();
  list.addItems(*lines);
}

bool f_history_save(const QListWidget& list, const QString& path) {
  QStringList lines;
  lines.reserve(list.count());
  for (int i = 0; i < list.count(); ++i) lines << list.item(i)->text();
  return platform::write_lines(path, lines, platform::TextEncoding::Utf8);
}
