// The user tables as the disk shows them: each file's device, inode, size, mode and change times.
// The soundness check reads every table whole; an operation need not read them again while they
// show what they showed when they were last found sound, or last left sound by an operation of
// this copy. Any write to a file, a change of its mode or owner, or another file put in its place
// changes what is seen (the change time moves with every write, and no user can set it) on the
// file systems that keep a change time of their own to the nanosecond; elsewhere (FAT, whose
// change time is its modification time in whole seconds, a FUSE driver, a network file system)
// a change in place can leave all of it as it was.
#pragma once

#include <QString>
#include <vector>

#include "data/main_state.h"

namespace userdic {

struct FileSeen {
  QString path;
  bool exists = false;
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  unsigned mode = 0;
  unsigned owner = 0;
  unsigned group = 0;
  long long modified_s = 0;
  long long modified_ns = 0;
  long long changed_s = 0;
  long long changed_ns = 0;
  long long file_system = 0;  // statfs's f_type
  bool operator==(const FileSeen&) const = default;
};

using UserFilesSeen = std::vector<FileSeen>;

// The user tables of `m` as they are now.
UserFilesSeen f_user_files_seen(const data::MainState& m);

// Whether every change of the files of `seen` shows in what is seen: each lies on a file system
// known to move a change time of its own, to the nanosecond, with every write.
bool f_seen_shows_changes(const UserFilesSeen& seen);

// Waits (a few milliseconds at most) until the system's file clock has passed every change time
// of `seen`: a file system that stamps by the clock's tick gives a change later in the same tick
// the same time, and only a change after it shows. False when the clock did not get there (then
// `seen` cannot tell later changes).
bool f_seen_settled(const UserFilesSeen& seen);

}  // namespace userdic
