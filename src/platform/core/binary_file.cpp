#include "platform/core/binary_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/byte_blocks.h"
#include "platform/core/file_hooks.h"
#include "platform/core/locked_folder.h"

namespace platform {

struct FileMapping {
  const unsigned char* bytes = nullptr;
  std::int64_t size = 0;
  FileMapping(const unsigned char* b, std::int64_t s) : bytes(b), size(s) {}
  ~FileMapping() { munmap(const_cast<unsigned char*>(bytes), static_cast<std::size_t>(size)); }
  FileMapping(const FileMapping&) = delete;
  FileMapping& operator=(const FileMapping&) = delete;
};

struct HeldFile {
  QString path;
  bool alive = true;  // its hold still lives
  bool exists = false;
  int open_error = 0;  // why it is not there to hold: the system's error of its open
  // The file's first bytes, as many as it had at the first open, are read at their first need: a
  // file the operation only appends to is never read. `bytes` holds what follows them.
  std::int64_t disk_part = 0;
  ByteBlocks bytes;
  bool changed = false;
  bool truncated = false;  // opened "wb": the disk's file is replaced whole
  std::int64_t changed_from = std::numeric_limits<std::int64_t>::max();
};

// The windows a file opened "r" is read through, the least recently used one read anew: the
// searches of an index meet its middle entries again and again, and read the records they point
// at by turns.
struct ReadWindows {
  static constexpr std::int64_t kWindow = 4096;
  struct Window {
    std::int64_t at = -1;
    std::vector<unsigned char> bytes;
    std::uint64_t used = 0;
  };
  std::array<Window, 32> windows;
  std::uint64_t uses = 0;
};

namespace {

struct Hold {
  // Standard containers: memory running out in an insert is thrown to the operation, which tells
  // it; the toolkit's own hash ends the program there.
  std::map<QString, std::shared_ptr<HeldFile>> held;  // taken at the first open
  std::set<QString> held_names;
  std::map<QString, std::shared_ptr<const FileMapping>> kept;
  std::set<QString> kept_names;
  std::vector<std::shared_ptr<HeldFile>> changed;  // in the order of their first changes
};

Hold* hold = nullptr;

// Reads the first `length` bytes of the file into `bytes`: 0, or the system error of an open or a
// read that failed (a file that is missing or no regular file is no error: it is not there to
// hold; one shorter than `length` has changed meanwhile, EIO).
int f_read_first(const QString& path, std::int64_t length, ByteBlocks& bytes, bool& exists) {
  exists = false;
  s_memory_growth();
  errno = 0;
  // Closed however the read ends: memory may run out on the way.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
      std::fopen(QFile::encodeName(path).constData(), "rb"), std::fclose);
  std::FILE* fp = file.get();
  if (!fp) return errno == ENOENT ? 0 : errno;
  struct stat st {};
  int error = 0;
  if (fstat(fileno(fp), &st) == 0 && S_ISREG(st.st_mode)) {
    if (st.st_size < length) error = EIO;
    std::vector<unsigned char> chunk(std::min<std::int64_t>(length, 1 << 16));
    std::int64_t left = error == 0 ? length : 0;
    while (left > 0 && error == 0) {
      const std::size_t n =
          static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(chunk.size())));
      errno = 0;
      if (const int injected = f_read_fault(path); injected != 0) {
        error = injected;
      } else if (std::fread(chunk.data(), 1, n, fp) != n) {
        // Shorter than it was a moment ago: changed meanwhile, or the disk failed.
        error = errno != 0 ? errno : EIO;
      } else {
        bytes.write(bytes.size(), chunk.data(), n);
        left -= static_cast<std::int64_t>(n);
      }
    }
    exists = error == 0;
  }
  if (error != 0) bytes.clear();
  return error;
}

// A held file's length, and whether it is there to hold: a regular file that can be opened for
// reading, as its read at the first need opens it. The system's error when it is not.
int f_disk_length(const QString& path, std::int64_t& length, bool& exists) {
  exists = false;
  length = 0;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  struct stat st {};
  int error = 0;
  if (fstat(fd, &st) != 0) {
    error = errno;
  } else if (S_ISREG(st.st_mode)) {
    exists = true;
    length = st.st_size;
  } else {
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  }
  ::close(fd);
  return error;
}

