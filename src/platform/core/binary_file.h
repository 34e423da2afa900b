// Buffered binary file access over C stdio, the way the dictionary files are read and
// written. Every read and write is checked: a short read or a failed write sets a sticky
// failure flag that callers test with failed(); a closed file reads nothing and fails.
// A file opened "rb" is also mapped into memory and read from the map: the searches probe
// standard files at random places, where a seek and a read through stdio cost several
// microseconds each. Nothing may change a file while it is open "rb".
// Writes, flushes and closes pass the hooks of file_hooks.h (change observer, fault injection).
#pragma once

#include <QString>
#include <cstdint>
#include <cstdio>

namespace platform {

class BinaryFile {
 public:
  BinaryFile() = default;
  ~BinaryFile();
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;
  BinaryFile(BinaryFile&& other) noexcept;
  BinaryFile& operator=(BinaryFile&& other) noexcept;

  // Opens `path` with a C mode ("rb", "rb+", "wb"); closes what was open before.
  // The path goes to the C library as UTF-8. False when the open failed.
  bool open(const QString& path, const char* mode);
  // False when a pending write could not be flushed.
  bool close();
  bool is_open() const { return fp_ != nullptr; }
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
  bool flush();

  bool failed() const { return failed_; }
  void clear_failure() { failed_ = false; }

 private:
  void unmap();

  std::FILE* fp_ = nullptr;
  const unsigned char* map_ = nullptr;  // the whole file, for a file opened "rb"
  std::int64_t map_size_ = 0;
  std::int64_t map_pos_ = 0;
  QString path_;
  bool failed_ = false;
  bool writable_ = false;   // opened for writing
  bool announced_ = false;  // the change observer has been told
  bool written_ = false;    // written since the open
  // The end of the writes still in the stdio buffer, 0 when none: the file on disk does not
  // have them yet. A seek or a flush sends them, or (when that fails) stdio drops them.
  std::int64_t unflushed_end_ = 0;
};

}  // namespace platform
