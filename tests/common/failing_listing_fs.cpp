// A file system of empty folders that cannot all be listed, as on a failing disk or a network file
// system that drops (failing_listing.h starts and stops it). Of the kind "listing", its top
// folder's listing gives "first" and then fails with EIO, so "late", which comes after, is never
// listed, though it can be reached by its name; each answer of a listing carries one name, so the
// failure comes at the second read of the folder, after a first that succeeded. Of the kind
// "open", its top folder lists "shut" whole, and "shut" cannot be opened (EIO), though its folder
// "in" can be reached by its name.
//
//   nelvo_failing_listing listing|open MOUNTPOINT -f -s
#define FUSE_USE_VERSION 26
#include <fuse.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>

namespace {

bool g_open_fails = false;

bool f_folder(const char* path) {
  if (std::strcmp(path, "/") == 0) return true;
  if (g_open_fails) return std::strcmp(path, "/shut") == 0 || std::strcmp(path, "/shut/in") == 0;
  return std::strcmp(path, "/first") == 0 || std::strcmp(path, "/late") == 0;
}

int fs_opendir(const char* path, struct fuse_file_info*) {
  if (!f_folder(path)) return -ENOENT;
  return g_open_fails && std::strcmp(path, "/shut") == 0 ? -EIO : 0;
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
  const char* names[] = {".", "..", g_open_fails ? "shut" : "first"};
  const int count = top ? 3 : 2;
  if (offset < count) {
    filler(buf, names[offset], nullptr, offset + 1);
    return 0;
  }
  return top && !g_open_fails ? -EIO : 0;
}

int fs_statfs(const char*, struct statvfs* st) {
  *st = {};
  st->f_bsize = 4096;
  st->f_namemax = 255;
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) return 2;
  g_open_fails = std::strcmp(argv[1], "open") == 0;
  // The kind is ours, not the mount's: the rest is for fuse_main.
  argv[1] = argv[0];
  struct fuse_operations ops {};
  ops.getattr = fs_getattr;
  ops.opendir = fs_opendir;
  ops.readdir = fs_readdir;
  ops.statfs = fs_statfs;
  return fuse_main(argc - 1, argv + 1, &ops, nullptr);
}
