// Damage to one file of an installation, as a fuzz input or a sweep step describes it, put in
// place for the lifetime of a FileDamage and taken back after.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace fuzz_support {

struct Damage {
  enum Kind { Overwrite, Truncate, Replace } kind = Overwrite;
  int file = 0;        // index into the file list the caller damages
  quint32 offset = 0;  // Overwrite: where the bytes go; Truncate: the new length
  QByteArray bytes;    // Overwrite: the bytes written; Replace: the whole new content
};

// Reads a damage from fuzz input: byte 0 picks the file (modulo `file_count`), byte 1 the kind,
// bytes 2-5 the offset (big-endian), the rest the bytes. An input shorter than 6 bytes is an
// overwrite of nothing.
Damage f_damage_decode(const uint8_t* data, size_t size, int file_count);

// The standard and user dictionary files of a data folder, in file-table order.
QStringList f_dictionary_files(const QString& data_folder);

// Applies `damage` to the file at `path` (an offset past the end is taken modulo the length + 1)
// and restores the original bytes when it goes out of scope.
class FileDamage {
 public:
  FileDamage(const QString& path, const Damage& damage);
  ~FileDamage();
  FileDamage(const FileDamage&) = delete;
  FileDamage& operator=(const FileDamage&) = delete;

 private:
  QString path_;
  QByteArray original_;
  bool existed_ = false;
};

}  // namespace fuzz_support
