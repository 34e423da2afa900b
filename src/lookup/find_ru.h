// The Russian lookup of the search: a typed word, phrase or text. A single word goes through the
// word analysis and its entry is shown; a text that begins a stored phrase lists the phrases;
// any other text becomes the sample page. A single word that nothing reads leads to spelling
// suggestions in the look-ahead list, and the detail page says that it was not found.
#pragma once

#include <QString>

class TfMain;

// `text` is trimmed and not empty. Adds it to the Russian history, then looks it up.
void s_find_ru(TfMain& f, const QString& text);
