// The 14-digit time stamp that dates user dictionaries, and its display form.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace data {

// Where the current local time comes from; tests inject a fixed one.
using Clock = std::function<QDateTime()>;

// yyyyMMddhhmmss of the clock's local date and time (the system clock when none is given).
QString f_time_stamp(const Clock& clock = {});

// "yyyy/MM/dd hh:mm:ss" of a 14-digit stamp.
QString f_stamp_disp(const QString& stamp);

}  // namespace data
