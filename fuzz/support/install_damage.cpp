/*
 * Puts one fuzz-chosen damage into a file of an installation and takes it back. f_damage_decode
 * turns input bytes into a Damage; FileDamage reads the file, applies the damage and writes the
 * result, and its destructor restores the original bytes or removes a file that had not existed.
 * Any failed write aborts the run.
 */
#include "support/install_damage.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

#include "data/file_kinds.h"

namespace fuzz_support {

namespace {

// A file that cannot be opened counts as absent and reads as empty, so the damage then applies to
// empty bytes.
QByteArray f_read_all(const QString& path, bool* existed) {
  QFile f(path);
  *existed = f.open(QIODevice::ReadOnly);
  return *existed ? f.readAll() : QByteArray();
}

// The harness must be able to put a file back, or every later input runs on damage it did not
// choose.
void s_write_all(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::abort();
  }
}

}  // namespace

Damage f_damage_decode(const uint8_t* data, size_t size, int file_count) {
  Damage d;
  if (size < 6 || file_count <= 0) return d;
  d.file = data[0] % file_count;
  d.kind = static_cast<Damage::Kind>(data[1] % 3);
  d.offset = (quint32(data[2]) << 24) | (quint32(data[3]) << 16) | (quint32(data[4]) << 8) | data[5];
  d.bytes = QByteArray(reinterpret_cast<const char*>(data + 6), static_cast<qsizetype>(size - 6));
  return d;
}

QStringList f_dictionary_files(const QString& data_folder) {
  QStringList files;
  for (std::string_view base : data::kStandardFiles) files << data_folder + data::f_file_name(base);
  for (std::string_view base : data::kUserFiles) files << data_folder + data::f_file_name(base);
  return files;
}

FileDamage::FileDamage(const QString& path, const Damage& damage) : path_(path) {
  original_ = f_read_all(path, &existed_);
  QByteArray bytes = original_;
  // The modulo keeps the position within 0 to the length: for 10 bytes, offset 25 gives 25 % 11 =
  // 3.
  const quint32 where = damage.offset % quint32(bytes.size() + 1);
  switch (damage.kind) {
    case Damage::Overwrite:
      // Only bytes up to the end are replaced, and all the new bytes go in: for 10 bytes, at 8, 5
      // new bytes replace 2 and the file grows to 13.
      bytes.replace(where, qMin<qsizetype>(damage.bytes.size(), bytes.size() - where), damage.bytes);
      break;
    case Damage::Truncate:
      bytes.truncate(where);
      break;
    case Damage::Replace:
      bytes = damage.bytes;
      break;
  }
  s_write_all(path, bytes);
}

FileDamage::~FileDamage() {
  // Removing the file drops the one that the damage created.
  if (existed_)
    s_write_all(path_, original_);
  else
    QFile::remove(path_);
}

}  // namespace fuzz_support
