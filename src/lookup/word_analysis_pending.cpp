// Stands in for the word analysis until it is built: no notes, no estimated forms. The entry
// page then shows no analysis notes and only the stored forms of a typed word.
#include "lookup/word_analysis.h"

QString f_sja_note(TfMain&) { return {}; }

QString f_affix_anal(TfMain&, const QString&, int, int, int, const QString&) { return {}; }

int f_gb_anal(TfMain&, const QString&, int) { return 0; }
