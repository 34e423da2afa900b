// A file system that shows a backing folder again and keeps no
// owners: every change of owner or group answers ENOSYS, as some FUSE file systems do (the
// ownerless_folder.h object starts and stops it). Everything else goes to the backing folder,
// except the calls a control file makes fail, read at each call: a line "CALL NAME ERROR TIMES
// SERIAL", CALL one of getattr, open, chown, chmod, flush, getxattr, NAME a path in the folder ("/old.vud")
// or "*" for any, ERROR the number the call answers (for chown, in place of ENOSYS), TIMES how
// many such calls fail from the line's last change (0: every one), SERIAL changed by each arming.
//
//   nelvo_ownerless_folder BACKING CONTROL MOUNTPOINT -f -s     (CONTROL "-": none)
#define FUSE_USE_VERSION 26
#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string g_backing;
std::string g_control;

std::string f_backing(const char* path) { return g_backing + path; }

int f_result(int ok) { return ok == 0 ? 0 : -errno; }

// The error the control makes `call` on `path` answer, or `otherwise`. Its one line is read at
// each call; the calls it fails are counted from its last change.
int f_fault(const char* call, const char* path, int otherwise = 0) {
  static std::string last;
  static long hits = 0;
  std::FILE* control = g_control.empty() ? nullptr : std::fopen(g_control.c_str(), "r");
  if (control == nullptr) return otherwise;
  char text[4200] = "";
  const std::size_t n = std::fread(text, 1, sizeof text - 1, control);
  text[n] = '\0';
  std::fclose(control);
  if (last != text) hits = 0;
  last = text;
  char which[32];
  char name[4096];
  int error = 0;
  long times = 0;
  if (std::sscanf(text, "%31s %4095s %d %ld", which, name, &error, &times) != 4) return otherwise;
  if (std::strcmp(which, call) != 0 || (std::strcmp(name, "*") != 0 && std::strcmp(name, path) != 0))
    return otherwise;
  if (times != 0 && hits >= times) return otherwise;
  ++hits;
  return -error;
}

int fs_getattr(const char* path, struct stat* st) {
  if (const int fault = f_fault("getattr", path)) return fault;
  return f_result(::lstat(f_backing(path).c_str(), st));
}

int fs_readdir(const char* path, void* buf, fuse_fill_dir_t filler, off_t, struct fuse_file_info*) {
  DIR* dir = ::opendir(f_backing(path).c_str());
  if (dir == nullptr) return -errno;
  while (const dirent* entry = ::readdir(dir)) filler(buf, entry->d_name, nullptr, 0);
  ::closedir(dir);
  return 0;
}

int fs_create(const char* path, mode_t mode, struct fuse_file_info* fi) {
  const int fd = ::open(f_backing(path).c_str(), fi->flags, mode);
  if (fd < 0) return -errno;
  fi->fh = static_cast<uint64_t>(fd);
  return 0;
}

int fs_open(const char* path, struct fuse_file_info* fi) {
  if (const int fault = f_fault("open", path)) return fault;
  const int fd = ::open(f_backing(path).c_str(), fi->flags & ~(O_CREAT | O_EXCL));
  if (fd < 0) return -errno;
  fi->fh = static_cast<uint64_t>(fd);
  return 0;
}

int fs_read(const char*, char* buf, size_t size, off_t off, struct fuse_file_info* fi) {
  const ssize_t got = ::pread(static_cast<int>(fi->fh), buf, size, off);
  return got < 0 ? -errno : static_cast<int>(got);
}

int fs_write(const char*, const char* buf, size_t size, off_t off, struct fuse_file_info* fi) {
  const ssize_t put = ::pwrite(static_cast<int>(fi->fh), buf, size, off);
  return put < 0 ? -errno : static_cast<int>(put);
}

int fs_fsync(const char*, int, struct fuse_file_info* fi) {
  return f_result(::fsync(static_cast<int>(fi->fh)));
}

int fs_flush(const char* path, struct fuse_file_info*) { return f_fault("flush", path); }

int fs_release(const char*, struct fuse_file_info* fi) { return f_result(::close(static_cast<int>(fi->fh))); }

int fs_truncate(const char* path, off_t size) { return f_result(::truncate(f_backing(path).c_str(), size)); }

int fs_rename(const char* from, const char* to) {
  return f_result(::rename(f_backing(from).c_str(), f_backing(to).c_str()));
}

int fs_unlink(const char* path) { return f_result(::unlink(f_backing(path).c_str())); }

int fs_chmod(const char* path, mode_t mode) {
  if (const int fault = f_fault("chmod", path)) return fault;
  return f_result(::chmod(f_backing(path).c_str(), mode));
}

int fs_chown(const char* path, uid_t, gid_t) { return f_fault("chown", path, -ENOSYS); }

// Keeps no extended attributes, access lists among them.
int fs_getxattr(const char* path, const char*, char*, size_t) { return f_fault("getxattr", path, -ENODATA); }

int fs_utimens(const char* path, const struct timespec tv[2]) {
  return f_result(::utimensat(AT_FDCWD, f_backing(path).c_str(), tv, AT_SYMLINK_NOFOLLOW));
}

int fs_statfs(const char*, struct statvfs* st) { return f_result(::statvfs(g_backing.c_str(), st)); }

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s BACKING CONTROL MOUNTPOINT [FUSE options]\n", argv[0]);
    return 2;
  }
  g_backing = argv[1];
  if (std::strcmp(argv[2], "-") != 0) g_control = argv[2];
  struct fuse_operations ops {};
  ops.getattr = fs_getattr;
  ops.readdir = fs_readdir;
  ops.create = fs_create;
  ops.open = fs_open;
  ops.read = fs_read;
  ops.write = fs_write;
  ops.fsync = fs_fsync;
  ops.flush = fs_flush;
  ops.release = fs_release;
  ops.truncate = fs_truncate;
  ops.rename = fs_rename;
  ops.unlink = fs_unlink;
  ops.chmod = fs_chmod;
  ops.chown = fs_chown;
  ops.getxattr = fs_getxattr;
  ops.utimens = fs_utimens;
  ops.statfs = fs_statfs;
  // FUSE takes the program's name, the mount point and the options.
  argv[2] = argv[0];
  return fuse_main(argc - 2, argv + 2, &ops, nullptr);
}
