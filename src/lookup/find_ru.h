// The Russian lookup of the search. For now it covers a single typed word: the word analysis
// fills the hit list with the headwords it finds and shows the first one. A longer text finds
// nothing yet.
#pragma once

#include <QString>

class TfMain;

// `text` is trimmed. Adds it to the Russian history, then looks it up.
void s_find_ru(TfMain& f, const QString& text);
