// Consistency of the user files, for tests that change them: every index sorted by all its keys
// and free of duplicates, every address inside its data file, each _8 reference index holding
// the same records as its _9 twin, every reference naming a pair that du03_9 holds, no id or
// translation index entry that no reference uses, and every group in its reset state once its
// _8 index is empty. Reads the files directly; changes nothing.
#pragma once

#include <QStringList>

#include "data/main_state.h"

namespace testing_support {

// One line per problem found; empty when the user files are consistent.
QStringList f_user_file_problems(const data::MainState& m);

// The (s_dic, i_mid, s_r2j) records of du03_9, in file order.
struct HeldPair {
  int dic = 0;
  int i_mid = 0;
  int r2j = 0;
  bool operator==(const HeldPair& o) const { return dic == o.dic && i_mid == o.i_mid && r2j == o.r2j; }
};
QList<HeldPair> f_held_pairs(const data::MainState& m);

}  // namespace testing_support
