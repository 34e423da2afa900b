// One file of the sample installation damaged (overwritten in part, cut short or replaced), then
// the fixed set of searches, or one of them, run over it: no crash, no sanitizer report, no hang.
#include <cstddef>
#include <cstdint>

#include "data/file_kinds.h"
#include "mainwin/app_windows.h"
#include "mainwin/tf_main.h"
#include "support/fuzz_app.h"
#include "support/install_damage.h"
#include "support/lookup_drive.h"

namespace {

QStringList files;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::f_sample_windows();
  files = fuzz_support::f_dictionary_files(fuzz_support::f_sample_install().data_folder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TfMain& f = fuzz_support::f_sample_windows().main();
  const fuzz_support::Damage damage = fuzz_support::f_damage_decode(data, size, files.size());
  // Byte 1, whose remainder by 3 is the damage kind, also picks the searches: the whole set when
  // its third is a multiple of 13 (as for the seeds' 0 to 2), otherwise one of them, so that an
  // input may cost one search while the corpus as a whole still runs them all.
  const int pick = size < 6 ? 0 : data[1] / 3 % (fuzz_support::f_lookup_count() + 1);
  // Only a standard file stays open between searches; the user files are opened by each search
  // that reads them.
  const int slot = damage.file < data::kSlotCount ? damage.file : -1;
  {
    fuzz_support::FileDamage put(files[damage.file], damage);
    if (slot >= 0) fuzz_support::s_file_reopen(f, slot);
    if (pick == 0)
      fuzz_support::s_lookups_run(f);
    else
      fuzz_support::s_lookup_run(f, pick - 1);
  }
  if (slot >= 0) fuzz_support::s_file_reopen(f, slot);
  return 0;
}
