// The entries a registration attaches a translation to: an existing standard or user entry
// equal in every stored respect, or a new user entry. Both functions run with the
// user-dictionary switch on and leave every slot they switched on its standard file.
#pragma once

#include <QString>

class TfMain;

// At most this many tokens make a phrase.
inline constexpr int kMaxPhraseTokens = 40;

// The entry id of the Russian text (ё already made е; stresses as the entry stress pair, a value
// above 100 marking ё) with the part of speech of cb_hin: one token is a headword, several a
// phrase. Leaves the entry word list in f.entry_words. 0 when nothing could be given: an empty
// text, too many tokens, or user files that could not be read or written (reported; no record
// of the entry is written then).
int f_ud_i_mid(TfMain& f, const QString& text, int stress1, int stress2, int i_dsc_ru);

// The Japanese word id of (written-form text id, reading id): a standard word before a user one,
// else a new user word; 0 when the user id index cannot be opened (reported).
int f_ud_i_mid_jp(TfMain& f, int i_tan_h, int i_tan_f);
