// The one entry point of a search: reads eInput and runs the Russian or the Japanese lookup by
// the input language (the character set of eInput's font).
#pragma once

#include <QString>
#include <functional>

class TfMain;

// Trims eInput's text; blank input does nothing at all. Otherwise hides the look-ahead list,
// then hands Russian input to s_find_ru and Japanese input to s_find_jp with the real lookups.
void s_find(TfMain& f);

// The lookups the Japanese search runs: the de-inflecting lookup (kind 21 as a kana reading,
// 22 as a written form; the number of hits) and the number page (tried when nothing is found;
// 1 when it showed a page).
struct JpLookups {
  std::function<int(const QString& text, int kind)> deinflect;
  std::function<int(const QString& text)> num_page;
};

// Adds `text` (trimmed) to the Japanese history and tries it, its hiragana and its katakana form
// until one attempt finds hits; a conversion equal to the text is not tried again. When no
// attempt finds anything, the number page is tried with the text, and when that shows nothing
// either, the page that says the text was not found.
void s_find_jp(TfMain& f, const QString& text, const JpLookups& lookups);
