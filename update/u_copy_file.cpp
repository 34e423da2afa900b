#include "u_copy_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "file_replace.h"

namespace {

// Mode of a new main executable when none is installed yet.
constexpr mode_t c_default_mode = 0755;

// The source opened for reading, or null when it is missing, not a regular file or empty.
// Opened without blocking so that a pipe or device under that name cannot hang the run.
std::FILE* f_source_open(const QByteArray& source, struct stat& source_stat) {
  const int fd = open(source.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (fstat(fd, &source_stat) != 0 || !S_ISREG(source_stat.st_mode) || source_stat.st_size == 0) {
    close(fd);
    return nullptr;
  }
  std::FILE* in = fdopen(fd, "rb");
  if (!in) close(fd);
  return in;
}

// The mode the copy gets: that of the installed file, else 0755. Nothing when `target` is the
// source itself, which a copy would destroy.
std::optional<mode_t> f_target_mode(const QByteArray& target, const struct stat& source_stat) {
  struct stat target_stat;
  if (stat(target.constData(), &target_stat) != 0) return c_default_mode;
  if (target_stat.st_dev == source_stat.st_dev && target_stat.st_ino == source_stat.st_ino)
    return std::nullopt;
  return S_ISREG(target_stat.st_mode) ? target_stat.st_mode & 07777 : c_default_mode;
}

// Makes a complete, synced copy of `source` beside `target` and returns its path; nothing, with
// nothing left behind, when the copy cannot be made.
std::optional<QByteArray> f_copy_stage(const QByteArray& source, const QByteArray& target) {
  struct stat source_stat;
  std::FILE* in = f_source_open(source, source_stat);
  if (!in) return std::nullopt;
  const std::optional<mode_t> mode = f_target_mode(target, source_stat);
  if (!mode) {
    // Only read: a failed close loses nothing.
    std::fclose(in);
    return std::nullopt;
  }
  return f_file_stage_copy(in, target, *mode);
}

}  // namespace

bool u_copy_file(const QByteArray& source, const QByteArray& target) {
  return u_copy_files({{source, target}}).placed;
}

TPlaceOutcome u_copy_files(const std::vector<TCopy>& copies) {
  std::vector<TStagedFile> staged;
  for (const TCopy& copy : copies) {
    const std::optional<QByteArray> temp = f_copy_stage(copy.source, copy.target);
    if (!temp) {
      for (const TStagedFile& s : staged) unlink(s.temp.constData());
      return {};
    }
    staged.push_back({*temp, copy.target});
  }
  return s_files_place(staged);
}
