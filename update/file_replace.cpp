#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Writes the temporary file through `fill` and closes it; false on any failure.
bool f_temp_fill(int fd, mode_t mode, const std::function<bool(std::FILE*)>& fill) {
  std::FILE* temp = fdopen(fd, "wb");
  if (!temp) {
    close(fd);
    return false;
  }
  // The data must be on disk before the rename, or a crash could leave an empty file behind.
  bool ok = fill(temp) && std::fflush(temp) == 0 && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  if (std::fclose(temp) != 0) ok = false;
  return ok;
}

}  // namespace

bool s_file_replace(const QByteArray& target, mode_t mode, const std::function<bool(std::FILE*)>& fill) {
  QByteArray temp_path = target + ".XXXXXX";
  const int fd = mkostemp(temp_path.data(), O_CLOEXEC);
  if (fd < 0) return false;
  if (!f_temp_fill(fd, mode, fill) || std::rename(temp_path.constData(), target.constData()) != 0) {
    unlink(temp_path.constData());
    return false;
  }
  return true;
}
