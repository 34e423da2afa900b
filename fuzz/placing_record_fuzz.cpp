// A file under the name of the updater's record of a placing, read as a run reads it before it
// decides whether the installed pair is mixed. Besides no crash, no sanitizer report and no hang:
// - the file reads as a record exactly when its bytes parse as one, and as the same record;
// - a record is read only from the bytes the updater writes for it: written back, it gives the
//   input again, so no two inputs stand for one record and nothing in the input is passed over;
// - every digest of a record read is a SHA-256 in lower-case hexadecimal, but for an old file that
//   was not there ("-"): a file being placed always was.
// The seeds are records the updater wrote, left by runs whose renames were failed from outside:
// one of a pair replacing an installed module, one of a first module; and records that are not
// one by a digest alone: "-" or a digest a digit short for a file placed.
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "placing_record.h"
#include "support/fuzz_app.h"

namespace {

QByteArray install_dir;

bool f_is_sha256(const QByteArray& text) {
  if (text.size() != 64) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool f_digests_sound(const TPlacingRecord& r) {
  const auto old_sound = [](const QByteArray& d) { return d == "-" || f_is_sha256(d); };
  return old_sound(r.program_old) && old_sound(r.module_old) && f_is_sha256(r.program_new) &&
         f_is_sha256(r.module_new);
}

bool f_same(const TPlacingRecord& a, const TPlacingRecord& b) {
  return a.program_old == b.program_old && a.program_new == b.program_new && a.module_old == b.module_old &&
         a.module_new == b.module_new;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static QTemporaryDir dir;
  install_dir = QFile::encodeName(dir.path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  {
    QFile file(QFile::decodeName(install_dir + "/" + c_placing_record));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) return 0;
  }
  const std::optional<TPlacingRecord> parsed = f_placing_record_parse(bytes);
  const TPlacingRecordRead read = f_placing_record_read(install_dir);
  if ((read.state == TPlacingRecordRead::State::Read) != parsed.has_value())
    fuzz_support::s_property_fail(QStringLiteral("the file and its bytes read differently"));
  if (parsed && !f_same(*parsed, read.record))
    fuzz_support::s_property_fail(QStringLiteral("the file reads as another record than its bytes"));
  if (parsed && !f_digests_sound(*parsed))
    fuzz_support::s_property_fail(QStringLiteral("a record was read with a digest that is none"));
  if (parsed && f_placing_record_text(*parsed) != bytes)
    fuzz_support::s_property_fail(QStringLiteral("a record was read from bytes the updater does not write"));
  return 0;
}
