/*
 * Holds the one table that pairs each source section name with its argument check and its line
 * reader. Only level, phrasebook and texts take an argument; every other row has a null check. The
 * readers are declared in each family's source header, and the table is built once on the first
 * call and returned by reference.
 */
#include "mkdict/analysis_source.h"
#include "mkdict/entry_source.h"
#include "mkdict/lexicon_source.h"
#include "mkdict/sections.h"
#include "mkdict/text_families.h"

namespace mkdict {

const std::vector<SectionKind>& f_section_kinds() {
  // Names are matched as written, spaces included, as in "user phrase words". A section missing
  // from this table has no reader.
  static const std::vector<SectionKind> kinds = {
      {"d53 prefixes", nullptr, f_read_d53_prefix},
      {"d53 directory", nullptr, f_read_d53_directory},
      {"catalogue", nullptr, f_read_catalogue},
      {"level", f_check_level, f_read_level},
      {"phrasebook", f_check_phrasebook, f_read_phrasebook},
      {"omit", nullptr, f_read_omit},
      {"truncate", nullptr, f_read_truncate},
      {"texts", f_check_texts, f_read_texts},
      {"headwords", nullptr, f_read_headword},
      {"phrases", nullptr, f_read_phrase},
      {"phrase words", nullptr, f_read_phrase_word},
      {"translations", nullptr, f_read_translation},
      {"user translations", nullptr, f_read_user_translation},
      {"jp words", nullptr, f_read_jp_word},
      {"user jp words", nullptr, f_read_user_jp_word},
      {"forms", nullptr, f_read_form},
      {"user headwords", nullptr, f_read_user_headword},
      {"user phrases", nullptr, f_read_user_phrase},
      {"user phrase words", nullptr, f_read_user_phrase_word},
      {"jp endings", nullptr, f_read_jp_ending},
      {"jp paradigms", nullptr, f_read_jp_paradigm},
      {"pattern types", nullptr, f_read_pattern_type},
      {"endings", nullptr, f_read_ending},
      {"type heads", nullptr, f_read_type_head},
      {"prefixes", nullptr, f_read_prefix},
      {"compounds", nullptr, f_read_compound},
      {"suffixes", nullptr, f_read_suffix},
  };
  return kinds;
}

}  // namespace mkdict
