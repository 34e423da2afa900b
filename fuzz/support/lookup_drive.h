// Drives the main window through a fixed set of searches, as the damaged-file fuzz target and
// the corruption sweep do.
#pragma once

#include <QString>

class TfMain;

namespace fuzz_support {

// Closes and reopens every dictionary file as start-up does, so that what is on disk now is
// what the next search reads.
void s_files_reopen(TfMain& f);

// The same for the one standard file of `slot` (a slot start-up leaves empty stays empty).
void s_file_reopen(TfMain& f, int slot);

// Types `text` in the input box (Japanese mode when `japanese`; the look-ahead list follows),
// searches it including the user dictionaries, and opens the word-forms window when the entry
// offers it.
void s_lookup(TfMain& f, const QString& text, bool japanese);

// The fixed set: Russian words, analysed forms and a sentence, Japanese words and inflected
// forms, a kana reading and numbers, each run as s_lookup runs it.
void s_lookups_run(TfMain& f);

// The set's size, and its lookup number k (0 <= k < f_lookup_count()) alone.
int f_lookup_count();
void s_lookup_run(TfMain& f, int k);

// Three of them that reach the entry pages, the analysis, the word-by-word page and the
// de-inflection: for sweeps that damage thousands of files.
void s_lookups_run_short(TfMain& f);

}  // namespace fuzz_support
