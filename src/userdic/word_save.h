// Overwriting the Japanese side of a loaded user word pair: a new translation record under the
// pair's own key, its index entries repointed, and the current dictionary's references moved to
// every id that changed. The Russian side cannot change here.
#pragma once

class TfMain;

void s_word_save(TfMain& f);

void b_word_saveClick(TfMain& f);
