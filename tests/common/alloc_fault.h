// One failed allocation (tests): the nth allocation of one object by operator new that the
// program's own code makes (the toolkit's templates it inlines included) on the arming thread, from
// arming on, throws std::bad_alloc, as when memory runs out. The toolkit's libraries are not built
// to survive a failed allocation inside them, nor its hash tables one of their arrays (they end the
// program): those, the other threads and every other allocation go on as usual. n = 0 only counts. Linking a test that calls these replaces the
// program's operator new with a counting one that is a plain malloc when not armed.
#pragma once

namespace testing_support {

void s_alloc_fault_arm(long n);
// Stops counting; the number of allocations counted since arming.
long f_alloc_fault_disarm();
// True when the armed allocation has failed since arming.
bool f_alloc_fault_hit();

}  // namespace testing_support
