// The headword family's part of a source: headword records (d1_0), phrase records (d1b_0) and
// the words of each phrase (d1c_0). Every id is given by the source, since some behaviour is
// tied to fixed ids.
#pragma once

#include <vector>

namespace mkdict {

// One line of a section: the record's fields in the order of the section's field list
// (entry_source.h); fields a line leaves out are 0.
struct EntryLine {
  std::vector<int> values;
  int line = 0;
};

struct EntrySource {
  std::vector<EntryLine> headwords;
  std::vector<EntryLine> phrases;
  std::vector<EntryLine> phrase_words;
};

}  // namespace mkdict