// Reads the first bytes of a held file that only the disk has yet, before those held after them;
// false, with the system's error, when they cannot be read. Changes nothing then, nor when
// memory runs out (std::bad_alloc).
bool f_held_loaded(HeldFile& h, int& error) {
  error = 0;
  if (h.disk_part == 0) return true;
  ByteBlocks whole;
  bool exists = false;
  error = f_read_first(h.path, h.disk_part, whole, exists);
  if (error == 0 && !exists) error = ENOENT;
  if (error != 0) return false;
  h.bytes.f_each_from(0, [&whole](const unsigned char* bytes, std::size_t n) {
    whole.write(whole.size(), bytes, n);
    return true;
  });
  h.bytes = std::move(whole);
  h.disk_part = 0;
  return true;
}

std::int64_t f_held_size(const HeldFile& h) { return h.disk_part + h.bytes.size(); }

void s_mark_changed(const std::shared_ptr<HeldFile>& h, std::int64_t from) {
  h->changed_from = std::min(h->changed_from, from);
  if (h->changed || !hold) return;
  h->changed = true;
  hold->changed.push_back(h);
}

// A file made by an open "wb" or "ab", as fopen makes one: the umask decides.
constexpr mode_t kNewFileMode = 0666;

// Opens `path` with the C mode `mode` as fopen does, but through its folder (locked_folder.h): a
// file the program changes is never reached through a folder put at the installation's path. A
// descriptor, or -1 with errno set.
int f_file_open_fd(const QString& path, const char* mode) {
  const bool update = std::strchr(mode, '+') != nullptr;
  int flags = O_CLOEXEC;
  switch (mode[0]) {
    case 'r':
      flags |= update ? O_RDWR : O_RDONLY;
      break;
    case 'w':
      flags |= (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
      break;
    case 'a':
      flags |= (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
      break;
    default:
      errno = EINVAL;
      return -1;
  }
  const FolderFile place = f_folder_file(path);
  if (!place.folder.ok()) {
    errno = place.folder.error();
    return -1;
  }
  return ::openat(place.folder.get(), place.name.constData(), flags, kNewFileMode);
}

// As f_file_open_fd, as a stream.
std::FILE* f_file_open(const QString& path, const char* mode) {
  const int fd = f_file_open_fd(path, mode);
  if (fd < 0) return nullptr;
  std::FILE* fp = ::fdopen(fd, mode);
  if (fp == nullptr) ::close(fd);
  return fp;
}

// Writes `n` bytes at `at` whole, going on where a short write stopped; false with errno set.
bool f_write_at(int fd, const unsigned char* bytes, std::size_t n, std::int64_t at) {
  while (n > 0) {
    const ssize_t done = ::pwrite(fd, bytes, n, at);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      if (done == 0) errno = EIO;
      return false;
    }
    bytes += done;
    n -= static_cast<std::size_t>(done);
    at += done;
  }
  return true;
}

// The disk's byte at `at` of a file, read through a descriptor of its own: some drivers place a
// write wrongly on a descriptor that has been read from. False with errno set.
bool f_disk_byte(const QString& path, std::int64_t at, unsigned char& byte) {
  const int fd = f_file_open_fd(path, "rb");
  if (fd < 0) return false;
  ssize_t got = -1;
  do {
    got = ::pread(fd, &byte, 1, at);
  } while (got < 0 && errno == EINTR);
  const int error = got == 1 ? 0 : (got < 0 ? errno : EIO);
  ::close(fd);
  errno = error;
  return error == 0;
}

// Whether the file at `path` is `length` bytes long now, as its folder's descriptor finds it; false
// with errno set (EIO for another length).
bool f_disk_length_is(const QString& path, std::int64_t length) {
  const FolderFile place = f_folder_file(path);
  if (!place.folder.ok()) {
    errno = place.folder.error();
    return false;
  }
  struct stat st {};
  if (::fstatat(place.folder.get(), place.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (st.st_size == length) return true;
  errno = EIO;
  return false;
}

// Moves a write-back that would start at or past the file's end onto its last byte; `last` is
// that byte when only the disk has it. False with errno set.
bool f_append_start(const HeldFile& h, int fd, std::int64_t& from, std::optional<unsigned char>& last) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  if (st.st_size == 0 || from < st.st_size || st.st_size < h.disk_part) return true;
  from = st.st_size - 1;
  if (from >= h.disk_part) return true;
  unsigned char byte = 0;
  if (!f_disk_byte(h.path, from, byte)) return false;
  last = byte;
  return true;
}

// Writes one held file's changes to the disk. They all lie in what is held in memory: a change
// below the part only the disk has reads that part first. Written by position on a descriptor
// never read from, and never starting at the file's end: FAT through FUSE writes misplaced after
// a read on the same descriptor, and refuses or misplaces a write that starts at the end of some
// files. An append starts on the file's last byte instead, written again as it is.
bool f_held_write_back(HeldFile& h) {
  // Through the folder: one replaced while an earlier file's write-back took its time gets nothing.
  errno = 0;
  const int fd = f_file_open_fd(h.path, h.truncated ? "wb" : "rb+");
  std::int64_t from =
      h.truncated ? 0 : std::clamp<std::int64_t>(h.changed_from, h.disk_part, f_held_size(h));
  std::optional<unsigned char> last;
  bool ok = fd >= 0 && (h.truncated || f_append_start(h, fd, from, last));
  ok = ok && !f_fault_step(FileStep::Write);
  std::int64_t at = from;
  if (ok && last) {
    ok = f_write_at(fd, &*last, 1, at);
    ++at;
  }
  ok = ok && h.bytes.f_each_from(at - h.disk_part, [fd, &at](const unsigned char* bytes, std::size_t n) {
    if (!f_write_at(fd, bytes, n, at)) return false;
    at += static_cast<std::int64_t>(n);
    return true;
  });
  ok = ok && !f_fault_step(FileStep::Flush);
  // The first failure's reason: a close after it may set another.
  int error = ok ? 0 : errno;
  if (fd >= 0 && ::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  // Some drivers (FAT through FUSE) cannot make a file shorter, yet say they did.
  if (ok && !f_disk_length_is(h.path, f_held_size(h))) {
    ok = false;
    error = errno;
  }
  if (!ok) s_report_change_failed(h.path, error);
  return ok;
}

}  // namespace

FileHold::FileHold(const QStringList& held, const QStringList& kept) {
  delete hold;
  hold = new Hold;
  hold->held_names = std::set<QString>(held.begin(), held.end());
  hold->kept_names = std::set<QString>(kept.begin(), kept.end());
}

FileHold::~FileHold() {
  if (!hold) return;
  for (const auto& [path, h] : hold->held) h->alive = false;
  delete hold;
  hold = nullptr;
}

bool FileHold::f_write_back() {
  if (!hold) return false;
  for (const std::shared_ptr<HeldFile>& h : hold->changed) {
    if (!h->changed) continue;
    if (!f_held_write_back(*h)) return false;
    h->changed = false;
    h->truncated = false;
    h->changed_from = std::numeric_limits<std::int64_t>::max();
  }
  hold->changed.clear();
  return true;
}

BinaryFile::BinaryFile() = default;

BinaryFile::~BinaryFile() { close(); }

BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : fp_(std::exchange(other.fp_, nullptr)),
      mapping_(std::move(other.mapping_)),
      map_(std::exchange(other.map_, nullptr)),
      map_size_(std::exchange(other.map_size_, 0)),
      map_pos_(std::exchange(other.map_pos_, 0)),
      held_(std::move(other.held_)),
      windows_(std::move(other.windows_)),
      path_(std::move(other.path_)),
      failed_(other.failed_),
      read_error_(other.read_error_),
      open_error_(other.open_error_),
      writable_(std::exchange(other.writable_, false)),
      from_outside_(std::exchange(other.from_outside_, false)),
      open_size_(std::exchange(other.open_size_, 0)),
      told_from_(std::exchange(other.told_from_, kNothingTold)),
      written_(std::exchange(other.written_, false)),
      unflushed_end_(std::exchange(other.unflushed_end_, 0)) {}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
  if (this != &other) {
    close();
    fp_ = std::exchange(other.fp_, nullptr);
    mapping_ = std::move(other.mapping_);
    map_ = std::exchange(other.map_, nullptr);
    map_size_ = std::exchange(other.map_size_, 0);
    map_pos_ = std::exchange(other.map_pos_, 0);
    held_ = std::move(other.held_);
    windows_ = std::move(other.windows_);
    path_ = std::move(other.path_);
    failed_ = other.failed_;
    read_error_ = other.read_error_;
    open_error_ = other.open_error_;
    writable_ = std::exchange(other.writable_, false);
    from_outside_ = std::exchange(other.from_outside_, false);
    open_size_ = std::exchange(other.open_size_, 0);
    told_from_ = std::exchange(other.told_from_, kNothingTold);
    written_ = std::exchange(other.written_, false);
    unflushed_end_ = std::exchange(other.unflushed_end_, 0);
  }
  return *this;
}

std::optional<bool> BinaryFile::f_open_held(const QString& path, const char* mode) {
  if (!hold) return std::nullopt;
  const bool read_only = std::strcmp(mode, "rb") == 0;
  if (read_only && hold->kept_names.count(path) > 0) {
    const auto kept = hold->kept.find(path);
    if (kept == hold->kept.end()) return std::nullopt;  // mapped at this open, then kept
    mapping_ = kept->second;
    map_ = mapping_->bytes;
    map_size_ = mapping_->size;
    return true;
  }
  if (hold->held_names.count(path) == 0) return std::nullopt;
  const bool truncating = std::strcmp(mode, "wb") == 0;
  if (!read_only && !truncating && std::strcmp(mode, "rb+") != 0) return std::nullopt;
  if (hold->held.count(path) == 0) {
    auto read = std::make_shared<HeldFile>();
    read->path = path;
    // Its bytes are read at their first need.
    read->open_error = f_disk_length(path, read->disk_part, read->exists);
    hold->held.emplace(path, std::move(read));
  }
  std::shared_ptr<HeldFile>& h = hold->held[path];
  if (truncating) {
    if (!f_announce_change(path)) return false;
    told_from_ = 0;
    h->exists = true;
    h->truncated = true;
    h->disk_part = 0;
    h->bytes.clear();
    s_mark_changed(h, 0);
  } else if (!h->exists) {
    open_error_ = h->open_error;
    s_report_open_failed(path, h->open_error);
    return false;
  }
  held_ = h;
  return true;
}

bool BinaryFile::open(const QString& path, const char* mode) { return f_open(path, mode, false); }

bool BinaryFile::open_mapped(const QString& path) { return f_open(path, "rb", true); }

bool BinaryFile::f_open(const QString& path, const char* mode, bool mapped) {
  close();
  failed_ = false;
  read_error_ = 0;
  open_error_ = 0;
  path_ = path;
  const bool read_only = std::strcmp(mode, "rb") == 0 || std::strcmp(mode, "r") == 0;
  writable_ = !read_only;
  from_outside_ = std::strcmp(mode, "r") == 0;
  open_size_ = 0;
  told_from_ = kNothingTold;
  written_ = false;
  unflushed_end_ = 0;
  if (const std::optional<bool> held = f_open_held(path, mode)) return *held;
  // These modes change the file at the open itself.
  if (std::strchr(mode, 'w') || std::strchr(mode, 'a')) {
    if (!f_announce_change(path)) return false;
    told_from_ = 0;
  }
  errno = 0;
  // A file that the open itself changes is reached through its folder (locked_folder.h). One opened
  // to read, or "rb+" (a user table in its slot), is opened where its path leads now: nothing writes
  // through such a handle outside an operation, and inside one the user files are held and written
  // back through their folder, so that a data folder the copy may not write still reads.
  const bool changes_at_open = std::strchr(mode, 'w') != nullptr || std::strchr(mode, 'a') != nullptr;
  fp_ = changes_at_open ? f_file_open(path, mode) : std::fopen(QFile::encodeName(path).constData(), mode);
  if (!fp_) {
    const int error = errno != 0 ? errno : EIO;
    open_error_ = error;
    if (std::strchr(mode, 'w') || std::strchr(mode, 'a'))
      s_report_change_failed(path, error);
    else if (!from_outside_)
      s_report_open_failed(path, error);
    return false;
  }
  if (!read_only) return true;
  struct stat st {};
  if (fstat(fileno(fp_), &st) != 0) st.st_size = 0;
  // A file whose reads are to fail is read where they can.
  if (mapped && f_read_fault(path) == 0 && st.st_size > 0) {
    void* p = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fileno(fp_), 0);
    if (p != MAP_FAILED) {
      mapping_ = std::make_shared<const FileMapping>(static_cast<const unsigned char*>(p), st.st_size);
      map_ = mapping_->bytes;
      map_size_ = mapping_->size;
      map_pos_ = 0;
      if (hold && hold->kept_names.count(path) > 0) hold->kept[path] = mapping_;
      return true;
    }
  }
  windows_ = std::make_unique<ReadWindows>();
  open_size_ = st.st_size;
  map_pos_ = 0;
  return true;
}

