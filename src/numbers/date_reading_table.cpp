/*
 * Holds the kana exceptions that f_month_kana and f_day_kana look up: three months, days 1 to 10
 * by index, and five later days with a bracketed spoken form.
 */
#include "numbers/date_reading_table.h"

const std::array<MonthKana, 3> TMonthKanaTable = {{{4, u"し"}, {7, u"ひち"}, {9, u"く"}}};

// Index 0 is empty; f_day_kana indexes this table with any day below 11.
const std::array<const char16_t*, 11> TDayKanaTable = {u"",       u"ついたち", u"ふつか", u"みっか",
                                                       u"よっか", u"いつか",   u"むいか", u"なのか",
                                                       u"ようか", u"ここのか", u"とうか"};

const std::array<DayKanaNote, 5> TDayKanaNoteTable = {{
    {14, u"にち(じゅうよっか)"},
    {15, u"にち(じゅういつか)"},
    {20, u"にち(はつか)"},
    {24, u"にち(にじゅうよっか)"},
    {25, u"にち(にじゅういつか)"},
}};
