// The word-list export of a user dictionary: the Russian headwords or the Japanese words of its
// pairs as a tutor word list, every item unmarked, a word equal to the one before it written
// once.
#pragma once

class TfMain;

// language 0 Russian words, 1 Japanese words.
void s_dic_export_list(TfMain& f, int language);