void BinaryFile::unmap() {
  mapping_.reset();
  map_ = nullptr;
  map_size_ = 0;
  map_pos_ = 0;
}

bool BinaryFile::close() {
  unmap();
  windows_.reset();
  if (held_) {
    const bool injected = written_ && f_fault_step(FileStep::Flush);
    if (injected) s_report_change_failed(path_);
    held_.reset();
    written_ = false;
    return !injected;
  }
  if (!fp_) return true;
  // A full disk shows at the close of buffered writes, so it counts as a flush.
  const bool injected = written_ && f_fault_step(FileStep::Flush);
  errno = 0;
  const bool ok = std::fclose(fp_) == 0 && !injected;
  const int error = injected ? 0 : errno;
  fp_ = nullptr;
  if (!ok && written_) s_report_change_failed(path_, error);
  written_ = false;
  unflushed_end_ = 0;
  return ok;
}

bool BinaryFile::seek(std::int64_t offset) {
  if ((map_ || held_ || windows_) && offset >= 0) {
    map_pos_ = offset;
    return true;
  }
  if (!fp_ || offset < 0) {
    failed_ = true;
    return false;
  }
  // A seek sends the buffered writes out first, or drops them when they cannot be written.
  const bool ok = fseeko(fp_, offset, SEEK_SET) == 0;
  unflushed_end_ = 0;
  if (!ok) failed_ = true;
  return ok;
}

