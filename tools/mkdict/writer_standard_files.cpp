/*
 * Gives every standard file that no family writer claims its empty shape. Heap files are created
 * with length 0; every other file holds a single 4-byte zero.
 */
#include "data/be_io.h"
#include "data/file_kinds.h"
#include "mkdict/writers.h"

namespace mkdict {

namespace {

// Checks every base name of every family writer in turn; a claimed file is left to its writer.
bool f_claimed(std::string_view base) {
  for (const FamilyWriter& family : f_family_writers())
    for (const std::string_view claimed : family.standard_files)
      if (claimed == base) return true;
  return false;
}

}  // namespace

bool s_write_empty_standard_files(const Source&, OutputFolder& out) {
  for (int slot = 0; slot < data::kSlotCount; ++slot) {
    const std::string_view base = data::kStandardFiles[static_cast<std::size_t>(slot)];
    if (f_claimed(base)) continue;
    platform::BinaryFile file;
    if (!out.s_create(QString::fromLatin1(base.data(), static_cast<qsizetype>(base.size())), file))
      return false;
    // Only non-heap files get the 4-byte zero; a heap is created and finished with nothing in it.
    if (!data::f_standard_file_is_heap(slot)) data::s_be_write(0, 4, file);
    if (!out.s_finish(file)) return false;
  }
  return true;
}

}  // namespace mkdict
