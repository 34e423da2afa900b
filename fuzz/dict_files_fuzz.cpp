// One file of the sample installation damaged (overwritten in part, cut short or replaced), then
// every search of the fixed set run over it: no crash, no sanitizer report, no hang.
#include <cstddef>
#include <cstdint>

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
  {
    const fuzz_support::Damage damage = fuzz_support::f_damage_decode(data, size, files.size());
    fuzz_support::FileDamage put(files[damage.file], damage);
    fuzz_support::s_files_reopen(f);
    fuzz_support::s_lookups_run(f);
  }
  fuzz_support::s_files_reopen(f);
  return 0;
}
