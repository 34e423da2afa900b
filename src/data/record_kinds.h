// Record layouts of the dictionary files: byte offset of every field within its record and
// the record width. All integers are unsigned big-endian; text bodies are stored text code.
// Each table is sorted by the fields its comment names. A user twin has its standard file's layout.
#pragma once

namespace data {

// Id indexes of every family (d04_1, d05_1, d681_1, d682_1, d8_1, d7_1, du1_1, du1b_1, du61_1,
// d61_2, d61_3) and the key-order indexes (_2 of the text families): id, address. Sorted by id,
// or for key-order indexes by the text at the address.
struct TIdAddrRec {
  static constexpr int id = 0, address = 4, width = 8;
};

// d03_0 / du03_0: a 4-byte count, then records of varying length reached by address.
struct TTranslationRec {
  static constexpr int i_mid = 0, s_r2j = 4, i_mid_jp = 5, i_dsc = 9, n_category = 13;
  // Behind n_category: n_category category bytes, then len_tan (1), then 2 x len_tan text bytes.
  static constexpr int fixed_part = 14;
};

// d03_1 / du03_1, sorted by (i_mid, s_r2j).
struct TTransNdxRec {
  static constexpr int i_mid = 0, s_r2j = 4, address = 5, width = 9;
};

// d03_2 / du03_2, sorted by i_mid_jp.
struct TTransJpNdxRec {
  static constexpr int i_mid_jp = 0, address = 4, width = 8;
};

// d04_0 / du04_0 text heap record: language byte, 2-byte character count, two-byte characters.
struct TDscRec {
  static constexpr int lang = 0, count = 1, text = 3;
};

// d05_0, d682_0, d7_0, d8_0 (one-byte characters) and d681_0 (two-byte characters).
struct TTextRec {
  static constexpr int count = 0, text = 1;
};

// d1_0 / du1_0, sorted by i_mid.
struct THeadwordRec {
  static constexpr int i_mid = 0, i_gen = 4, c_hin = 8, s_pt = 9, s_pt_h = 11, s_rik = 13, s_rik2 = 14,
                       i_hyj = 15, c_live = 19, keimei_ptn = 20, i_mid_impf = 21, i_mid_pf = 25,
                       i_mid_gen = 29, i_abbrev = 33, i_dsc = 37, i_voice = 41, i_yomi = 45, width = 49;
};

// d1_2 / du1_2, sorted by i_gen; a user record goes behind existing ones of equal i_gen.
struct TGenNdxRec {
  static constexpr int i_gen = 0, i_mid = 4, address = 8, width = 12;
};

// d1_6 and d61_6 (no operation reads them).
struct TAlphOrderRec {
  static constexpr int id = 0, alph_order = 4, address = 8, width = 12;
};

// d1b_0 / du1b_0, sorted by i_mid_m.
struct TPhraseRec {
  static constexpr int i_mid_m = 0, c_hin = 4, hyphen = 5, n_main = 6, i_abbrev = 7, i_dsc = 11, n_tan = 15,
                       i_yomi = 16, i_voice = 20, width = 24;
};

// i_tan 1 to 9 of a phrase word: the character at that place of this string.
inline constexpr char kPunctuationWords[] = ".!?4,:;8-";

// d1c_0 / du1c_0, sorted by (i_mid_m, n_ser). i_tan 1 to 9 stands for a punctuation word.
struct TPhraseWordRec {
  static constexpr int i_mid_m = 0, n_ser = 4, i_tan = 5, i_mid = 9, i_hyj = 13, s_hen = 17, s_rik = 19,
                       s_rik2 = 20, width = 21;
};

// du1c_1, sorted by (i_mid_m, n_ser).
struct TPhraseWordNdxRec {
  static constexpr int i_mid_m = 0, n_ser = 4, address = 5, width = 9;
};

// d1c_2 (key i_mid) and d1c_3 / du1c_3 (key i_tan), sorted by the key; user records go behind.
struct TPhraseNdxRec {
  static constexpr int key = 0, i_mid_m = 4, n_ser = 8, address = 9, width = 13;
};

// d2_0, sorted by (i_mid, s_hen).
struct TFormRec {
  static constexpr int i_mid = 0, s_hen = 4, i_tan = 6, s_rik = 10, s_rik2 = 11, s_pre = 12, i_voice = 14,
                       width = 18;
};

// d2_2, sorted by i_tan.
struct TFormNdxRec {
  static constexpr int i_tan = 0, i_mid = 4, s_hen = 8, address = 10, width = 14;
};

// d4c_0, sorted by s_pt_h.
struct TPatternTypeRec {
  static constexpr int s_pt_h = 0, c_hep = 2, width = 4;
};

// d5a_0, sorted by (s_pt_h, s_hen).
struct TEndingRec {
  static constexpr int s_pt_h = 0, s_hen = 2, i_gb = 4, s_pre = 8, width = 10;
};

// d5a_2, sorted by i_gb.
struct TEndingNdxRec {
  static constexpr int i_gb = 0, s_pt_h = 4, s_hen = 6, address = 8, width = 12;
};

// d53_0 records (no search runs over them); the TSectionDir trailer follows the last one.
struct TPrefixRec {
  static constexpr int s_pre = 0, i_tan = 2, i_mid = 6, width = 10;
};

// The sub-table directory behind the records of d53_0: members 1-6, 4 unread bytes,
// members 7-11, 4 unread bytes, members 12-17.
struct TSectionDir {
  static constexpr int first_run = 6, second_run = 5, third_run = 6, gap = 4, size = 76;
};

// d61_0 / du61_0, sorted by i_mid_jp. A user word leaves the last six fields 0.
struct TJpWordRec {
  static constexpr int i_mid_jp = 0, i_tan_h = 4, i_tan_f = 8, c_hin_jp = 12, s_pt_jp = 13, i_voice = 15,
                       s_pt_jp2 = 19, c_stem_h = 21, c_stem_f = 22, width = 23;
};

// Sub-tables of the d7 files (bases from the sub-table offset table).
struct TParadigmRec {  // member 5, sorted by (class, form)
  static constexpr int jp_class = 0, form = 2, ending_id = 4, width = 8;
};
struct TShortKeyRec {  // member 7, sorted by key; address relative to member 1
  static constexpr int key = 0, address = 2, width = 6;
};
struct TTypeHeadRec {  // at member 1 + address in d7_0
  static constexpr int form_count = 0, dictionary_form = 1, size = 3;
};
struct TEndingClassRec {  // member 15, sorted by key; offset relative to member 5
  static constexpr int key = 0, offset = 8, width = 12;
};
struct TCompoundNdxRec {  // members 9 and 10
  static constexpr int i_gb = 0, key_address = 4, record_address = 8, s_hen = 12, width = 14;
};

// Widths of the reference indexes (_8 and _9) of the user groups; records are key fields only.
struct TDicRefRec {
  static constexpr int width_03 = 7, width_04 = 11, width_1 = 7, width_1b = 7, width_1c = 8, width_61 = 11,
                       width_681 = 11, width_682 = 11, width_8 = 12;
};

}  // namespace data
