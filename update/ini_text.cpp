/*
 * Rewrites one key of one INI group line by line, keeping every other line as it was, and appends
 * the key or the whole group when it is missing.
 */
#include "ini_text.h"

#include <QList>

namespace {

// Any line whose trimmed text begins with "[" is a header and ends the group before it.
bool f_is_group_line(const QByteArray& line) { return line.trimmed().startsWith('['); }

bool f_is_key_line(const QByteArray& line, const QByteArray& key) {
  const qsizetype equals = line.indexOf('=');
  // Matches only when "=" is past the first column and the trimmed text before it equals the key,
  // so "=x" and "keyx=1" never match.
  return equals > 0 && line.left(equals).trimmed() == key;
}

}  // namespace

QByteArray f_ini_value_set(const QByteArray& ini, const QByteArray& group, const QByteArray& key,
                           const QByteArray& value) {
  const QByteArray header = "[" + group + "]";
  const QByteArray entry = key + "=" + value;
  QList<QByteArray> lines = ini.split('\n');
  // split() leaves an empty last item for a text that ends with a line end.
  const bool closed = ini.endsWith('\n');
  // An empty text splits into one empty item, which is dropped too, so the result then holds only
  // the new group.
  if (closed || ini.isEmpty()) lines.removeLast();

  bool in_group = false;
  bool set = false;
  qsizetype group_end = -1;  // index after the last line of the group
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QByteArray& line = lines[i];
    if (f_is_group_line(line)) {
      // A header repeated later turns the group back on, so keys under each copy are replaced.
      in_group = line.trimmed() == header;
      if (in_group) group_end = i + 1;
      continue;
    }
    if (!in_group) continue;
    if (f_is_key_line(line, key)) {
      line = entry;
      set = true;
    }
    // Blank lines do not move group_end, so an added entry lands right after the group's last
    // non-blank line, ahead of blank lines before the next header.
    if (!line.trimmed().isEmpty()) group_end = i + 1;
  }
  if (!set && group_end >= 0) {
    lines.insert(group_end, entry);
  } else if (!set) {
    // A blank line separates a new group from the text before it, unless that text already ends
    // blank.
    if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append("");
    lines.append(header);
    lines.append(entry);
  }
  // The result always ends with one line end, even where the input had none.
  return lines.join('\n') + '\n';
}
