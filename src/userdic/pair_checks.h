// The registration form read and checked as a registration or an overwrite needs it: every
// check runs and shows its message, the Russian text is tidied, ё is folded into the stress
// pair, and the readings are searched (without appending).
#pragma once

#include <QString>

class TfMain;

// The two descriptions of a pair where they do not come from the form's memos (Memo4, Memo5):
// the import's entries, which are not shown.
struct PairDescriptions {
  QString ru, jp;
};

struct PairInput {
  QString translation;      // trimmed
  QString translation_key;  // less its first bracketed part
  QString reading;          // trimmed, bracket part removed, in hiragana
  QString stored;           // the translation with its subject-field prefix
  QString word;             // the Russian text with ё made е
  QString dsc_ru, dsc_jp;
  int category = 0;
  int text_id = 0;     // 0 when the key is not stored yet
  int reading_id = 0;  // likewise
  int s1 = 0, s2 = 0;  // the entry stress pair
};

// Checks and tidies e_new_word_ru (leading blanks dropped, the stress positions moved with
// them): 1 when refused (a message was shown), 0 when accepted.
int f_word_ru_check(TfMain& f);

// Records a ё that is not on a stress position in the entry stress pair; the new count.
int s_yo_slot_set(TfMain& f, int count, int position);

// False when a check refused (its message shown); true with `p` filled and the stress editors
// tidied otherwise. `given`, when not null, stands for the memos.
bool f_pair_read(TfMain& f, PairInput& p, const PairDescriptions* given = nullptr);
