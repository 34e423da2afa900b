// The search of the text on the clipboard ("Translate Text from Clipboard", F4).
#pragma once

#include <QString>

class TfMain;

// The first 100 line breaks (CR LF) of `text` each become " | "; every later one stays, and so
// does a lone CR or LF.
QString f_clip_join(const QString& text);

// Puts the clipboard's text, its lines joined by f_clip_join, into eInput, runs the input check
// on what eInput then holds and searches it, also when the check could not shorten it. A
// clipboard without text searches an empty text, which does nothing.
void s_clip_find(TfMain& f);
