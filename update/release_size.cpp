#include "release_size.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <QFile>

namespace {

// The bytes `size` takes on a file system of `block` bytes a block: whole blocks.
qulonglong f_blocks_bytes(qulonglong size, qulonglong block) { return (size + block - 1) / block * block; }

}  // namespace

QString f_release_size_refusal(const std::vector<TReleaseFile>& sources, const QByteArray& install_dir) {
  std::vector<qulonglong> sizes;
  for (const TReleaseFile& source : sources) {
    if (source.size > c_release_file_limit)
      return QFile::decodeName(source.path) + "が大きすぎるため（" + QString::number(source.size) +
             "バイト）、更新を中止しました。";
    sizes.push_back(static_cast<qulonglong>(source.size));
  }
  struct statvfs fs;
  // A file system that cannot tell its free space is left to the copy, which fails cleanly.
  if (statvfs(install_dir.constData(), &fs) != 0 || fs.f_frsize == 0) return QString();
  // Files take whole blocks, and a pair's placing writes its record beside them.
  qulonglong needed = sizes.size() > 1 ? fs.f_frsize : 0;
  for (const qulonglong size : sizes) needed += f_blocks_bytes(size, fs.f_frsize);
  // The superuser may also write the blocks kept back for it.
  const qulonglong blocks = geteuid() == 0 ? fs.f_bfree : fs.f_bavail;
  const qulonglong free = blocks * fs.f_frsize;
  if (needed <= free) return QString();
  return "インストールフォルダ" + QFile::decodeName(install_dir) +
         "の空き容量が足りないため、更新を中止しました。（必要: " + QString::number(needed) +
         "バイト、空き: " + QString::number(free) + "バイト）";
}
