// The Russian lookup of the search. For now it covers a single typed word: the word's stored
// headwords fill the hit list and the first one's entry is shown. A longer text, and a word that
// is no stored form, find nothing yet.
#pragma once

#include <QString>

class TfMain;

// `text` is trimmed. Adds it to the Russian history, then looks it up.
void s_find_ru(TfMain& f, const QString& text);