bool BinaryFile::skip(std::int64_t delta) {
  if ((map_ || held_ || windows_) && map_pos_ + delta >= 0) {
    map_pos_ += delta;
    return true;
  }
  if (!fp_) {
    failed_ = true;
    return false;
  }
  const bool ok = fseeko(fp_, delta, SEEK_CUR) == 0;
  unflushed_end_ = 0;
  if (!ok) failed_ = true;
  return ok;
}

std::int64_t BinaryFile::tell() const {
  if (map_ || held_ || windows_) return map_pos_;
  return fp_ ? ftello(fp_) : -1;
}

std::int64_t BinaryFile::size() const {
  if (map_) return map_size_;
  if (held_) return held_->alive ? f_held_size(*held_) : -1;
  if (!fp_ || unflushed_end_ < 0) return -1;
  // Seeking to the end and back would drop the read buffer on every search of a user file.
  struct stat st {};
  if (fstat(fileno(fp_), &st) != 0) return -1;
  return std::max<std::int64_t>(st.st_size, unflushed_end_);
}

bool BinaryFile::read(void* buffer, std::size_t n) {
  // As fread: a short read takes what is there and fails.
  if (held_) {
    if (held_->alive && map_pos_ < held_->disk_part && n > 0 && !f_held_loaded(*held_, read_error_)) {
      // What the operation would go on from could be wrong: it fails whole.
      failed_ = true;
      s_report_read_failed(path_, read_error_);
      return false;
    }
    const std::int64_t at = held_->alive ? map_pos_ - held_->disk_part : -1;
    const std::size_t got = at >= 0 ? held_->bytes.read(at, buffer, n) : 0;
    map_pos_ += static_cast<std::int64_t>(got);
    if (got == n) return true;
    failed_ = true;
    return false;
  }
  if (map_) {
    const std::int64_t left = map_pos_ < map_size_ ? map_size_ - map_pos_ : 0;
    const std::size_t got = static_cast<std::uint64_t>(left) < n ? static_cast<std::size_t>(left) : n;
    if (got > 0) std::memcpy(buffer, map_ + map_pos_, got);
    map_pos_ += static_cast<std::int64_t>(got);
    if (got == n) return true;
    failed_ = true;
    return false;
  }
  if (!fp_) {
    failed_ = true;
    return false;
  }
  if (const int injected = f_read_fault(path_); injected != 0) {
    s_read_failed(injected);
    return false;
  }
  if (windows_) return f_window_read(buffer, n);
  errno = 0;
  if (std::fread(buffer, 1, n, fp_) != n) {
    if (std::ferror(fp_)) {
      s_read_failed(errno != 0 ? errno : EIO);
    } else {
      failed_ = true;
    }
    return false;
  }
  return true;
}

