#include "data/time_stamp.h"

namespace data {

QString f_time_stamp(const Clock& clock) {
  const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
  // Formatted from the date itself, not from the locale's date text, whose field order varies.
  return now.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString f_stamp_disp(const QString& stamp) {
  return stamp.mid(0, 4) + u'/' + stamp.mid(4, 2) + u'/' + stamp.mid(6, 2) + u' ' + stamp.mid(8, 2) + u':' +
         stamp.mid(10, 2) + u':' + stamp.mid(12, 2);
}

}  // namespace data
