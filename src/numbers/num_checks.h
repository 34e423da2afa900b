// The checks on digit texts that every number reader uses. Only the ASCII digits count.
#pragma once

#include <QString>

// True when every character is a digit; the empty text passes.
bool f_num_digits(const QString& text);

// True when the integer text (one leading "+" or "-" allowed when more follows) and the fraction
// text are digits and at least one of them is not empty: "-5" and "" with "5" pass; "-", "+"
// and "" with "" fail.
bool f_num_check(const QString& integer, const QString& fraction);

// The value of a digit text (leading zeros allowed) when it lies in [low, high]; -1 when it lies
// outside (a value too large for 32 bits counts as outside), -2 for the empty text, -3 when a
// character is not a digit.
int f_num_range(const QString& text, int low, int high);
