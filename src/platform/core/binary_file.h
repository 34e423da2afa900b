// Buffered binary file access over C stdio, the way the dictionary files are read and
// written. Every read and write is checked: a short read or a failed write sets a sticky
// failure flag that callers test with failed(); a closed file reads nothing and fails.
// A file opened "rb" or "r" is read through a few windows of its bytes, each read with one system
// call, so that searches at random places cost little, and a read the disk fails, or one past what
// a file cut short meanwhile still holds, fails instead of ending the program. Only the
// installation's standard files, which are replaced by rename and never changed in place, are
// mapped into memory (open_mapped): the searches probe them at random places all the time.
// Writes, flushes and closes pass the hooks of file_hooks.h (change observer, fault injection);
// so do failed opens and reads of files opened "rb" or "rb+", the dictionary's own (a file from
// outside, opened "r", is its reader's to tell).
//
// While a FileHold lives, the files it names are opened from memory (see FileHold).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

namespace platform {

struct HeldFile;
struct FileMapping;
struct ReadWindows;

class BinaryFile {
 public:
  BinaryFile();
  ~BinaryFile();
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;
  BinaryFile(BinaryFile&& other) noexcept;
  BinaryFile& operator=(BinaryFile&& other) noexcept;

  // Opens `path` with a C mode ("rb", "rb+", "wb"); closes what was open before.
  // The path goes to the C library as UTF-8. False when the open failed.
  bool open(const QString& path, const char* mode);
  // Opens a standard file of the installation "rb", read through a memory map (a file whose reads
  // are to fail, an empty one or one mmap refuses: through windows). Never for a user file.
  bool open_mapped(const QString& path);
  // False when a pending write could not be flushed.
  bool close();
  bool is_open() const { return fp_ != nullptr || held_ || mapping_; }
  const QString& path() const { return path_; }

  bool seek(std::int64_t offset);  // from the start
  bool skip(std::int64_t delta);   // from the current position
  std::int64_t tell() const;       // -1 when closed
  // The length the file has with this handle's writes, those still in the stdio buffer too;
  // -1 when closed or when it cannot be told. Moves nothing, so a search keeps its read buffer.
  std::int64_t size() const;

  // Reads exactly n bytes; false (and failed()) when fewer were there.
  bool read(void* buffer, std::size_t n);
  bool write(const void* buffer, std::size_t n);
  // Copies n bytes at `from` to `to` (the two may overlap), as a read and then a write of them
  // would, one write step; the position is left undefined.
  bool copy_within(std::int64_t from, std::int64_t to, std::size_t n);
  // The bytes from `at` to `end` move n places up, over what lies behind `end` (the file grows
  // as needed), and `bytes` (n of them; null: zeros) go at `at`: as copy_within and a write. In
  // memory the moved bytes cost nothing; on the disk the file grows first.
  bool insert_within(std::int64_t at, std::int64_t end, const void* bytes, std::size_t n);
  // The bytes from at + n to `end` move n places down; the n bytes before `end` stay as they were.
  bool erase_within(std::int64_t at, std::int64_t end, std::size_t n);
  bool flush();

  bool failed() const { return failed_; }
  void clear_failure() { failed_ = false; }
  // The system's error of a read that failed (a disk's EIO, and EIO for a file read through windows
  // that is now shorter than it was at the open), 0 when none did; a read that found the file
  // shorter than asked is no error otherwise. Kept until the next open.
  int read_error() const { return read_error_; }
  // The system's error of the last open that failed, 0 when it did not.
  int open_error() const { return open_error_; }

 private:
  bool f_open(const QString& path, const char* mode, bool mapped);
  void unmap();
  // Notes a failed read with the system's error, and tells the change observer of one of a
  // dictionary file.
  void s_read_failed(int error);
  // The open of a file a FileHold names; nullopt when it holds no such file.
  std::optional<bool> f_open_held(const QString& path, const char* mode);
  bool f_held_write(const void* buffer, std::size_t n);
  // Reads what only the disk has of the held file, before a change that moves bytes; false (the
  // change failed) when it cannot be read.
  bool f_held_whole();
  // Tells the change observer of a write at the position, unless it knows of it already.
  bool f_write_told();
  // A read of a file opened "r", through its windows.
  bool f_window_read(void* buffer, std::size_t n);

  std::FILE* fp_ = nullptr;
  std::shared_ptr<const FileMapping> mapping_;  // the whole file, for a file opened "rb"
  const unsigned char* map_ = nullptr;          // mapping_'s bytes
  std::int64_t map_size_ = 0;
  std::int64_t map_pos_ = 0;
  std::shared_ptr<HeldFile> held_;        // the file as a FileHold keeps it; map_pos_ is the position
  std::unique_ptr<ReadWindows> windows_;  // for a file opened "r"; map_pos_ is the position
  QString path_;
  bool failed_ = false;
  int read_error_ = 0;
  int open_error_ = 0;
  bool writable_ = false;  // opened for writing
  bool from_outside_ = false;  // opened "r": its failed reads are its reader's to tell
  std::int64_t open_size_ = 0;  // for a file read through windows: its length at the open
  // Writes at or past this offset need no word to the change observer: it has been told of them.
  std::int64_t told_from_ = kNothingTold;
  static constexpr std::int64_t kNothingTold = INT64_MAX;
  bool written_ = false;  // written since the open
  // The end of the writes still in the stdio buffer, 0 when none: the file on disk does not
  // have them yet. A seek or a flush sends them, or (when that fails) stdio drops them.
  std::int64_t unflushed_end_ = 0;
};

// For the span of one change of many files, each through many small reads and writes: the files
// named `held` are read whole at their first read or first change below their end (a file only
// appended to is never read), every open of them ("rb", "rb+", "wb") shares that copy, their reads
// and writes go to memory, and the disk sees their changes only at f_write_back, one write and
// one flush per changed file, from its first changed byte on. The files named `kept` (read
// only, never changed while the hold lives) stay mapped once opened, so that switching a handle
// back to one costs nothing.
//
// Writes, flushes and closes of held files pass the hooks as they would on the disk: the change
// observer is told before a file's first change, and each counts its step. The files on disk stay
// as they were until f_write_back; a hold that ends without it drops the changes. Handles that
// outlive their hold fail every read and write. A read of a held file fails, with the system's
// error, when the disk cannot give its bytes at their first need. Memory: the held files read or
// changed below their end, whole, what was appended to the others, and a mapping of the kept
// ones. One hold at a time.
class FileHold {
 public:
  FileHold(const QStringList& held, const QStringList& kept);
  ~FileHold();
  FileHold(const FileHold&) = delete;
  FileHold& operator=(const FileHold&) = delete;

  // Writes every changed file to the disk, in the order of their first changes. False at the
  // first failure, which is reported to the change observer.
  bool f_write_back();
};

}  // namespace platform
