// The lists of the last word analysis. They are growable: a word with more candidates than a
// fixed list would hold keeps them all, and no list is written past its end. The form list of
// the analysis is MainState::scratch, which the compound key searches also fill.
#pragma once

#include <QString>
#include <vector>

struct WordAnalysisLists {
  std::vector<int> candidates;  // entry ids (a compound: its record address)
  std::vector<int> base_words;  // word ids of rebuilt dictionary forms, forms in base_forms
  std::vector<int> base_forms;
  std::vector<int> estimates;  // entry ids collected by the ending analysis, forms in estimate_forms
  std::vector<int> estimate_forms;
  int word_id = 0;  // the analysed word as a stored word text, 0 when it is none
  QString text;     // display text of the affix split
};
