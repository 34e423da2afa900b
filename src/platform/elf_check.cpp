#include "platform/elf_check.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

// The program's own ELF header, which the linker places at the start of the image: the module
// must match its class, byte order and machine.
extern "C" const Elf64_Ehdr __ehdr_start;

namespace platform {

namespace {

// True when `count` bytes from `offset` lie inside a file of `size` bytes; safe against overflow.
bool f_range_inside(quint64 offset, quint64 count, quint64 size) {
  return offset <= size && count <= size - offset;
}

ElfFault f_unreadable() {
  return {QStringLiteral("the file cannot be read"), QStringLiteral("ファイルを読み取れません。")};
}

ElfFault f_cut_short(const QString& english_part, const QString& japanese_part) {
  return {QStringLiteral("the file is cut short: ") + english_part,
          QStringLiteral("ファイルが途中で切れています(") + japanese_part + QStringLiteral(")。")};
}

// A table of `count` entries of T at `offset` inside `bytes`; empty when it does not fit or has
// no entries.
template <typename T>
std::vector<T> f_table(const QByteArray& bytes, quint64 offset, quint64 count) {
  if (count == 0 || count > static_cast<quint64>(bytes.size()) / sizeof(T) ||
      !f_range_inside(offset, count * sizeof(T), static_cast<quint64>(bytes.size())))
    return {};
  std::vector<T> table(count);
  std::memcpy(table.data(), bytes.constData() + offset, count * sizeof(T));
  return table;
}

// The bytes of the file at `path`, no more than its size when opened. Only a regular file gives
// any: opened without blocking, a FIFO opens at once, and the system gives a FIFO and a device
// the size 0, so neither is read at all; reading a folder fails.
std::optional<QByteArray> f_file_bytes(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  QByteArray bytes(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
  qsizetype got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, static_cast<std::size_t>(bytes.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += n;
  }
  ::close(fd);
  bytes.truncate(got);  // a file cut short while it was read
  return bytes;
}

}  // namespace

ElfFault f_elf_fault(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return f_unreadable();
  const quint64 size = static_cast<quint64>(file.size());
  Elf64_Ehdr header;
  if (file.read(reinterpret_cast<char*>(&header), sizeof header) != sizeof header)
    return {QStringLiteral("the file is too short for an ELF header"),
            QStringLiteral("ファイルが短く、ELFヘッダーが収まりません。")};
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
    return {QStringLiteral("the file is not an ELF file"),
            QStringLiteral("ファイルはELFファイルではありません。")};
  if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != __ehdr_start.e_ident[EI_DATA] ||
      header.e_machine != __ehdr_start.e_machine || header.e_type != ET_DYN)
    return {QStringLiteral("the file is not a shared library for this machine"),
            QStringLiteral("ファイルはこのマシン用の共有ライブラリではありません。")};
  if (header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phnum == 0 || header.e_phnum == PN_XNUM ||
      !f_range_inside(header.e_phoff, quint64{header.e_phnum} * sizeof(Elf64_Phdr), size))
    return f_cut_short(QStringLiteral("its program header table lies past its end"),
                       QStringLiteral("プログラムヘッダー表がファイルの終わりを越えています"));
  // The loader never reads the section headers, but they close the file: a file cut anywhere
  // past its segments loses them.
  if (header.e_shoff != 0 &&
      (header.e_shentsize != sizeof(Elf64_Shdr) ||
       !f_range_inside(header.e_shoff, quint64{std::max<Elf64_Half>(header.e_shnum, 1)} * sizeof(Elf64_Shdr),
                       size)))
    return f_cut_short(QStringLiteral("its section header table lies past its end"),
                       QStringLiteral("セクションヘッダー表がファイルの終わりを越えています"));
  if (!file.seek(static_cast<qint64>(header.e_phoff))) return f_unreadable();
  for (int i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment;
    if (file.read(reinterpret_cast<char*>(&segment), sizeof segment) != sizeof segment) return f_unreadable();
    if (segment.p_filesz != 0 && !f_range_inside(segment.p_offset, segment.p_filesz, size))
      return f_cut_short(QStringLiteral("segment %1 lies past its end").arg(i),
                         QStringLiteral("セグメント%1がファイルの終わりを越えています").arg(i));
  }
  return {};
}

QByteArray f_elf_defined_symbol(const QString& path, const QByteArray& prefix) {
  const std::optional<QByteArray> file = f_file_bytes(path);
  if (!file) return {};
  const QByteArray& bytes = *file;
  const std::vector<Elf64_Ehdr> header = f_table<Elf64_Ehdr>(bytes, 0, 1);
  if (header.empty() || std::memcmp(header[0].e_ident, ELFMAG, SELFMAG) != 0 ||
      header[0].e_ident[EI_CLASS] != ELFCLASS64 ||
      header[0].e_ident[EI_DATA] != __ehdr_start.e_ident[EI_DATA] ||
      header[0].e_shentsize != sizeof(Elf64_Shdr))
    return {};
  const std::vector<Elf64_Shdr> sections = f_table<Elf64_Shdr>(bytes, header[0].e_shoff, header[0].e_shnum);
  for (const Elf64_Shdr& table : sections) {
    if (table.sh_type != SHT_DYNSYM || table.sh_entsize != sizeof(Elf64_Sym) ||
        table.sh_link >= sections.size())
      continue;
    const Elf64_Shdr& names = sections[table.sh_link];
    if (names.sh_type != SHT_STRTAB ||
        !f_range_inside(names.sh_offset, names.sh_size, static_cast<quint64>(bytes.size())))
      continue;
    const QByteArrayView text(bytes.constData() + names.sh_offset, static_cast<qsizetype>(names.sh_size));
    for (const Elf64_Sym& symbol :
         f_table<Elf64_Sym>(bytes, table.sh_offset, table.sh_size / sizeof(Elf64_Sym))) {
      if (symbol.st_shndx == SHN_UNDEF || symbol.st_name >= names.sh_size) continue;
      const QByteArrayView rest = text.sliced(static_cast<qsizetype>(symbol.st_name));
      const qsizetype end = rest.indexOf('\0');
      if (end < 0) continue;  // a name that runs past its table
      const QByteArrayView name = rest.first(end);
      if (name.startsWith(prefix)) return name.toByteArray();
    }
  }
  return {};
}

}  // namespace platform
