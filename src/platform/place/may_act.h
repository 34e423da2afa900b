// Whether this process may act on a file, as the kernel answers for it, and the sticky bit's rule:
// the one answer the Saves, the placing, the updater and the single-instance lock go by.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

// Why this process may not do `mode` (R_OK, W_OK, X_OK or F_OK) to `name` in the folder open as
// `folder` (AT_FDCWD: `name` a path), its links followed: 0 when it may, else the kernel's reason
// (EACCES, EROFS, EPERM for an immutable file), for the effective ids, access lists and
// capabilities included. Where the kernel lacks the newer call, or a system-call filter refuses it
// (older container runtimes answer EPERM), the older call is asked, for the real ids: the same in
// a program that is not set-id. Where neither answers, 0: the act itself decides and tells its own
// failure. System calls only: a child forked from threads may ask it.
int f_act_refused(int folder, const char* name, int mode);

// The sticky bit's rule: in a folder with it (of status `folder`), only the entry's owner
// (`entry_owner`), the folder's owner, or a user with CAP_FOWNER may remove or rename the entry,
// or rename another over it. Whether it bars the user `uid`, who holds that capability or not.
bool f_sticky_bars(const struct stat& folder, uid_t entry_owner, uid_t uid, bool fowner);
// Whether it bars this process: its effective user, its own capability.
bool f_sticky_bars_me(const struct stat& folder, uid_t entry_owner);

}  // namespace platform
