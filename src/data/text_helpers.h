// Small text helpers shared by the whole program. Positions and lengths count UTF-16 units,
// 1-based.
#pragma once

#include <QString>
#include <QStringList>

#include "data/main_state.h"

namespace data {

// Plain 1-based position of the first `sub` in `text`; 0 when absent or `sub` is empty.
int f_pos0(const QString& text, const QString& sub);
// f_pos0, shifted by one while the string position mode (rbAndroid) is set: p >= 0 becomes p + 1.
int f_pos(const MainState& m, const QString& text, const QString& sub);

// At most `count` units from the 1-based `start` (below 1 counts as 1); empty when `start` is
// past the end or count < 1.
QString f_copy0(const QString& text, int start, int count);
// f_copy0 with `start` lowered by one while the string position mode is set.
QString f_copy(const MainState& m, const QString& text, int start, int count);

// The text with its first ten CR LF pairs removed.
QString f_del_crlf(const QString& text);

// The text with its first parenthesised part removed; an unclosed "(" drops the rest.
QString f_del_paren(const QString& text);

// The lowest user-dictionary number not used by the first n lines of the catalogue's number list
// (number in the first three characters, blank-padded); n + 1 when 1 .. n are all used.
int f_new_dic_no(const QStringList& dic_numbers, int n);

// Puts ё (Ё for a capital Е) at position stress_value - 100 when the value is above 100.
QString f_yo_restore(const QString& text, int stress_value);

// Every small ё becomes е; the capital stays.
QString f_yo_fold(const QString& text);

}  // namespace data
