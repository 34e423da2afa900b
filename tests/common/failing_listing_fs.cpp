// A file system of three empty folders whose top folder cannot be listed to its end, as on a
// failing disk or a network file system that drops: its listing gives "first" and then fails with
// EIO, so "late", which comes after, is never listed, though it can be reached by its name
// (failing_listing.h starts and stops it). Each answer of a listing carries one name, so the
// failure comes at the second read of the folder, after a first that succeeded.
//
//   nelvo_failing_listing MOUNTPOINT -f -s
#define FUSE_USE_VERSION 26
#include <fuse.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>

namespace {

bool f_folder(const char* path) {
  return std::strcmp(path, "/") == 0 || std::strcmp(path, "/first") == 0 || std::strcmp(path, "/late") == 0;
}

int fs_getattr(const char* path, struct stat* st) {
  if (!f_folder(path)) return -ENOENT;
  *st = {};
  st->st_mode = S_IFDIR | 0755;
  st->st_nlink = 2;
  return 0;
}

// `offset` is where the last answer left off: each name is given with the offset that follows it.
int fs_readdir(const char* path, void* buf, fuse_fill_dir_t filler, off_t offset, struct fuse_file_info*) {
  if (!f_folder(path)) return -ENOENT;
  const bool top = std::strcmp(path, "/") == 0;
  const char* names[] = {".", "..", "first"};
  const int count = top ? 3 : 2;
  if (offset < count) {
    filler(buf, names[offset], nullptr, offset + 1);
    return 0;
  }
  return top ? -EIO : 0;
}

int fs_statfs(const char*, struct statvfs* st) {
  *st = {};
  st->f_bsize = 4096;
  st->f_namemax = 255;
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  struct fuse_operations ops {};
  ops.getattr = fs_getattr;
  ops.readdir = fs_readdir;
  ops.statfs = fs_statfs;
  return fuse_main(argc, argv, &ops, nullptr);
}
