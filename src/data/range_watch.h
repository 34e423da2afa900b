// A watch on the range search for maintenance reports: while one is set, it is told how many
// records each range search left in the range result lists. One at a time; none by default.
#pragma once

namespace data {

using RangeWatch = void (*)(int count);

// Sets the watch (nullptr: none) and returns the one it replaces.
RangeWatch s_range_watch_set(RangeWatch watch);

}  // namespace data
