// The result lists of the search page and the hit counter. A list's language is its font's
// character set: 128 Japanese entries, anything else Russian; the clicks on the lists choose the
// entry page by it.
#pragma once

class TfMain;

// Empties lbSelect and lbWordSelect and gives lbWordSelect the font of the entries to follow:
// japanese non-zero "ＭＳ ゴシック" with the Japanese character set, zero "Arial Unicode MS" with
// the Russian one. A font that already has that character set is left alone.
void s_select_clear(TfMain& f, int japanese);

// Empties lbTrans, lbWordTrans and the separate window's list. japanese non-zero gives both
// visible lists the Japanese font; zero the Russian one, unless the main list is Russian already
// (then neither font changes).
void s_trans_clear(TfMain& f, int japanese);

// Empties lbPhrase, lbWordPhrase and the separate window's list. The tab's count is the caller's.
void s_phrase_clear(TfMain& f);

// found non-zero: the counter reads "[1/" + the number of entries of lbSelect + "]"; zero: "[0/0]".
void s_sel_count(TfMain& f, int found);
