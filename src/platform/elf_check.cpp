#include "platform/elf_check.h"

#include <elf.h>

#include <QFile>
#include <QString>
#include <algorithm>
#include <cstring>

// The program's own ELF header, which the linker places at the start of the image: the module
// must match its class, byte order and machine.
extern "C" const Elf64_Ehdr __ehdr_start;

namespace platform {

namespace {

// True when `count` bytes from `offset` lie inside a file of `size` bytes; safe against overflow.
bool f_range_inside(quint64 offset, quint64 count, quint64 size) {
  return offset <= size && count <= size - offset;
}

}  // namespace

QString f_elf_fault(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("the file cannot be read");
  const quint64 size = static_cast<quint64>(file.size());
  Elf64_Ehdr header;
  if (file.read(reinterpret_cast<char*>(&header), sizeof header) != sizeof header)
    return QStringLiteral("the file is too short for an ELF header");
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return QStringLiteral("the file is not an ELF file");
  if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != __ehdr_start.e_ident[EI_DATA] ||
      header.e_machine != __ehdr_start.e_machine || header.e_type != ET_DYN)
    return QStringLiteral("the file is not a shared library for this machine");
  if (header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phnum == 0 || header.e_phnum == PN_XNUM ||
      !f_range_inside(header.e_phoff, quint64{header.e_phnum} * sizeof(Elf64_Phdr), size))
    return QStringLiteral("the file is cut short: its program header table lies past its end");
  // The loader never reads the section headers, but they close the file: a file cut anywhere
  // past its segments loses them.
  if (header.e_shoff != 0 &&
      (header.e_shentsize != sizeof(Elf64_Shdr) ||
       !f_range_inside(header.e_shoff, quint64{std::max<Elf64_Half>(header.e_shnum, 1)} * sizeof(Elf64_Shdr),
                       size)))
    return QStringLiteral("the file is cut short: its section header table lies past its end");
  if (!file.seek(static_cast<qint64>(header.e_phoff))) return QStringLiteral("the file cannot be read");
  for (int i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment;
    if (file.read(reinterpret_cast<char*>(&segment), sizeof segment) != sizeof segment)
      return QStringLiteral("the file cannot be read");
    if (segment.p_filesz != 0 && !f_range_inside(segment.p_offset, segment.p_filesz, size))
      return QStringLiteral("the file is cut short: segment %1 lies past its end").arg(i);
  }
  return QString();
}

}  // namespace platform
