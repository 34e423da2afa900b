/*
 * Turns the program's "description|patterns" filter text into Qt's ";;"-joined filter, picks the
 * extension a save dialog adds, and chooses where a dialog starts. f_file_dialog_filter walks the
 * pairs, cleaning each description with f_bare_description and each pattern list with
 * f_qt_patterns; f_file_dialog_named takes its extension from f_file_dialog_suffix.
 */
#include "platform/file_dialog_args.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace platform {

namespace {

// "Text File (*.txt)" → "Text File": the description without a pattern list at its end.
QString f_bare_description(const QString& description) {
  const QString text = description.trimmed();
  if (!text.endsWith(QLatin1Char(')'))) return text;
  const qsizetype open = text.lastIndexOf(QLatin1Char('('));
  // A closing bracket whose group holds no '*', as in "Notes (old)", stays part of the
  // description.
  if (open < 0 || !text.mid(open).contains(QLatin1Char('*'))) return text;
  return text.left(open).trimmed();
}

QString f_qt_patterns(const QString& patterns) {
  QStringList out;
  for (const QString& p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString pattern = p.trimmed();
    // SkipEmptyParts still keeps blank pieces such as " ", which are empty only once trimmed.
    if (pattern.isEmpty()) continue;
    out << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
  }
  return out.join(QLatin1Char(' '));
}

}  // namespace

QString f_file_dialog_filter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList entries;
  // A lone description at the end has no patterns and is skipped: "A|*.a|B" gives only "A (*.a)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString patterns = f_qt_patterns(parts[i + 1]);
    if (patterns.isEmpty()) continue;
    QString description = f_bare_description(parts[i]);
    // "|*.txt" becomes "*.txt (*.txt)".
    if (description.isEmpty()) description = patterns;
    entries << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return entries.join(QStringLiteral(";;"));
}

QString f_file_dialog_suffix(const QString& filter) {
  // "Text|*.txt;*.text|All|*.*" gives "*.txt".
  const QString first = filter.section(QLatin1Char('|'), 1, 1).section(QLatin1Char(';'), 0, 0).trimmed();
  if (!first.startsWith(QLatin1String("*."))) return QString();
  const QString suffix = first.mid(2);
  static const QRegularExpression kWild(QStringLiteral("[*?\\[]"));
  // "*.t?t" matches several extensions, so it gives none.
  return suffix.contains(kWild) ? QString() : suffix;
}

QString f_file_dialog_named(const QString& path, const QString& filter) {
  const QString suffix = f_file_dialog_suffix(filter);
  const QString name = QFileInfo(path).fileName();
  // A name with a dot anywhere, ".profile" included, or a path ending in "/" stays as given.
  if (suffix.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('.'))) return path;
  return path + QLatin1Char('.') + suffix;
}

QString f_file_dialog_start(const QString& given, const QString& last_folder, const QString& home) {
  if (QDir::isAbsolutePath(given)) return given;
  const QString base = last_folder.isEmpty() ? home : last_folder;
  // Given "a.txt", no last folder and home "/home/u", this gives "/home/u/a.txt".
  return given.isEmpty() ? base : QDir(base).filePath(given);
}

}  // namespace platform
