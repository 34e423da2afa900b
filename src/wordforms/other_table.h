// The page of a word without inflection (adverb, preposition, conjunction, interjection,
// particle, parenthesis, predicative): its part of speech beside its stored form and variants.
#pragma once

#include <QString>

class TfMain;

// The page of headword `mid` with the part-of-speech code `hin`. Sizes the word-forms window;
// neither saves nor shows the page.
QString f_henka_other(TfMain& f, int mid, int mask, const QString& hin);
