/*
 * Holds the kanji and kana of the ten digits, of the places and groups of four, and of the two
 * signs, each row a pair of UTF-16 literals.
 */
#include "numbers/num_yomi_table.h"

const std::array<KanjiKana, 10> TYomiDigitTable = {{
    {u"零", u"れい"},
    {u"一", u"いち"},
    {u"二", u"に"},
    {u"三", u"さん"},
    {u"四", u"よん"},
    {u"五", u"ご"},
    {u"六", u"ろく"},
    {u"七", u"なな"},
    {u"八", u"はち"},
    {u"九", u"きゅう"},
}};

// Row 0 is empty in both columns, so the units place and the units group add no text.
const std::array<KanjiKana, 4> TYomiPlaceTable = {{
    {u"", u""},
    {u"十", u"じゅう"},
    {u"百", u"ひゃく"},
    {u"千", u"せん"},
}};

const std::array<KanjiKana, 4> TYomiGroupTable = {{
    {u"", u""},
    {u"万", u"まん"},
    {u"億", u"おく"},
    {u"兆", u"ちょう"},
}};

const std::array<YomiSign, 2> TYomiSignTable = {{
    {u'+', u"プラス", u"ぷらす"},
    {u'-', u"マイナス", u"まいなす"},
}};
