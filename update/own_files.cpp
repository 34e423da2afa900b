#include "own_files.h"

// No user names a copy this way. mkostemp(3) gave earlier releases digits in the random part too.
const platform::PlaceMark c_own_mark{".update-tmp-", true};

std::vector<QByteArray> f_own_leftovers(const QByteArray& folder,
                                        const std::vector<QByteArray>& target_names) {
  return platform::f_marked_leftovers(folder, c_own_mark, target_names);
}

void s_own_leftovers_remove(const QByteArray& folder, const std::vector<QByteArray>& target_names) {
  platform::s_marked_leftovers_drop(folder, c_own_mark, target_names);
}
