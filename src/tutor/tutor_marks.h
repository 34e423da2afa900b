// Marking the items of the active list and moving through the marked or unmarked ones.
#pragma once

class TfTutor;

// Kind 0 first, 1 previous, 2 next, 3 last item that the exercise word filter admits. Only
// selects; looks nothing up.
void t_go(TfTutor& t, int kind);

// set 1 marks every item, 0 clears every mark, after the user confirms.
void t_mark_all(TfTutor& t, int set);
