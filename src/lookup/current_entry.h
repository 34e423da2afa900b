// The current entry: what the entry page shown last leaves behind for the word-forms window,
// the number reader and the tutor. The Russian page writes the Russian fields and the Japanese
// page the Japanese ones; each keeps the other's.
#pragma once

#include <QString>

struct CurrentEntry {
  unsigned char jp_entry_flag = 0;  // 1: the page shows a Japanese word
  int mid = 0;                      // headword id; 0 for a phrase, -2 for an explained word
  int capital_mask = 0;             // bit i: letter i + 1 is a capital
  int pattern = 0;                  // s_pt_h, the inflection pattern
  int keimei_ptn = 0;
  int mid_gen = 0;      // related word, behind b_tan_gen
  int mid_partner = 0;  // the entry of the upper partner row, behind b_impf_word
  QString text;         // headword text (a Japanese page: the list text)
  int jp_class = 0;     // s_pt_jp
  int jp_class2 = 0;    // s_pt_jp2
  unsigned char jp_stem_h = 0;
  unsigned char jp_stem_f = 0;
};
