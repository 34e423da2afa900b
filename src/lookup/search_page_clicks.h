// The search button, the clicks on the result lists and the history lists, the histories' clear
// buttons, and the split of the history page between its three lists.
#pragma once

class TfMain;

void bFindClick(TfMain& f);

// Show the clicked entry: the Japanese page for a list with the Japanese character set, else the
// Russian one. A click on an empty hit or translation list does nothing.
void lbWordSelectClick(TfMain& f);
void lbWordTransClick(TfMain& f);
void lbWordPhraseClick(TfMain& f);

// Move the clicked entry to the top, put it into eInput in its language and go to the search
// page; the Russian and Japanese histories then search it, the reading history offers its
// Russian candidates.
void lbHistoryRuClick(TfMain& f);
void lbHistoryJpClick(TfMain& f);
void lbHistoryYomiClick(TfMain& f);

void b_clear_ruClick(TfMain& f);
void b_clear_jpClick(TfMain& f);
void b_clear_yomiClick(TfMain& f);

// The Russian pane takes 35 % of the history page's height, the reading pane 25 %, the Japanese
// pane the rest between the two 10-pixel splitters.
void FormResize(TfMain& f);
