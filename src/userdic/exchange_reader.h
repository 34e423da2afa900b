// An exchange file read in pieces: a few windows of its bytes at a time, so that a file of any
// size costs the import no more memory than its windows (each window that grows counts as a growth
// of memory, file_hooks.h). The file is read through stdio, never mapped: a file on a removed
// stick, or one another program cuts short, then fails a read instead of ending the program.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {
class BinaryFile;
}

// Opens `path` for the import's reading: "r", which the file layer reads through a few windows of
// the file and never maps (binary_file.h). False when it cannot be opened.
bool f_exchange_open(platform::BinaryFile& file, const QString& path);

class ExchangeReader {
 public:
  // Reads the open `file` (see f_exchange_open), which outlives the reader; its size is taken now.
  explicit ExchangeReader(platform::BinaryFile& file);
  // Reads `bytes`, held whole: for files already in memory.
  explicit ExchangeReader(const QByteArray& bytes);
  ExchangeReader(const ExchangeReader&) = delete;
  ExchangeReader& operator=(const ExchangeReader&) = delete;

  // The file's size when the reader was made; -1 when it could not be told.
  qint64 size() const { return size_; }

  // The unsigned big-endian integer of `width` bytes (at most 7) at `pos`; -1 when they do not lie
  // inside the file before `end`, or their read failed.
  qint64 f_be_at(qint64 pos, int width, qint64 end);
  // The `n` bytes at `pos` into `out`; false when they do not lie inside the file, or their read
  // failed.
  bool f_bytes_at(qint64 pos, qint64 n, QByteArray& out);

  // True once a read failed (the disk's error, or a file shorter than its size said). From then on
  // the reader answers nothing (-1, false), not even from the pieces it held.
  bool f_read_failed() const { return read_failed_; }

 private:
  // A piece of the file: `bytes` from `at`. An entry's replay reads an index and a record block
  // by turns, so a few windows are kept, the one least lately used given up for a new piece.
  struct Window {
    QByteArray bytes;
    qint64 at = 0;
    quint64 used = 0;
  };
  // Brings the `n` bytes at `pos` into a window; the window, or null when they do not lie inside
  // the file, or their read failed.
  const Window* f_window_holding(qint64 pos, qint64 n);
  static constexpr int kWindows = 4;

  platform::BinaryFile* file_ = nullptr;  // null: window 0 is the whole file
  Window windows_[kWindows];
  quint64 uses_ = 0;
  qint64 size_ = -1;
  bool read_failed_ = false;
};
