#include "installed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "folder_path.h"
#include "platform/digest/sha256.h"
#include "platform/place/may_act.h"
#include "release_files.h"
#include "work_progress.h"

namespace {

constexpr std::size_t c_read_block = 1 << 16;

}  // namespace

TFileKind f_file_kind(const QByteArray& path) {
  struct stat st;
  if (stat(path.constData(), &st) != 0) return errno == ENOENT ? TFileKind::Absent : TFileKind::Other;
  return S_ISREG(st.st_mode) ? TFileKind::Regular : TFileKind::Other;
}

bool f_same_file(const QByteArray& a, const QByteArray& b) {
  struct stat sa;
  struct stat sb;
  return stat(a.constData(), &sa) == 0 && stat(b.constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

TFileDigest f_file_digest_read(const QByteArray& path) {
  // Told first, so that no device is opened; checked again on what was opened.
  if (f_file_kind(path) != TFileKind::Regular) return {};
  const int fd = open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {std::nullopt, errno};
  struct stat st;
  TFileDigest read_digest;
  if (fstat(fd, &st) != 0) {
    read_digest.error = errno;
  } else if (S_ISREG(st.st_mode)) {
    platform::Sha256 hash;
    char buffer[c_read_block];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        read_digest.error = errno;
        break;
      }
      if (n == 0) {
        read_digest.digest = hash.f_hex();
        break;
      }
      hash.add(QByteArrayView(buffer, n));
      s_work_progress_add(n);
    }
  }
  close(fd);
  return read_digest;
}

std::optional<QByteArray> f_file_digest(const QByteArray& path) { return f_file_digest_read(path).digest; }

TFileDigest f_installed_digest(const QByteArray& path) {
  if (f_file_kind(path) == TFileKind::Absent) return {c_no_file_digest, 0};
  return f_file_digest_read(path);
}

TInstalledDigests f_installed_digests(const QByteArray& install_dir) {
  const TFileDigest program = f_installed_digest(f_folder_file(install_dir, c_main_program));
  const TFileDigest module = f_installed_digest(f_folder_file(install_dir, c_page_module));
  return {program.digest, module.digest, program.error, module.error};
}

int f_read_refusal(const QByteArray& path) {
  return platform::f_act_refused(AT_FDCWD, path.constData(), R_OK);
}
