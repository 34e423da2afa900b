// Drives the main window through a fixed set of searches, as the damaged-file fuzz target and
// the corruption sweep do.
#pragma once

#include <QString>

class TfMain;

namespace fuzz_support {

// Closes and reopens every dictionary file as start-up does, so that what is on disk now is
// what the next search reads.
void s_files_reopen(TfMain& f);

// Types `text` in the input box (Japanese mode when `japanese`), searches it including the user
// dictionaries, and opens the word-forms window when the entry offers it.
void s_lookup(TfMain& f, const QString& text, bool japanese);

// Russian words, analysed forms and a sentence, Japanese words and inflected forms, a kana
// reading and numbers: each typed (the look-ahead list follows), searched, and its word-forms
// window opened when the entry offers it. Searches include the user dictionaries.
void s_lookups_run(TfMain& f);

// Three of them that reach the entry pages, the analysis, the word-by-word page and the
// de-inflection: for sweeps that damage thousands of files.
void s_lookups_run_short(TfMain& f);

}  // namespace fuzz_support
