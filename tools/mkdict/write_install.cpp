/*
 * Builds an install folder in a fixed order: the empty standard files, then each family writer,
 * then the remaining writers. It stops at the first writer that fails.
 */
#include "mkdict/lexicon_writers.h"
#include "mkdict/writers.h"

namespace mkdict {

bool s_write_install(const Source& source, OutputFolder& out) {
  if (!s_write_empty_standard_files(source, out)) return false;
  for (const FamilyWriter& family : f_family_writers())
    if (!family.write(source, out)) return false;
  // s_apply_damage comes last, so its cuts and removals act on files the earlier writers have
  // finished.
  for (const Writer write : {s_write_user_files, s_write_user_texts, s_write_user_entries, s_write_catalogue, s_write_level_lists, s_write_phrasebook,
                             s_write_frame_page, s_apply_damage})
    if (!write(source, out)) return false;
  return true;
}

}  // namespace mkdict
