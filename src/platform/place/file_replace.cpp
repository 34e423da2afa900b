#include "platform/place/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/place/file_kept.h"

namespace platform {

Replaced f_file_replaced(int folder, const QByteArray& name, const QByteArray& bytes, const PlaceMark& mark,
                         const PlaceGate& gate, const ReplaceCheck& before_rename) {
  KeptFrom old = f_kept_from(folder, name);
  if (old.fd.error() != 0) return {false, old.fd.error()};
  QByteArray temp;
  // The word alone, and no target's name before it: a name short enough to fit beside any name.
  const int fd = f_temp_create(folder, QByteArray(), mark, f_kept_create_mode(old), temp);
  if (fd < 0) return {false, errno};
  // The first step that fails, and the gate's or the system's reason when there is one.
  int error = 0;
  bool access_list = false;
  const auto step = [&](PlaceStep at, const auto& call) {
    error = gate ? gate(at, name) : 0;
    if (error != 0) return false;
    errno = 0;
    if (call()) return true;
    error = errno;
    return false;
  };
  bool ok = step(PlaceStep::Write, [&] {
    if (!f_fd_write_all(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()))) return false;
    const KeptGiven given = f_kept_give(fd, old);
    access_list = given.access_list;
    errno = given.error;
    return given.error == 0;
  });
  // Its rights are given: the old file is not held open over the rename, which would leave it
  // under a hidden name of the file system's (NFS, FUSE) beside the new one.
  old.fd = FolderFd();
  ok = ok && step(PlaceStep::Flush, [&] { return g_place_fsync(fd) == 0; });
  if (::close(fd) != 0 && ok) {
    error = errno;
    ok = false;
  }
  if (ok && before_rename) {
    error = before_rename();
    ok = error == 0;
  }
  bool renaming = false;
  ok = ok && step(PlaceStep::Rename, [&] {
         renaming = true;
         return ::renameat(folder, temp.constData(), folder, name.constData()) == 0;
       });
  if (!ok) {
    ::unlinkat(folder, temp.constData(), 0);
    Replaced failed{false, error};
    failed.access_list = access_list;
    failed.rename_refused = renaming;
    return failed;
  }
  Replaced replaced{true, 0};
  replaced.unsynced = f_fd_folder_sync(folder, name, gate);
  return replaced;
}

}  // namespace platform