void BinaryFile::s_read_failed(int error) {
  failed_ = true;
  if (read_error_ != 0) return;
  read_error_ = error;
  if (!from_outside_) s_report_read_failed(path_, error);
}

bool BinaryFile::f_window_read(void* buffer, std::size_t n) {
  auto* out = static_cast<unsigned char*>(buffer);
  std::size_t left = n;
  while (left > 0) {
    ReadWindows::Window* window = nullptr;
    ReadWindows::Window* oldest = &windows_->windows[0];
    for (ReadWindows::Window& w : windows_->windows) {
      if (w.at >= 0 && map_pos_ >= w.at && map_pos_ < w.at + static_cast<std::int64_t>(w.bytes.size()))
        window = &w;
      if (w.used < oldest->used) oldest = &w;
    }
    if (!window) {
      window = oldest;
      const std::int64_t at = map_pos_ - map_pos_ % ReadWindows::kWindow;
      window->at = -1;
      window->bytes.resize(ReadWindows::kWindow);
      ssize_t got = -1;
      do {
        got = ::pread(fileno(fp_), window->bytes.data(), window->bytes.size(), at);
      } while (got < 0 && errno == EINTR);
      if (got < 0 || at + got <= map_pos_) {
        const int error = got < 0 ? errno : 0;
        window->bytes.clear();
        // The disk failed; or the bytes asked for are gone from a file that held them at the
        // open: it was cut short under the reader, whose earlier reads may not fit the later ones.
        if (error != 0 || map_pos_ < open_size_)
          s_read_failed(error != 0 ? error : EIO);
        else
          failed_ = true;  // past the end, as a short read
        return false;
      }
      window->bytes.resize(static_cast<std::size_t>(got));
      window->at = at;
    }
    window->used = ++windows_->uses;
    const auto skip = static_cast<std::size_t>(map_pos_ - window->at);
    const std::size_t take = std::min(left, window->bytes.size() - skip);
    std::memcpy(out, window->bytes.data() + skip, take);
    out += take;
    left -= take;
    map_pos_ += static_cast<std::int64_t>(take);
  }
  return true;
}

