/*
 * Writes, parses and reads the placing record kept in the installation folder.
 * f_placing_record_text lays out the three lines, and f_placing_record_parse accepts only bytes of
 * exactly that shape. f_placing_record_read checks the name with lstat, opens it without following
 * links or blocking, and checks again with fstat. It then reads at most one byte past the size
 * limit and parses what it got. The outcome is Absent, Read, Damaged or Unreadable.
 */
#include "placing_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QList>
#include <cerrno>

#include "folder_path.h"
#include "installed_file.h"
#include "release_files.h"

namespace {

const QByteArray c_header = "nelvo-update-placing 1";
// A record is three short lines; anything longer is not one.
constexpr qsizetype c_record_limit = 512;
constexpr qsizetype c_digest_length = 64;

bool f_is_digest(const QByteArray& text) {
  if (text.size() != c_digest_length) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// "<name> <old> <new>": the old and new digests, or nothing.
std::optional<std::pair<QByteArray, QByteArray>> f_entry_parse(const QByteArray& line,
                                                               const QByteArray& name) {
  const QList<QByteArray> fields = line.split(' ');
  if (fields.size() != 3 || fields[0] != name) return std::nullopt;
  // The old field may be c_no_file_digest (no file replaced); the new field must always be a full
  // digest.
  if (fields[1] != c_no_file_digest && !f_is_digest(fields[1])) return std::nullopt;
  if (!f_is_digest(fields[2])) return std::nullopt;
  return std::make_pair(fields[1], fields[2]);
}

// Up to `limit` + 1 bytes of the regular file `fd`, or nothing on a read error, left in errno.
std::optional<QByteArray> f_head_read(int fd, qsizetype limit) {
  // One byte past the limit shows an oversized file as oversized: a 600-byte file yields 513
  // bytes, which the parse rejects against the 512-byte limit.
  QByteArray bytes(limit + 1, '\0');
  qsizetype got = 0;
  while (got < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + got, static_cast<std::size_t>(bytes.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += n;
  }
  bytes.truncate(got);
  return bytes;
}

}  // namespace

QByteArray f_placing_record_text(const TPlacingRecord& record) {
  return c_header + "\n" + c_main_program + " " + record.program_old + " " + record.program_new + "\n" +
         c_page_module + " " + record.module_old + " " + record.module_new + "\n";
}

std::optional<TPlacingRecord> f_placing_record_parse(const QByteArray& bytes) {
  if (bytes.size() > c_record_limit || !bytes.endsWith('\n')) return std::nullopt;
  // The trailing newline is required and chopped, so an extra blank line leaves an empty fourth
  // element and fails the count of three.
  const QList<QByteArray> lines = bytes.chopped(1).split('\n');
  if (lines.size() != 3 || lines[0] != c_header) return std::nullopt;
  const auto program = f_entry_parse(lines[1], c_main_program);
  const auto module = f_entry_parse(lines[2], c_page_module);
  if (!program || !module) return std::nullopt;
  return TPlacingRecord{program->first, program->second, module->first, module->second};
}

TPlacingRecordRead f_placing_record_read(const QByteArray& install_dir) {
  using State = TPlacingRecordRead::State;
  const QByteArray path = f_folder_file(install_dir, c_placing_record);
  struct stat st;
  // The updater writes a regular file there, never a link.
  if (lstat(path.constData(), &st) != 0) {
    if (errno == ENOENT) return {};
    return {State::Unreadable, {}, errno};
  }
  if (!S_ISREG(st.st_mode)) return {State::Damaged, {}};
  // The entry may have changed since lstat: O_NOFOLLOW refuses a link put there, and O_NONBLOCK
  // keeps a pipe from blocking the open.
  const int fd = open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {State::Unreadable, {}, errno};
  std::optional<QByteArray> bytes;
  int error = 0;
  if (fstat(fd, &st) != 0) {
    error = errno;
  } else if (S_ISREG(st.st_mode)) {
    bytes = f_head_read(fd, c_record_limit);
    if (!bytes) error = errno;
  }
  close(fd);
  if (error != 0) return {State::Unreadable, {}, error};
  const std::optional<TPlacingRecord> record = bytes ? f_placing_record_parse(*bytes) : std::nullopt;
  if (!record) return {State::Damaged, {}};
  return {State::Read, *record};
}
