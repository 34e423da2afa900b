// The phrase search of the Russian lookup: the stored phrases whose first words are the typed
// tokens (by word form, then by headword), or, failing that, that hold all of them anywhere.
#pragma once

#include <vector>

#include "lookup/text_tokens.h"

class TfMain;

// The candidate phrase ids of the first `count` tokens, in the order of the last token's hits
// and once per counting hit (repeats possible); empty when no pass finds one. Three passes,
// each run only when the one before found nothing: word forms at their places (user phrases
// first while the user-dictionary switch is on), headwords at their places, headwords at any
// place. Leaves each token's headwords (of its word form, ascending) in RuToken::headwords.
std::vector<int> f_phrase_search(TfMain& f, std::vector<RuToken>& tokens, int count);

// The headwords of which the word text `text_id` is a stored form, ascending, each once.
std::vector<int> f_form_headwords(TfMain& f, int text_id);
