// Version texts: one digit, ".", two digits, ".", three digits, as "2.09.051". A stored text may
// hold the letter "i" after its second group ("2.09i.051"); it carries no part of the number.
#pragma once

#include <QByteArray>
#include <optional>

// `text` without the blanks and control characters at either end.
QByteArray f_version_trim(const QByteArray& text);

// The characters of `text` other than "." and "i" (lower case only), in order.
QByteArray f_version_digits(const QByteArray& text);

// `digits` read as a whole decimal number of 32 bits with an optional sign; nothing when it is
// not one (empty, another character, out of range).
std::optional<qint32> f_version_number(const QByteArray& digits);
