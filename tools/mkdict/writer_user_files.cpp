/*
 * Writes each user file as a reset leaves it: a heap as an empty file, any other file as a single
 * 4-byte zero count.
 */
#include "data/be_io.h"
#include "data/file_kinds.h"
#include "mkdict/writers.h"

namespace mkdict {

bool s_write_user_files(const Source&, OutputFolder& out) {
  for (int n = 0; n < data::kUserFileCount; ++n) {
    const std::string_view base = data::kUserFiles[static_cast<std::size_t>(n)];
    platform::BinaryFile file;
    if (!out.s_create(QString::fromLatin1(base.data(), static_cast<qsizetype>(base.size())), file))
      return false;
    // Only non-heap files get the zero count; heaps stay at length 0.
    if (!data::f_user_file_is_heap(n)) data::s_be_write(0, 4, file);
    if (!out.s_finish(file)) return false;
  }
  return true;
}

}  // namespace mkdict
