// The full table of a Japanese word's plain and polite forms, affirmative and negative, by tense
// and function: the grid of the adjective-like classes or the verb grid.
#pragma once

#include <QString>

class TfMain;

// The page of the current Japanese entry; headings Japanese when `japanese_headings` is
// non-zero, else Russian. Sizes the word-forms window; neither saves nor shows the page.
QString f_henka_jp_forms(TfMain& f, int japanese_headings);
