#include "u_copy_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "file_step_hook.h"
#include "installed_file.h"
#include "own_files.h"
#include "platform/digest/sha256.h"
#include "platform/place/file_place.h"
#include "work_progress.h"

namespace {

// Mode of a new main executable when none is installed yet.
constexpr mode_t c_default_mode = 0755;
// Read in blocks of this many bytes.
constexpr std::size_t c_copy_block = 512;

// The source opened for reading, or -1 when it is missing, not a regular file or empty.
// Opened without blocking so that a pipe or device under that name cannot hang the run.
int f_source_open(const QByteArray& source, struct stat& source_stat) {
  const int fd = open(source.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (fstat(fd, &source_stat) != 0 || !S_ISREG(source_stat.st_mode) || source_stat.st_size == 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// What the copy takes from the installed file it replaces: its mode (0755 when there is none) and
// its owner and group, so that an update run by another user, the superuser, leaves the files the
// owner's own.
struct TTargetTraits {
  mode_t mode = c_default_mode;
  std::optional<platform::FileOwner> owner;
};

// Nothing when `target` is the source itself, which a copy would destroy, or when the look at it
// failed (`error`): a file there whose mode and owner are not known would be replaced by one of
// others.
std::optional<TTargetTraits> f_target_traits(const QByteArray& target, const struct stat& source_stat,
                                             int& error) {
  const TEntryLook look = f_entry_look(target);
  error = look.error;
  if (error != 0) return std::nullopt;
  if (look.kind == TFileKind::Absent) return TTargetTraits{};
  if (look.st.st_dev == source_stat.st_dev && look.st.st_ino == source_stat.st_ino) return std::nullopt;
  if (look.kind != TFileKind::Regular) return TTargetTraits{};
  return TTargetTraits{look.st.st_mode & 07777, platform::FileOwner{look.st.st_uid, look.st.st_gid}};
}

// Copies the rest of `source` into `out`, adding what it copies to `hash`; false on any read or
// write failure, with a read's error in `read_error`.
bool f_copy_stream(int source, int out, platform::Sha256& hash, int& read_error) {
  char buffer[c_copy_block];
  for (;;) {
    const ssize_t n = read(source, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      read_error = errno;
      return false;
    }
    if (n == 0) return true;
    if (!platform::f_fd_write_all(out, buffer, static_cast<std::size_t>(n))) return false;
    hash.add(QByteArrayView(buffer, n));
    s_work_progress_add(n);
  }
}

struct TStagedCopy {
  platform::Staged staged;
  QByteArray digest;   // of what was written
  int read_error = 0;  // the source's read that failed, else 0
};

// Makes a complete, synced copy of `copy.source` beside its target; nothing is left behind when
// the copy cannot be made.
TStagedCopy f_copy_stage(const TCopy& copy) {
  struct stat source_stat;
  const int in = f_source_open(copy.source, source_stat);
  if (in < 0) return {};
  int look_error = 0;
  const std::optional<TTargetTraits> traits = f_target_traits(copy.target, source_stat, look_error);
  if (!traits) {
    close(in);
    TStagedCopy failed;
    failed.staged.error = look_error;
    return failed;
  }
  platform::Sha256 hash;
  int read_error = 0;
  const platform::NewFile file{
      copy.target, traits->mode, copy.needed_access,
      [in, &hash, &read_error](int out) { return f_copy_stream(in, out, hash, read_error); }, traits->owner};
  const platform::Staged staged = platform::f_file_stage(file, c_own_mark, g_file_step_hook);
  // Only read: a failed close loses nothing.
  close(in);
  return {staged, hash.f_hex(), read_error};
}

}  // namespace

bool u_copy_file(const QByteArray& source, const QByteArray& target) {
  return u_copy_files({{source, target}}).placed;
}

TCopyOutcome u_copy_files(const std::vector<TCopy>& copies, const TBeforePlace& before_place) {
  std::vector<platform::StagedFile> staged;
  std::vector<QByteArray> digests;
  const auto s_staged_drop = [&staged] {
    for (const platform::StagedFile& s : staged) unlink(s.temp.constData());
  };
  for (const TCopy& copy : copies) {
    const TStagedCopy temp = f_copy_stage(copy);
    if (temp.staged.temp.isEmpty()) {
      s_staged_drop();
      TCopyOutcome outcome;
      if (temp.staged.failure == platform::StageFailure::Access) outcome.access_missing = copy.target;
      if (temp.read_error != 0) outcome.unread = copy.source;
      outcome.error = temp.read_error != 0 ? temp.read_error : temp.staged.error;
      return outcome;
    }
    staged.push_back({temp.staged.temp, copy.target});
    digests.push_back(temp.digest);
  }
  if (const int error = before_place ? before_place(digests) : 0; error != 0) {
    s_staged_drop();
    TCopyOutcome outcome;
    outcome.error = error;
    return outcome;
  }
  const platform::PlaceOutcome placed = platform::s_files_place(staged, g_file_step_hook);
  return {placed.placed,   QByteArray(),    QByteArray(),
          placed.left_new, placed.unsynced, placed.placed ? 0 : placed.error};
}
