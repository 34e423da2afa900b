// The sample page: the word-by-word translation of a Russian text that is no stored phrase.
// The text page "samp0.htm" repeats the text with a link on every word that has a block; the
// dictionary page "samp1.htm" holds the blocks, then the stored phrases made only of words of
// the text. Both are shown side by side through the frame page "sample.htm".
#pragma once

#include <vector>

#include "lookup/sample_forms.h"
#include "lookup/text_tokens.h"

class TfMain;

// Builds both pages from the first `text_count` tokens (their hyphen parts behind them) and their
// form entries, keeps the text page in the sample page buffer, saves both, shows the frame page
// in WebBrowser1 and makes ts_browser the current page. Typed text is HTML-escaped; a token "|"
// becomes a line break. The current entry's part-of-speech text is left as it was.
void s_sample_page(TfMain& f, const std::vector<RuToken>& tokens, int text_count,
                   const std::vector<SampleForm>& forms);

// The link of a word on the text page, numbered while bNumDisp reads "ON".
QString f_sample_link(const QString& label, const QString& shown, bool numbered);
