// The entry pages: the detail page of one Russian entry (headword, phrase or the explained word
// of the affix analysis) or one Japanese word, written to "samp2.htm" and shown in wbTrans.
// `source` names where the entry comes from: 0 lbWordSelect, 1 lbWordTrans, 2 lbWordPhrase,
// 3 and 4 the partner rows, 10 the full-display button, 11 and 12 the separate windows' lists,
// any other value the first item of lbWordSelect. The entry id stands at the same index of the
// list's hidden id list. A list source without a selected item does nothing.
#pragma once

class TfMain;

// The Russian entry. The analysis flag and the list mode are the word analysis's own and go to
// the affix analysis unchanged; list and button callers pass 0 and 1. Leaves the Russian fields
// of f.entry, the related-phrase lists, the translation lists, the partner rows and the entry
// buttons; every slot ends on its standard file.
void s_ru_entry_show(TfMain& f, int source, int analysis_flag, int list_mode);

// The Japanese word: its Russian equivalents, each with all its Japanese words. Leaves the
// Japanese fields of f.entry and the translation lists (the equivalents, Russian font).
void s_jp_entry_show(TfMain& f, int source);
