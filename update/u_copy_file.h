// Puts a copy of one file in place of another, or copies of several files in place of theirs.
#pragma once

#include <QByteArray>
#include <functional>
#include <vector>

// Copies `source` over `target` (8-bit paths in the local file-name encoding). The copy is
// written to a new temporary file beside `target`, given the mode of the file it replaces (0755
// when there is none) and, as far as this process may, its owner and group, and renamed over `target` only
// once every byte is written and flushed, so `target` is either the old file or the whole new one. Returns
// false, with no temporary file left behind and `target` untouched, when the copy did not happen: `source`
// missing, not a regular file, empty, or the same file as `target`; or any read, write, flush, close or
// rename failing.
bool u_copy_file(const QByteArray& source, const QByteArray& target);

// One source and the target it is to replace.
struct TCopy {
  QByteArray source;
  QByteArray target;
  // Where the file system keeps no modes (FAT): the access(2) rights the copy must have anyway.
  int needed_access = 0;
};

// The outcome of u_copy_files.
struct TCopyOutcome {
  bool placed = false;  // every copy is in place
  // Not placed because a copy, on a file system that keeps no modes, lacks its needed rights:
  // the target of that copy, else empty.
  QByteArray access_missing;
  // Not placed because a read of this source failed (a failing disk), with `error`; else empty.
  QByteArray unread;
  std::vector<QByteArray> left_new;  // after a failure, the targets whose old file could not be put back
  // Placed, but this folder could not be synced after the renames: they may not be on disk yet.
  QByteArray unsynced;
  int error = 0;  // when not placed, the failed step's system error; 0 when it gave none
};

// Copies each source over its target as u_copy_file does, all or none: every copy is written
// and flushed beside its target before the first is renamed into place, and when a later rename
// fails the targets already replaced get their old files back. When any copy could not be made
// or placed, the outcome is not placed, with every target as it was and no temporary file left
// behind; only when putting an old file back failed too does the outcome name that target, whose
// file is then the new one.
//
// `before_place`, when given, is called once every copy is written and flushed, before the first
// rename, with the SHA-256 of each copy (64 lower-case hexadecimal digits) in the order of
// `copies`; when it returns a system error rather than 0, nothing is placed and the outcome is not
// placed, with that error.
using TBeforePlace = std::function<int(const std::vector<QByteArray>& digests)>;
TCopyOutcome u_copy_files(const std::vector<TCopy>& copies, const TBeforePlace& before_place = {});
