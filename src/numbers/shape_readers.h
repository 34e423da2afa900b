// The readers of the number shapes that s_num_read recognises; each gives an HTML reading in
// the mode of s_num_read, or "" when it refuses its parts.
#pragma once

#include <QString>

class TfMain;

// A time of day; `seconds` may be empty. `separator` is ":" or, for a number with two digits
// behind a single point, ".".
QString f_time_read(TfMain& f, const QString& hours, const QString& minutes, const QString& seconds,
                    const QString& separator, int mode);

// A date given as year, month and day digit texts (day empty for the shape year/month).
QString f_date_read(TfMain& f, const QString& year, const QString& month, const QString& day, int mode);

// An integer (one leading sign allowed) or a decimal number.
QString f_num_decimal(TfMain& f, const QString& integer, const QString& fraction, int mode);

// At most three characters, a separator, three more: read as one integer and as a decimal.
QString f_num_comma(TfMain& f, const QString& before, const QString& after, int mode);

// Digits followed by a Russian ending or word (5-й, 5й, 10-летие).
QString f_num_compound(TfMain& f, const QString& digits, const QString& suffix, int mode);
