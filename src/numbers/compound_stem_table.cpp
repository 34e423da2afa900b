/*
 * Fills the two stem tables that f_compound_reading picks from: one indexed by the last digit of
 * 10 to 19 and one by a unit digit, each stem with its stress number for f_ru_html.
 */
#include "numbers/compound_stem_table.h"

const std::array<CompoundStem, 10> TCompoundTeenStemTable = {{
    {u"десяти", 6},
    {u"одиннадцати", 3},
    {u"двенадцати", 5},
    {u"тринадцати", 5},
    {u"четырнадцати", 4},
    {u"пятнадцати", 5},
    {u"шестнадцати", 6},
    {u"семнадцати", 5},
    {u"восемнадцати", 7},
    {u"девятнадцати", 7},
}};

// Index 0 holds an empty stem, which f_compound_reading takes as "no numeral"; the values 103 and
// 106 follow the header's rule for stress numbers above 100.
const std::array<CompoundStem, 10> TCompoundUnitStemTable = {{
    {u"", 0},
    {u"одно", 4},
    {u"двух", 3},
    {u"трех", 103},
    {u"четырех", 106},
    {u"пяти", 4},
    {u"шести", 5},
    {u"семи", 4},
    {u"восьми", 6},
    {u"девяти", 6},
}};
