// The six conjugation bases of a Japanese auxiliary verb, each with its variants.
#pragma once

#include <QString>

class TfMain;

// The page of the current Japanese entry; headings Japanese when `japanese_headings` is
// non-zero, else Russian. Sizes the word-forms window; neither saves nor shows the page.
QString f_henka_jp_bases(TfMain& f, int japanese_headings);
