// The entries a registration attaches a translation to: an existing standard or user entry
// equal in every stored respect, or a new user entry. Both functions run with the
// user-dictionary switch on and leave every slot they switched on its standard file.
#pragma once

#include <QString>

class TfMain;

// At most this many tokens make a phrase.
inline constexpr int kMaxPhraseTokens = 40;

// The number of tokens the Russian text is cut into (a trailing mark of a word is a token).
int f_ud_token_count(const QString& text);

// The entry id of the Russian text (ё already made е; stresses as the entry stress pair, a value
// above 100 marking ё) with the part of speech of cb_hin: one token is a headword, several a
// phrase. Leaves the entry word list in f.entry_words. 0 when nothing could be given: an empty
// text, too many tokens, or user files that could not be read or written (reported; no record
// of the entry is written then). With `create` false nothing is written: 0 also when the entry,
// or a word of it, is not stored yet.
int f_ud_i_mid(TfMain& f, const QString& text, int stress1, int stress2, int i_dsc_ru, bool create = true);

// The Japanese word id of (written-form text id, reading id): a standard word before a user one,
// else a new user word; 0 when the user id index cannot be opened (reported). With `create` false
// nothing is written: 0 also when no such word is stored yet.
int f_ud_i_mid_jp(TfMain& f, int i_tan_h, int i_tan_f, bool create = true);
