// The replay of one translation of an exchange file: the registration form filled with it as a
// user would type it. The import registers it afterwards (or only checks it).
#pragma once

#include "userdic/exchange_format.h"
#include "userdic/pair_checks.h"

class TfMain;

// Sets the exchange-file readers of the data layer on the open exchange file f.st.exchange_file:
// the index block offsets of `dir`.
void s_exchange_readers_set(TfMain& f, const ExchangeDir& dir);

// Fills cb_cate, e_new_word_jp, e_new_word_ru, e_rik2, e_rik, Memo4, cb_hin, e_new_word_yomi and
// Memo5 with group 03 entry k (0-based) of the file. `file` reads the file f_exchange_fault
// checked whole; the data layer reads the file's other groups through f.st.exchange_file, and the
// standard files for standard ids. Slots end on the standard files. A read that fails leaves the
// form holding what is not the file's: ask f_replay_read_failed before using it.
// Returns the two descriptions; with `memos` false they go there only, and the memos keep what
// they held: a memo lays out every text it is given, which for an import's thousands of
// descriptions costs more than filing them.
PairDescriptions s_exchange_replay(TfMain& f, ExchangeReader& file, const ExchangeDir& dir, int k,
                                   bool memos = true);

// True once a read of the replay failed: through `file`, or the data layer's through
// f.st.exchange_file (a disk's error), or the file's size is no longer the one it was checked at.
bool f_replay_read_failed(const TfMain& f, const ExchangeReader& file);

// Puts the descriptions into Memo4 and Memo5.
void s_replay_memos(TfMain& f, const PairDescriptions& descriptions);
