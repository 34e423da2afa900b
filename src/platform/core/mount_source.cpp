#include "platform/core/mount_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace {

struct MountLine {
  unsigned long long id = 0;
  std::string device;  // "major:minor" of the file system
  std::string root;    // the folder of the file system shown at the mount point
  std::string point;
};

// Blanks, tabs, new lines and backslashes in a path stand as "\ooo".
std::string f_unescaped(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto octal = [&](std::size_t at) { return field[at] >= '0' && field[at] <= '7'; };
    if (field[i] == '\\' && i + 3 < field.size() && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

// The mounts this process sees; the system's error when they cannot be read.
int f_mounts_read(std::vector<MountLine>& mounts) {
  const int fd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  std::string text;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return error;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  if (::close(fd) != 0) return errno;
  std::string_view rest(text);
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    // "id parent major:minor root point options ..."
    std::string_view fields[5];
    int count = 0;
    while (count < 5 && !line.empty()) {
      const std::size_t blank = std::min(line.find(' '), line.size());
      fields[count++] = line.substr(0, blank);
      line.remove_prefix(std::min(blank + 1, line.size()));
    }
    if (count < 5) return EINVAL;
    MountLine mount;
    for (const char c : fields[0]) {
      if (c < '0' || c > '9') return EINVAL;
      mount.id = mount.id * 10 + static_cast<unsigned>(c - '0');
    }
    mount.device = std::string(fields[2]);
    mount.root = f_unescaped(fields[3]);
    mount.point = f_unescaped(fields[4]);
    mounts.push_back(std::move(mount));
  }
  return 0;
}

// Whether `above` is a folder strictly above `path`, both as mountinfo gives them.
bool f_strictly_above(const std::string& above, const std::string& path) {
  if (above == "/") return path != "/";
  return path.size() > above.size() && path.compare(0, above.size(), above) == 0 && path[above.size()] == '/';
}

// False with errno set when the kernel does not tell the mount (older than 5.8).
bool f_looked(int fd, struct statx& stx) {
  if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_MNT_ID, &stx) != 0) return false;
  if ((stx.stx_mask & STATX_MNT_ID) != 0) return true;
  errno = ENOSYS;
  return false;
}

}  // namespace

MountSource f_mount_source(int root) {
  MountSource source;
  struct statx at {};
  if (!f_looked(root, at)) {
    source.error = errno;
    return source;
  }
  std::vector<MountLine> mounts;
  if (const int error = f_mounts_read(mounts); error != 0) {
    source.error = error;
    return source;
  }
  const auto self =
      std::find_if(mounts.begin(), mounts.end(), [&](const MountLine& m) { return m.id == at.stx_mnt_id; });
  // Gone since it was looked at: what it showed is not known.
  if (self == mounts.end()) {
    source.error = ENOENT;
    return source;
  }
  if (self->root == "/") return source;
  std::vector<const MountLine*> showing;
  for (const MountLine& m : mounts)
    if (m.id != self->id && m.device == self->device && f_strictly_above(m.root, self->root))
      showing.push_back(&m);
  // The mount that shows least above the folder first: the shortest way there.
  std::sort(showing.begin(), showing.end(),
            [](const MountLine* a, const MountLine* b) { return a->root.size() > b->root.size(); });
  int error = 0;
  for (const MountLine* m : showing) {
    const std::string below = m->root == "/" ? self->root : self->root.substr(m->root.size());
    const std::string path = m->point == "/" ? below : m->point + below;
    FolderFd found(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC), 0);
    struct statx stx {};
    if (!found.ok() || !f_looked(found.get(), stx)) {
      if (error == 0) error = errno;
      continue;
    }
    // Another mount on the way, or a folder renamed since: not the folder sought, or not seen
    // through the mount whose ".." leads above it.
    if (stx.stx_mnt_id != m->id || stx.stx_dev_major != at.stx_dev_major ||
        stx.stx_dev_minor != at.stx_dev_minor || stx.stx_ino != at.stx_ino) {
      if (error == 0) error = ENOENT;
      continue;
    }
    source.folder = std::move(found);
    return source;
  }
  source.error = error;
  return source;
}

}  // namespace platform
