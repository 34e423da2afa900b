// What the Russian entry page asks of the analysis of words that are not headwords: the notes
// on a removed reflexive ending, the affix notes, and the estimated forms of a typed word.
// Their bodies belong to the word analysis; until it is built they are in
// word_analysis_pending.cpp, which gives no notes and no estimated forms.
#pragma once

#include <QString>

class TfMain;

// The note on a removed reflexive ending.
QString f_sja_note(TfMain& f);

// The notes on the prefix and ending of `word` (mode 1: for the entry page). It may leave the
// analysed word in the headword HTML member.
QString f_affix_anal(TfMain& f, const QString& word, int mode, int analysis_flag, int list_mode,
                     const QString& suffix);

// The number of estimated forms of `key`; their form numbers stand in f.st.scratch.
int f_gb_anal(TfMain& f, const QString& key, int mode);