bool BinaryFile::f_held_write(const void* buffer, std::size_t n) {
  HeldFile& h = *held_;
  if (!writable_ || !h.alive) {
    failed_ = true;
    s_report_change_failed(path_);
    return false;
  }
  if (map_pos_ < h.disk_part && n > 0 && !f_held_whole()) return false;
  // As a write past the end on the disk: the gap reads as zeros.
  if (n > 0) {
    s_memory_growth();
    h.bytes.write(map_pos_ - h.disk_part, buffer, n);
  }
  s_mark_changed(held_, map_pos_);
  map_pos_ += static_cast<std::int64_t>(n);
  return true;
}

bool BinaryFile::write(const void* buffer, std::size_t n) {
  if (!fp_ && !held_) {
    failed_ = true;
    return false;
  }
  if (!f_write_told()) {
    failed_ = true;
    return false;
  }
  const bool injected = f_fault_step(FileStep::Write);
  if (held_ && !injected) {
    if (!f_held_write(buffer, n)) return false;
    written_ = true;
    return true;
  }
  errno = 0;
  if (injected || std::fwrite(buffer, 1, n, fp_) != n) {
    // stdio drops the bytes it could not write out: the file holds what reached the disk.
    if (!injected) unflushed_end_ = 0;
    failed_ = true;
    s_report_change_failed(path_, injected ? 0 : errno);
    return false;
  }
  written_ = true;
  // The buffered bytes run up to the position: a seek or flush came before any earlier ones.
  if (unflushed_end_ >= 0) {
    const off_t end = ftello(fp_);
    unflushed_end_ = end < 0 ? -1 : std::max<std::int64_t>(unflushed_end_, end);
  }
  return true;
}

