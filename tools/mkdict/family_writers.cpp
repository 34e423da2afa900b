/*
 * Pairs each family writer with the output names it produces. The two rows with no names write no
 * file of their own: they extend files written by earlier rows, so the order of the rows matters.
 */
#include "mkdict/analysis_writers.h"
#include "mkdict/entry_writers.h"
#include "mkdict/lexicon_writers.h"
#include "mkdict/writers.h"

namespace mkdict {

const std::vector<FamilyWriter>& f_family_writers() {
  // s_write_d7_analysis and s_write_headword_keys append to the d7 files and depend on d53_0 and
  // d8. Moving either above the rows those files come from breaks its output.
  static const std::vector<FamilyWriter> writers = {
      {{"d53_0"}, s_write_d53},
      {{"d8_0", "d8_1", "d8_2"}, s_write_d8},
      {{"d682_0", "d682_1", "d682_2"}, s_write_d682},
      {{"d681_0", "d681_1", "d681_2"}, s_write_d681},
      {{"d7_0", "d7_1", "d7_2"}, s_write_d7},
      {{}, s_write_d7_analysis},    // behind s_write_d7, and after d53_0
      {{}, s_write_headword_keys},  // behind those, and after d8
      {{"d05_0", "d05_1"}, s_write_d05},
      {{"d04_0", "d04_1"}, s_write_d04},
      {{"d1_0", "d1_2"}, s_write_headwords},
      {{"d1b_0", "d1c_0", "d1c_2", "d1c_3"}, s_write_phrases},
      {{"d03_0", "d03_1", "d03_2"}, s_write_translations},
      {{"d61_0", "d61_2", "d61_3"}, s_write_jp_words},
      {{"d2_0", "d2_2"}, s_write_forms},
      {{"d4c_0", "d5a_0", "d5a_2"}, s_write_ru_endings},
  };
  return writers;
}

}  // namespace mkdict
