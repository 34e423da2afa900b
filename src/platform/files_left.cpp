#include "platform/files_left.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// What showing a box may open at once: its image memory, a font, an icon, with room to spare.
constexpr int kFilesForABox = 16;

}  // namespace

int f_files_short(int count) {
  std::vector<int> opened;
  int error = 0;
  while (static_cast<int>(opened.size()) < count) {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      error = errno;
      break;
    }
    opened.push_back(fd);
  }
  for (const int fd : opened) ::close(fd);
  return error == EMFILE || error == ENFILE ? error : 0;
}

void s_box_shown_or_end(const QString& text) {
  const int error = f_files_short(kFilesForABox);
  if (error == 0) return;
  std::fprintf(stderr, "nelvo: %s\nnelvo: no window can be shown: %s; nelvo ends\n", qPrintable(text),
               std::strerror(error));
  std::fflush(stderr);
  ::_exit(1);
}

}  // namespace platform
