// The input check: the length limit of the input box and the input language its text decides.
#pragma once

#include <QString>

class TfMain;

// Empty text: nothing. Longer than f.input_limit (UTF-16 units): the bilingual over-limit message,
// then the text is cut before the last blank (U+0020) at positions limit down to 2 and written
// into eInput; without such a blank it is written back whole and the check ends. Then a text
// with any of the 66 Russian letters checks rbInputMode0, any other text rbInputMode1 (a radio
// that becomes checked runs its click handler, which sets eInput's font).
void s_input_check(TfMain& f, const QString& text);

// True when the text holds one of the 66 Russian letters (а to я, ё and their capitals).
bool f_has_russian_letter(const QString& text);
