// A file written whole in place of whatever its name holds, keeping what it may keep of a regular
// file it replaces: the one implementation behind the Saves of files the user chose.
//
// What a caller must know:
// - Every step goes through the folder open as `folder` (O_RDONLY|O_DIRECTORY): a new file under
//   a marked temporary name (`mark`'s word and six random letters, short enough to fit beside any
//   name), written, synced, renamed over `name`, then the folder synced. The rename replaces
//   whatever the name holds then, a link included, and never writes through one.
// - What the new file keeps of a regular file it replaces is file_kept.h's rule, given after its
//   bytes: no other user reads the new content of a file they could not read before. A name that
//   cannot be looked at is not replaced: the old file's rights could not be kept.
// - On any failure, the target is as it was and no temporary is left.
// - `gate` sees the steps Write, Flush and Rename with `name`, and may fail one as the system
//   would; empty lets every step run.
#pragma once

#include <QByteArray>
#include <functional>

#include "platform/place/file_place.h"
#include "platform/place/place_mark.h"

namespace platform {

struct Replaced {
  bool ok = false;
  // Why not: the system's error, or the gate's or the last check's; 0 when none gave one.
  int error = 0;
  // Not ok because the access list that keeps everyone's rights could not be given to the new
  // file (`error` says why: EINVAL where this user namespace maps no id the list names,
  // EOPNOTSUPP where the file system keeps no lists and the owner or group would change).
  bool access_list = false;
  // Not ok because the rename over `name` itself was refused (`error` says why).
  bool rename_refused = false;
  // Ok, but the folder could not be synced after the rename (its error): the new name may not be
  // on the disk yet.
  int unsynced = 0;
};

// Asked once the new file is complete and synced, just before the rename: 0 lets the rename go
// ahead; an error number stops it, the target as it was, and becomes Replaced::error.
using ReplaceCheck = std::function<int()>;

Replaced f_file_replaced(int folder, const QByteArray& name, const QByteArray& bytes, const PlaceMark& mark,
                         const PlaceGate& gate, const ReplaceCheck& before_rename = {});

}  // namespace platform
