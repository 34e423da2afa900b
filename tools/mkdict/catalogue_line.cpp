#include "mkdict/catalogue_line.h"

namespace mkdict {

namespace {

QString f_right_aligned(const QString& text, int width) { return QString(width, QLatin1Char(' ')) + text; }

}  // namespace

QString f_attribute_line(const CatalogueEntry& e) {
  const QString words = QString::number(e.words);
  return f_right_aligned(QString::number(e.number), 3).right(3) + e.lock + e.stamp + e.identity +
         QString::number(words.size()) + words +
         f_right_aligned(QString::number(e.owner.size()), 2).right(2) + e.owner;
}

QString f_default_identity(int number) {
  return QStringLiteral("MKDICT") +
         QStringLiteral("%1").arg(number, kIdentityLength - 6, 10, QLatin1Char('0'));
}

}  // namespace mkdict
