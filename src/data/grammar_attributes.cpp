/*
 * Looks up grammar attribute letters and subject field labels in fixed tables by linear search,
 * falling back to a fixed value when nothing matches.
 */
#include "data/grammar_attributes.h"

#include "data/text_helpers.h"

namespace data {

// Takes one character of the alphabet at position c_live through f_copy0.
QString f_attr_letter(int c_live) { return f_copy0(QString::fromLatin1(kAttrAlphabet), c_live, 1); }

QString f_attr_name(const QString& letter) {
  for (const LiveRow& row : TLiveTable)
    if (letter == QString(QLatin1Char(row.letter))) return QString::fromUtf8(row.label);
  return QStringLiteral("N.A.");
}

int f_cate_no(const QString& label) {
  for (std::size_t i = 0; i < TCateTable.size(); ++i)
    if (label == QString::fromUtf8(TCateTable[i])) return static_cast<int>(i) + 1;
  return 0;
}

QString f_cate_name(int n) {
  // Out-of-range numbers are rejected before indexing the table.
  if (n < 1 || n > static_cast<int>(TCateTable.size())) return QString();
  return QString::fromUtf8(TCateTable[n - 1]);
}

}  // namespace data