bool BinaryFile::f_write_told() {
  const std::int64_t at = held_ || map_ ? map_pos_ : (fp_ ? ftello(fp_) : -1);
  // A position that cannot be told could be anywhere.
  const std::int64_t from = std::max<std::int64_t>(at, 0);
  if (from >= told_from_) return true;
  const std::int64_t told = f_announce_change_from(path_, from);
  if (told < 0) return false;
  told_from_ = told;
  return true;
}

bool BinaryFile::copy_within(std::int64_t from, std::int64_t to, std::size_t n) {
  std::vector<unsigned char> block(n);
  return seek(from) && read(block.data(), n) && seek(to) && write(block.data(), n);
}

bool BinaryFile::insert_within(std::int64_t at, std::int64_t end, const void* bytes, std::size_t n) {
  if (at < 0 || end < at) {
    failed_ = true;
    return false;
  }
  const auto moved = static_cast<std::size_t>(end - at);
  if (held_ && held_->alive) {
    // One write step, as the bytes it stands for would be one write in memory.
    if (!seek(at) || !write(nullptr, 0) || !f_held_whole()) return false;
    s_memory_growth();
    ByteBlocks& blocks = held_->bytes;
    const std::int64_t over =
        std::min<std::int64_t>(static_cast<std::int64_t>(n), std::max<std::int64_t>(0, blocks.size() - end));
    if (end > blocks.size()) blocks.write(end, nullptr, 0);
    blocks.erase(end, static_cast<std::size_t>(over));
    blocks.insert(at, bytes, n);
    s_mark_changed(held_, at);
    return true;
  }
  // On the disk the file grows first, by the last n bytes copied on, so that a failure later
  // leaves every byte that was there still there once.
  if (moved >= n) {
    if (!copy_within(end - static_cast<std::int64_t>(n), end, n) || !flush()) return false;
    if (moved > n && !copy_within(at, at + static_cast<std::int64_t>(n), moved - n)) return false;
  } else if (moved > 0 && !copy_within(at, at + static_cast<std::int64_t>(n), moved)) {
    return false;
  }
  return seek(at) && write(bytes, n);
}

bool BinaryFile::erase_within(std::int64_t at, std::int64_t end, std::size_t n) {
  if (at < 0 || end < at + static_cast<std::int64_t>(n)) {
    failed_ = true;
    return false;
  }
  const auto moved = static_cast<std::size_t>(end - at) - n;
  if (moved == 0) return true;
  if (held_ && held_->alive && end <= f_held_size(*held_)) {
    if (!seek(at) || !write(nullptr, 0) || !f_held_whole()) return false;
    ByteBlocks& blocks = held_->bytes;
    std::vector<unsigned char> last(n);
    blocks.read(end - static_cast<std::int64_t>(n), last.data(), n);
    blocks.erase(at, n);
    blocks.insert(end - static_cast<std::int64_t>(n), last.data(), n);
    s_mark_changed(held_, at);
    return true;
  }
  return copy_within(at + static_cast<std::int64_t>(n), at, moved);
}

bool BinaryFile::f_held_whole() {
  if (f_held_loaded(*held_, read_error_)) return true;
  failed_ = true;
  s_report_read_failed(path_, read_error_);
  return false;
}

bool BinaryFile::flush() {
  if (!fp_ && !held_) {
    failed_ = true;
    return false;
  }
  const bool injected = written_ && f_fault_step(FileStep::Flush);
  errno = 0;
  const bool flushed = !injected && (held_ || std::fflush(fp_) == 0);
  const int error = flushed || injected ? 0 : errno;
  if (!injected) unflushed_end_ = 0;  // written out, or dropped by stdio
  if (!flushed) {
    failed_ = true;
    if (written_) s_report_change_failed(path_, error);
    return false;
  }
  return true;
}

}  // namespace platform
