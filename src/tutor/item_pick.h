// Drawing an item of the active list for the exercises, by the exercise word filter.
#pragma once

#include <optional>

class TfTutor;

// Without a start index: a pseudo-random eligible item, seeded by the time of day and the last
// pick. With one: the first eligible item from it on, wrapping round the list. The item is
// selected and ecurrent shows its position. -1, with nothing changed, when no item is eligible.
int t_item_pick(TfTutor& t, std::optional<int> start);
