#include "userdic/user_files_seen.h"

#include <sys/stat.h>
#include <sys/statfs.h>

#include <QFile>
#include <algorithm>
#include <ctime>
#include <iterator>

namespace userdic {

UserFilesSeen f_user_files_seen(const data::MainState& m) {
  UserFilesSeen seen;
  seen.reserve(m.user_file_path.size());
  for (const QString& path : m.user_file_path) {
    FileSeen file;
    file.path = path;
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) == 0) {
      file.exists = true;
      file.device = st.st_dev;
      file.inode = st.st_ino;
      file.size = st.st_size;
      file.mode = st.st_mode;
      file.owner = st.st_uid;
      file.group = st.st_gid;
      file.modified_s = st.st_mtim.tv_sec;
      file.modified_ns = st.st_mtim.tv_nsec;
      file.changed_s = st.st_ctim.tv_sec;
      file.changed_ns = st.st_ctim.tv_nsec;
      struct statfs fs {};
      if (statfs(QFile::encodeName(path).constData(), &fs) == 0) file.file_system = fs.f_type;
    }
    seen.push_back(file);
  }
  return seen;
}

namespace {

// The local file systems whose change time is their own, kept to the nanosecond and moved by every
// write (statfs's f_type): ext2/3/4, XFS, Btrfs, tmpfs, F2FS, bcachefs.
constexpr long long kChangeShowing[] = {0xEF53, 0x58465342, 0x9123683E, 0x01021994, 0xF2F52010, 0xCA451A4E};

bool f_shows_changes(const FileSeen& file) {
  if (!file.exists) return true;  // the file's making shows
  // A change time in whole seconds: an ext file system of small inodes, or one that keeps none.
  if (file.changed_ns == 0) return false;
  return std::find(std::begin(kChangeShowing), std::end(kChangeShowing), file.file_system) !=
         std::end(kChangeShowing);
}

}  // namespace

bool f_seen_shows_changes(const UserFilesSeen& seen) {
  return std::all_of(seen.begin(), seen.end(), f_shows_changes);
}

bool f_seen_settled(const UserFilesSeen& seen) {
  long long last_s = 0;
  long long last_ns = 0;
  for (const FileSeen& file : seen)
    if (file.changed_s > last_s || (file.changed_s == last_s && file.changed_ns > last_ns)) {
      last_s = file.changed_s;
      last_ns = file.changed_ns;
    }
  // The file systems stamp by the coarse clock; a clock set back gives up after 50 ms.
  for (int wait = 0; wait <= 50; ++wait) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    if (now.tv_sec > last_s || (now.tv_sec == last_s && now.tv_nsec > last_ns)) return true;
    const timespec ms{0, 1000000};
    nanosleep(&ms, nullptr);
  }
  return false;
}

}  // namespace userdic
