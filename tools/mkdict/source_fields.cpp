/*
 * Field readers shared by every section: blank splitting, bounded unsigned numbers and tutor item
 * lines.
 */
#include "mkdict/source_fields.h"

#include <QRegularExpression>

namespace mkdict {

QStringList f_fields(const QString& text) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return text.split(blanks, Qt::SkipEmptyParts);
}

std::optional<int> f_field_number(const QString& field, int width) {
  bool ok = false;
  const qlonglong value =
      field.startsWith(QLatin1String("0x")) ? field.mid(2).toLongLong(&ok, 16) : field.toLongLong(&ok, 10);
  // toLongLong accepts a leading '+', so it is refused here. A negative hex value such as "-0x1"
  // fails the decimal parse.
  if (!ok || value < 0 || field.startsWith(QLatin1Char('+'))) return std::nullopt;
  // Width 1 allows up to 255, width 2 up to 65535, and width 4 or more up to 2147483647.
  const qlonglong limit = width >= 4 ? 0x7FFFFFFFLL : (1LL << (8 * width)) - 1;
  if (value > limit) return std::nullopt;
  return static_cast<int>(value);
}

QString f_item_line(const QString& text) {
  // "*word" becomes "* word"; any other line keeps its text after two blanks.
  if (text.startsWith(QLatin1Char('*'))) return QStringLiteral("* ") + text.mid(1).trimmed();
  return QStringLiteral("  ") + text;
}

}  // namespace mkdict
