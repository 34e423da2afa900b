// A file system of one file, mounted over a regular file, whose reads and opens fail on command:
// a disk that fails, for the tests (failing_file.h starts and stops it). Its bytes are those of a
// backing file. A control file, read at every open and read, holds four numbers: the offset from
// which reads fail (-1: none), the error they fail with, the error opens fail with (0: none), and
// which open fails, counted from the control's last change (0: every one). The kernel reads in
// pages: a read that reaches the offset fails whole.
//
//   nelvo_failing_file BACKING CONTROL MOUNTPOINT -f -s
#define FUSE_USE_VERSION 26
#include <fcntl.h>
#include <fuse.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const char* backing = nullptr;
const char* control = nullptr;

struct Faults {
  long long read_from = -1;
  int read_error = 0;
  int open_error = 0;
  long open_at = 0;
  bool changed = false;  // since the last look
};

Faults f_faults_now() {
  static char last[256] = "";
  Faults f;
  char text[256] = "";
  if (std::FILE* c = std::fopen(control, "r")) {
    const std::size_t n = std::fread(text, 1, sizeof text - 1, c);
    text[n] = '\0';
    std::fclose(c);
  }
  if (std::sscanf(text, "%lld %d %d %ld", &f.read_from, &f.read_error, &f.open_error, &f.open_at) != 4) {
    f = Faults{};
  }
  f.changed = std::strcmp(text, last) != 0;
  std::strcpy(last, text);
  return f;
}

int f_result(int ok) { return ok == 0 ? 0 : -errno; }

int fs_getattr(const char* path, struct stat* st) {
  if (std::strcmp(path, "/") != 0) return -ENOENT;
  return f_result(::lstat(backing, st));
}

int fs_open(const char* path, struct fuse_file_info* fi) {
  if (std::strcmp(path, "/") != 0) return -ENOENT;
  static long opens = 0;  // since the control's last change
  const Faults f = f_faults_now();
  if (f.changed) opens = 0;
  ++opens;
  if (f.open_error != 0 && (f.open_at == 0 || f.open_at == opens)) return -f.open_error;
  const int fd = ::open(backing, fi->flags & (O_ACCMODE | O_TRUNC | O_APPEND));
  if (fd < 0) return -errno;
  fi->fh = static_cast<uint64_t>(fd);
  fi->keep_cache = 0;  // every open reads the disk again
  return 0;
}

int fs_read(const char*, char* buf, size_t size, off_t off, struct fuse_file_info* fi) {
  const Faults f = f_faults_now();
  if (f.read_from >= 0 && off + static_cast<off_t>(size) > f.read_from) return -f.read_error;
  const ssize_t got = ::pread(static_cast<int>(fi->fh), buf, size, off);
  return got < 0 ? -errno : static_cast<int>(got);
}

int fs_write(const char*, const char* buf, size_t size, off_t off, struct fuse_file_info* fi) {
  const ssize_t put = ::pwrite(static_cast<int>(fi->fh), buf, size, off);
  return put < 0 ? -errno : static_cast<int>(put);
}

int fs_truncate(const char*, off_t size) { return f_result(::truncate(backing, size)); }

int fs_ftruncate(const char*, off_t size, struct fuse_file_info* fi) {
  return f_result(::ftruncate(static_cast<int>(fi->fh), size));
}

int fs_fsync(const char*, int, struct fuse_file_info* fi) {
  return f_result(::fsync(static_cast<int>(fi->fh)));
}

int fs_release(const char*, struct fuse_file_info* fi) { return f_result(::close(static_cast<int>(fi->fh))); }

int fs_utimens(const char*, const struct timespec tv[2]) {
  return f_result(::utimensat(AT_FDCWD, backing, tv, 0));
}

int fs_chmod(const char*, mode_t mode) { return f_result(::chmod(backing, mode)); }

int fs_chown(const char*, uid_t uid, gid_t gid) { return f_result(::lchown(backing, uid, gid)); }

int fs_statfs(const char*, struct statvfs* st) { return f_result(::statvfs(backing, st)); }

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s BACKING CONTROL MOUNTPOINT [FUSE options]\n", argv[0]);
    return 2;
  }
  backing = argv[1];
  control = argv[2];
  struct fuse_operations ops {};
  ops.getattr = fs_getattr;
  ops.open = fs_open;
  ops.read = fs_read;
  ops.write = fs_write;
  ops.truncate = fs_truncate;
  ops.ftruncate = fs_ftruncate;
  ops.fsync = fs_fsync;
  ops.release = fs_release;
  ops.utimens = fs_utimens;
  ops.chmod = fs_chmod;
  ops.chown = fs_chown;
  ops.statfs = fs_statfs;
  // FUSE takes the program's name, the mount point and the options.
  argv[2] = argv[0];
  return fuse_main(argc - 2, argv + 2, &ops, nullptr);
}
