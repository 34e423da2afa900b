// The result lists of the search page and the hit counter.
#pragma once

class TfMain;

// found non-zero: the counter reads "[1/" + the number of entries of lbSelect + "]"; zero: "[0/0]".
void s_sel_count(TfMain& f, int found);
