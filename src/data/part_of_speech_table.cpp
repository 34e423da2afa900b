/*
 * Holds the fixed part-of-speech data that part_of_speech.cpp searches: the Russian code list with
 * its rows, and the Japanese position list with its labelled codes. A c_hin byte finds a code by
 * its position in kRuHinCodeList, and that code then finds its row by text, so the list and the
 * table must hold the same codes.
 */
#include "data/part_of_speech.h"

namespace data {

// Each code is two characters and one blank, so code k (0-based) starts at character 3k + 1. For
// example, "11" is c_hin 1, "12" is 4, "31" is 70 and "Y5" is 157.
const char kRuHinCodeList[] =
    "11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1J 21 22 23 26 2A 2B 2C 2D 31 32 33 34 41 42 43 44 45 50 51 "
    "52 53 54 55 56 61 62 71 81 91 92 A1 A2 C1 Y1 Y2 Y3 Y4 Y5";

// Row i must hold the code found at 3i + 1 of the list, because f_hin_index turns a row number
// back into c_hin that way; reordering either one breaks that. The verb codes 31 to 34 carry form
// number 256. Row "34" is spelled with "/", and f_hin_index maps the middle-dot spelling onto it.
const std::array<RuHinRow, 53> TRuHinTable = {{
    {"11", "男性名詞", "male noun", 9},
    {"12", "女性名詞", "female noun", 9},
    {"13", "中性名詞", "neutral noun", 9},
    {"14", "複数名詞", "plural noun", 17},
    {"15", "集合名詞", "collective noun", 9},
    {"16", "男性名詞(単数)", "male noun (single)", 9},
    {"17", "女性名詞(単数)", "female noun (single)", 9},
    {"18", "中性名詞(単数)", "neutral noun (single)", 9},
    {"19", "男・女名詞", "male/female noun", 9},
    {"1A", "人称代名詞", "pronoun", 73},
    {"1B", "再帰代名詞", "reflexive pronoun", 10},
    {"1C", "疑問代名詞", "interrogative pronoun", 9},
    {"1D", "不定代名詞", "indefinite pronoun", 9},
    {"1E", "否定代名詞", "negative pronoun", 9},
    {"1J", "関係代名詞", "relative pronoun", 9},
    {"21", "形容詞", "adjective", 33},
    {"22", "関係形容詞", "relative adjective", 33},
    {"23", "物主形容詞", "adjective", 33},
    {"26", "順序数詞", "ordinal", 33},
    {"2A", "物主代名詞", "pronoun", 33},
    {"2B", "指示代名詞", "demonstrative pronoun", 33},
    {"2C", "定代名詞", "universal pronoun", 33},
    {"2D", "代名詞", "pronoun", 33},
    {"31", "動詞", "verb", 256},
    {"32", "不完了体動詞", "imperfective verb", 256},
    {"33", "完了体動詞", "perfective verb", 256},
    {"34", "完/不完了体動詞", "imperfective/perfective verb", 256},
    {"41", "個数詞", "numeral", 9},
    {"42", "集合数詞", "collective numeral", 17},
    {"43", "分数詞", "fraction numeral", 9},
    {"44", "帯分数詞", "mixed fracrion numeral", 9},
    {"45", "不定個数詞", "numeral", 9},
    {"50", "副詞", "adverb", 1},
    {"51", "疑問副詞", "interrogative adverb", 1},
    {"52", "否定副詞", "negative adverb", 1},
    {"53", "関係副詞", "relative adverb", 1},
    {"54", "不定副詞", "indefinite adverb", 1},
    {"55", "指定副詞", "adverb", 1},
    {"56", "定副詞", "definite adverb", 1},
    {"61", "前置詞", "preposition", 2},
    {"62", "前置詞句", "preposition phrase", 2},
    {"71", "接続詞", "conjunction", 3},
    {"81", "間投詞", "interjection", 4},
    {"91", "小詞", "particle", 5},
    {"92", "挿入語", "parenthesis", 0},
    {"A1", "助詞", "particle", 6},
    {"A2", "否定助詞", "nagative particle", 0},
    {"C1", "述語", "predicative", 7},
    {"Y1", "平叙文", "declarative sentence", 0},
    {"Y2", "疑問文", "interrogative sentence", 0},
    {"Y3", "感嘆文", "exclamatory sentence", 0},
    {"Y4", "従属文", "subordinate sentence", 0},
    {"Y5", "命令文", "imperative sentence", 0},
}};

// Position n holds the code at character 3n - 2.
const char kJpHinPositionList[] = "00 11 12 21 22 23 24 31 00 00 00 00 00 00 51 61 31 81 91 A1 B1";

// 61, 81 and A1 keep their Japanese label in the English column.
const std::array<JpHinRow, 13> TJpHinTable = {{
    {"11", "名詞", "noun"},
    {"12", "代名詞", "pronoun"},
    {"21", "イ形容詞", "i-adjective"},
    {"22", "ナ形容詞", "na-adjective"},
    {"23", "動詞連用形+完了助動詞「た」", "verb+da"},
    {"24", "名詞+「の」+「ある」", "noun+no+aru"},
    {"31", "動詞", "verb"},
    {"51", "副詞", "adverb"},
    {"61", "判定詞", "判定詞"},
    {"81", "連体詞", "連体詞"},
    {"91", "接続詞", "conjunction"},
    {"A1", "感動詞", "感動詞"},
    {"B1", "指示詞", "directive"},
}};

}  // namespace data
