/*
 * Formats catalogue attribute lines with the program's own formatter, and derives a fixed identity
 * from a dictionary number.
 */
#include "mkdict/catalogue_line.h"

namespace mkdict {

QString f_attribute_line(const CatalogueEntry& e) {
  return data::f_dic_attr_line(e.number, e.lock, e.stamp, e.identity, e.words, e.owner);
}

QString f_default_identity(int number) {
  // The number is zero-padded to kIdentityLength - 6 digits, so that together with the six-letter
  // prefix it fills the identity length.
  return QStringLiteral("MKDICT") +
         QStringLiteral("%1").arg(number, kIdentityLength - 6, 10, QLatin1Char('0'));
}

}  // namespace mkdict
