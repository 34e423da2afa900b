// A file in the page module's place, searched for a defined symbol as the look for another
// release's entry searches it: for that entry's prefix, and for each letter and "_" a name can
// begin with (asking for no prefix at all would only meet the nameless first symbol). Besides
// no crash, no sanitizer report and no hang:
// - a name found begins with the prefix asked for;
// - it is the name of a defined symbol of a dynamic symbol table, as the file's own section
//   headers tell when read field by field here, each checked against the file's end;
// - asked for by its whole name, it is found again: the first name with a prefix is also the
//   first with any longer prefix of its own.
// The seeds are stripped copies of real libraries built from tests/platform/fixtures (one with
// the entry of another release, one without), and of those two with an empty symbol table and
// with no section headers.
#include <elf.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/elf_check.h"
#include "support/fuzz_app.h"

namespace {

// The prefixes asked for in every input.
QList<QByteArray> f_prefixes() {
  QList<QByteArray> prefixes{QByteArray("nelvo_page_engine_make_"), QByteArray("_")};
  for (char c = 'a'; c <= 'z'; ++c) prefixes << QByteArray(1, c) << QByteArray(1, char(c - 'a' + 'A'));
  return prefixes;
}

QString module_path;

// The file's bytes, read by fixed offsets of the 64-bit ELF layout, without its structures.
class RawElf {
 public:
  explicit RawElf(const QByteArray& bytes) : bytes_(bytes) {}

  // The unsigned field of `width` bytes at `offset`, in this machine's byte order; none past the end.
  std::optional<quint64> field(quint64 offset, int width) const {
    if (offset > quint64(bytes_.size()) || quint64(width) > quint64(bytes_.size()) - offset)
      return std::nullopt;
    quint64 value = 0;
    if (width == 2) value = f_copy<quint16>(offset);
    if (width == 4) value = f_copy<quint32>(offset);
    if (width == 8) value = f_copy<quint64>(offset);
    return value;
  }

  // The zero-ended name at `offset`, ending before `end`; none when it runs past.
  std::optional<QByteArray> name(quint64 offset, quint64 end) const {
    if (end > quint64(bytes_.size()) || offset >= end) return std::nullopt;
    const void* zero = std::memchr(bytes_.constData() + offset, 0, end - offset);
    if (zero == nullptr) return std::nullopt;
    return QByteArray(bytes_.constData() + offset,
                      static_cast<const char*>(zero) - bytes_.constData() - qsizetype(offset));
  }

 private:
  template <typename T>
  T f_copy(quint64 offset) const {
    T value;
    std::memcpy(&value, bytes_.constData() + offset, sizeof value);
    return value;
  }

  const QByteArray& bytes_;
};

// True when some section of the file is a dynamic symbol table, linked to a string table, with a
// defined symbol of the name `wanted`.
bool f_defines(const QByteArray& bytes, const QByteArray& wanted) {
  const RawElf elf(bytes);
  const auto section_offset = elf.field(0x28, 8);  // e_shoff
  const auto section_count = elf.field(0x3c, 2);   // e_shnum
  // Offsets past the end are refused before any sum, so that none wraps around.
  if (!section_offset || !section_count || *section_offset > quint64(bytes.size())) return false;
  const auto section = [&](quint64 i, quint64 at, int width) {
    return elf.field(*section_offset + i * 64 + at, width);
  };
  for (quint64 i = 0; i < *section_count; ++i) {
    const auto type = section(i, 0x04, 4), offset = section(i, 0x18, 8), size = section(i, 0x20, 8),
               link = section(i, 0x28, 4), entry_size = section(i, 0x38, 8);
    if (!type || *type != SHT_DYNSYM || !offset || *offset > quint64(bytes.size()) || !size || !entry_size ||
        *entry_size != 24 || !link || *link >= *section_count)
      continue;
    const auto names_type = section(*link, 0x04, 4), names_offset = section(*link, 0x18, 8),
               names_size = section(*link, 0x20, 8);
    if (!names_type || *names_type != SHT_STRTAB || !names_offset || !names_size ||
        *names_size > ~quint64{0} - *names_offset)
      continue;
    for (quint64 at = *offset; at - *offset + 24 <= *size && at >= *offset; at += 24) {
      const auto name_at = elf.field(at, 4), section_index = elf.field(at + 6, 2);
      if (!name_at || !section_index) break;
      if (*section_index == SHN_UNDEF || *name_at >= *names_size) continue;
      if (elf.name(*names_offset + *name_at, *names_offset + *names_size) == wanted) return true;
    }
  }
  return false;
}

// The reader's answer for `prefix`, checked to begin with it and to be a defined symbol.
QByteArray f_found(const QByteArray& bytes, const QByteArray& prefix) {
  const QByteArray found = platform::f_elf_defined_symbol(module_path, prefix);
  if (found.isEmpty()) return found;
  if (!found.startsWith(prefix))
    fuzz_support::s_property_fail(
        QStringLiteral("asked for \"%1\", found \"%2\"").arg(QLatin1String(prefix), QLatin1String(found)));
  if (!f_defines(bytes, found))
    fuzz_support::s_property_fail(
        QStringLiteral("found \"%1\", which no dynamic symbol table defines").arg(QLatin1String(found)));
  return found;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static QTemporaryDir dir;
  module_path = dir.path() + QStringLiteral("/module.so");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  {
    QFile file(module_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) return 0;
  }
  static const QList<QByteArray> prefixes = f_prefixes();
  for (const QByteArray& prefix : prefixes) {
    const QByteArray found = f_found(bytes, prefix);
    if (!found.isEmpty() && f_found(bytes, found) != found)
      fuzz_support::s_property_fail(QStringLiteral("\"%1\" was found for \"%2\" but not by its whole name")
                                        .arg(QLatin1String(found), QLatin1String(prefix)));
  }
  return 0;
}
