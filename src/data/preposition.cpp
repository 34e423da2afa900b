/*
 * Finds a preposition code's table row and its word-text id.
 */
#include "data/preposition.h"

namespace data {

const PreRow* f_pre_row(int s_pre) {
  // For example, 105 becomes 5 (row "до "), while 150 becomes 50 and gets no row.
  if (s_pre > 100) s_pre -= 100;
  if (s_pre < 1 || s_pre > static_cast<int>(TPreTable.size())) return nullptr;
  return &TPreTable[s_pre - 1];
}

int f_pre_tan(int s_pre) {
  const PreRow* row = f_pre_row(s_pre);
  return row == nullptr ? 0 : row->i_tan;
}

}  // namespace data
