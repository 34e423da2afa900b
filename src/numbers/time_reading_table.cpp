/*
 * Six hour values, each with the kana put before じ in place of the number's reading.
 */
#include "numbers/time_reading_table.h"

const std::array<HourKana, 6> THourKanaTable = {{
    {4, u"よ"},
    {7, u"ひち"},
    {9, u"く"},
    {14, u"じゅうよ"},
    {17, u"じゅうひち"},
    {19, u"じゅうく"},
}};
