// What a file written in place of another keeps of it: the one rule behind the Save's replacing
// (file_replace.h) and the rewrites of nelvo's own files (file_place.h, NewFile::keeps).
//
// A regular file replaced gives the new one, once its bytes are written: its owner and group as
// far as this process may (root keeps the owner; a user, the group where it is one of theirs; a
// file system that keeps no owners, neither), its access list (none where it had none, whatever
// the folder's default list gave), then its mode. Nobody loses or gains a right by it: where the
// owner or the group is not the old one's, the old owner and the old group get named entries with
// what they had, the new group what the old file gave it (its named entry, else the others'), and
// the mask no more than those entries need (access_list.h, f_access_kept); where such a list
// cannot be given (a file system that keeps no lists, a user namespace that cannot name its users)
// the new file is not made to replace the old. Set-user-id and set-group-id go wherever the new
// file's owner is not the old one's, set-group-id where its group is not. On a file system that
// keeps no owners there are none to keep: a group that is not the old one gets no more than the
// old file gave to others (the mode's group bits, or the list's owning-group entry, whose mask
// stays).
// Until its bytes are written the new file grants no one else anything. A name that held nothing,
// or no regular file (a link is replaced, never followed), gets the rights any new file of the
// process gets: the umask, or the folder's default access list.
#pragma once

#include <sys/stat.h>

#include <QByteArray>

#include "platform/place/folder_fd.h"

namespace platform {

// The regular file a name held, open to read its access list, and its status.
struct KeptFrom {
  FolderFd fd;  // none where the name held no regular file; its error says why it could not open
  struct stat st {};
};

// The regular file `name` holds in the folder open as `folder`. Only "not there" is no file: a
// name that cannot be looked at or opened gives the error, and the caller must not replace it.
// The list is read through this descriptor, never through /proc, which a chroot or a container
// may lack.
KeptFrom f_kept_from(int folder, const QByteArray& name);

// The mode to make the new file with: nothing for anyone else where it replaces `old`, else what
// any new file of the process gets.
mode_t f_kept_create_mode(const KeptFrom& old);

struct KeptGiven {
  int error = 0;             // 0, or the error of the step that failed
  bool access_list = false;  // the old file's access list could not be given to the new one
};

// Gives the new file open as `fd` what it keeps of `old`, in that order: a change of owner or
// group clears set-id bits, and an access list sets the permission bits. A refusal of the owner,
// the group or the mode (f_rights_refused) is no failure; a list that cannot be given or read is,
// with `access_list` set where it could not be given. Nothing to give where `old` is no file.
KeptGiven f_kept_give(int fd, const KeptFrom& old);

}  // namespace platform
