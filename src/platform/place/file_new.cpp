#include "platform/place/file_new.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// Attempts at a free temporary name before giving up; another file under a random name is rare.
constexpr int kNameTries = 100;
constexpr int kOpenFlags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;

// 0, or the error number the gate fails the step with.
int f_gate_error(const PlaceGate& gate, PlaceStep step, const QByteArray& name) {
  return gate ? gate(step, name) : 0;
}

// A file system that makes no hard links says so at the link (EXDEV and EMLINK from some network
// and FUSE file systems).
bool f_links_unsupported(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EXDEV || error == EMLINK;
}

// Gives the open file its owner and group, else its group alone; 0, or the error. A failure the
// gate makes counts as the system's would.
int f_owner_give(int fd, const std::optional<FileOwner>& owner, const PlaceGate& gate,
                 const QByteArray& name) {
  if (!owner) return 0;
  const int error = f_gate_error(gate, PlaceStep::Owner, name);
  if (error == 0) return f_fd_owner_give(fd, *owner);
  return f_rights_refused(error) ? f_fd_group_give(fd, owner->gid) : error;
}

// Gives the open file the mode chosen for it as it now is; 0, or the error.
int f_mode_give(int fd, const FileRights& rights, const PlaceGate& gate, const QByteArray& name) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  // The owner was given before: a change of owner may clear the set-user and set-group bits.
  int error = f_gate_error(gate, PlaceStep::Mode, name);
  if (error == 0 && rights.access) {
    error = rights.access(fd, st);
  } else if (error == 0) {
    const mode_t mode = rights.mode ? rights.mode(st) : (S_IRUSR | S_IWUSR);
    if (::fchmod(fd, mode) != 0) error = errno;
  }
  return f_rights_refused(error) ? 0 : error;
}

// Gives the file made as `name` its owner and mode; 0, or the error, the file then removed.
int f_rights_give(int folder_fd, int fd, const QByteArray& name, const FileRights& rights,
                  const PlaceGate& gate) {
  int error = f_owner_give(fd, rights.owner, gate, name);
  if (error == 0) error = f_mode_give(fd, rights, gate, name);
  if (error != 0) ::unlinkat(folder_fd, name.constData(), 0);
  return error;
}

FileMade f_failed(int fd, int error) {
  if (fd >= 0) ::close(fd);
  return {-1, error};
}

// Where no links can be made: the name itself, made exclusively.
FileMade f_name_create(int folder_fd, const QByteArray& name, const FileRights& rights,
                       const PlaceGate& gate) {
  if (const int error = f_gate_error(gate, PlaceStep::Create, name)) return {-1, error};
  const int fd = ::openat(folder_fd, name.constData(), kOpenFlags, S_IRUSR | S_IWUSR);
  if (fd < 0) return {-1, errno};
  if (const int error = f_rights_give(folder_fd, fd, name, rights, gate)) return f_failed(fd, error);
  return {fd, 0};
}

// A new file under a marked temporary name for `name`, open; fd -1 and the error when none could
// be made.
FileMade f_temp_make(int folder_fd, const QByteArray& name, const PlaceMark& mark, const PlaceGate& gate,
                     QByteArray& temp) {
  for (int i = 0; i < kNameTries; ++i) {
    temp = f_marked_temp_name(name, mark);
    if (const int error = f_gate_error(gate, PlaceStep::Create, temp)) return {-1, error};
    const int fd = ::openat(folder_fd, temp.constData(), kOpenFlags, S_IRUSR | S_IWUSR);
    if (fd >= 0) return {fd, 0};
    if (errno != EEXIST) return {-1, errno};
  }
  return {-1, EEXIST};
}

}  // namespace

FileMade f_file_made_whole(int folder_fd, const QByteArray& name, const FileRights& rights,
                           const PlaceMark& mark, const PlaceGate& gate) {
  QByteArray temp;
  const FileMade made = f_temp_make(folder_fd, name, mark, gate, temp);
  if (made.fd < 0) return made;
  if (const int error = f_rights_give(folder_fd, made.fd, temp, rights, gate))
    return f_failed(made.fd, error);
  int error = f_gate_error(gate, PlaceStep::Link, name);
  if (error == 0 && ::linkat(folder_fd, temp.constData(), folder_fd, name.constData(), 0) != 0) error = errno;
  if (error != 0) {
    ::unlinkat(folder_fd, temp.constData(), 0);
    ::close(made.fd);
    if (f_links_unsupported(error)) return f_name_create(folder_fd, name, rights, gate);
    return {-1, error};
  }
  // Left when it cannot be removed: a marked leftover, and the file is under its name.
  if (f_gate_error(gate, PlaceStep::Remove, temp) == 0) ::unlinkat(folder_fd, temp.constData(), 0);
  return made;
}

}  // namespace platform
