#include "platform/place/may_act.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// Whether the call itself is refused, not the act: the root folder is there for every process to
// look at, so only a filter (or a kernel without the call) refuses F_OK on it.
bool f_newer_call_refused() { return ::faccessat(AT_FDCWD, "/", F_OK, AT_EACCESS) != 0; }
bool f_older_call_refused() { return ::syscall(SYS_faccessat, AT_FDCWD, "/", F_OK) != 0; }

bool f_holds_fowner() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return ::geteuid() == 0;
  return (data[CAP_TO_INDEX(CAP_FOWNER)].effective & CAP_TO_MASK(CAP_FOWNER)) != 0;
}

}  // namespace

int f_act_refused(int folder, const char* name, int mode) {
  // The C library asks the older call itself where the kernel lacks the newer one (ENOSYS).
  if (::faccessat(folder, name, mode, AT_EACCESS) == 0) return 0;
  const int error = errno;
  // EPERM is the kernel's own for writing an immutable file; or a filter's, refusing the call.
  if (error != EPERM || !f_newer_call_refused()) return error;
  // The older call answers for the real ids: of no use where they are not the effective ones.
  if (::getuid() != ::geteuid() || ::getgid() != ::getegid()) return 0;
  if (::syscall(SYS_faccessat, folder, name, mode) == 0) return 0;
  const int older = errno;
  if (older == ENOSYS || (older == EPERM && f_older_call_refused())) return 0;
  return older;
}

bool f_sticky_bars(const struct stat& folder, uid_t entry_owner, uid_t uid, bool fowner) {
  return (folder.st_mode & S_ISVTX) != 0 && !fowner && uid != entry_owner && uid != folder.st_uid;
}

bool f_sticky_bars_me(const struct stat& folder, uid_t entry_owner) {
  // The bit first: outside sticky folders no capability need be asked.
  return (folder.st_mode & S_ISVTX) != 0 && f_sticky_bars(folder, entry_owner, ::geteuid(), f_holds_fowner());
}

}  // namespace platform
