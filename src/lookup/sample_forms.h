// The word forms of the sample page: for every word of the text, which headwords it can be a
// form of and which inflected forms it can be. Stored forms come from the word-form tables, the
// others from the word analysis. A form that needs a governing preposition is kept only after
// that preposition; a form whose accusative depends on animacy also yields the accusative.
#pragma once

#include <vector>

#include "lookup/text_tokens.h"

class TfMain;

struct SampleForm {
  int mid = 0;  // headword id
  int hen = 0;  // inflected-form number
};

// Affix analyses propose at most this many forms of a word.
inline constexpr int kAffixFormLimit = 40;

// Analyses the first `text_count` tokens (an unknown token with hyphen parts through its parts;
// punctuation and other tokens are skipped) and returns the form entries of all of them. Each
// analysed token gets its kind, base text, first form entry and form count; a stored form found
// by the analysis also gets its word-text id. The list grows as needed.
std::vector<SampleForm> f_sample_forms(TfMain& f, std::vector<RuToken>& tokens, int text_count);

// The tokens of the text in page order: each token, or an unknown token's hyphen parts in its
// place. Each item is (token index, part index or -1).
std::vector<std::pair<int, int>> f_page_order(const std::vector<RuToken>& tokens, int text_count);
