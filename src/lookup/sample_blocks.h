// The dictionary page's block of one word of the sample page: one sub-block per headword the
// word can be a form of, with its forms, its headword line, description and translations.
#pragma once

#include <QString>
#include <vector>

#include "lookup/sample_forms.h"
#include "lookup/text_tokens.h"

class TfMain;

// What the blocks of one page share.
struct SamplePageState {
  std::vector<int> anchors;  // headwords with a full headword line, in anchor order ("m" + place)
  std::vector<std::pair<int, bool>> related_words;  // headword ids of the text, with their seed flag
  int last_i_gen = 0;                               // i_gen of the headword record read last for this page
};

// Adds the headword to the related-phrase word list (each id once; a later seed flag sticks).
void s_related_word_add(SamplePageState& page, int mid, bool seed);

// The sub-blocks of token `t`, labelled `label` + "-" + the headword's number in the block.
QString f_word_block(TfMain& f, const RuToken& t, const std::vector<SampleForm>& forms, const QString& label,
                     SamplePageState& page);

// Text from the user or the files, made safe to stand in a page: "&", "<", ">" and quotes.
QString f_page_esc(const QString& text);
