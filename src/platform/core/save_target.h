// The file a Save chosen by the user writes, judged before a byte is written: the chosen name with
// its links followed to the end (a chain, a dangling one, one to a folder), and the folder that
// holds what they lead to, known by device and inode from then on. A folder that is one of the
// installation's (the installation folder or any folder below it, found from the top or by what
// leads up from the folder and, for a bind mount, from its source), and a file that is one of its files, are
// the program's own and refused, whatever path leads there: a link, a bind mount of one of them, a hard link
// (install_tree.h, folders_above.h). The write goes into the folder held open: a new file beside
// the target, synced, then renamed over the target's name. So the rename replaces whatever the
// name holds then, a link swapped in after the judgement included, and never writes through one;
// and a file its user may not write is left alone, though the folder would let the rename by.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/core/locked_folder.h"

namespace platform {

class SaveTarget {
 public:
  enum class Verdict {
    Writable,          // f_write() may replace or make the file
    Installation,      // the file lies in a folder of the installation, or is one: refused
    InstallationFile,  // the file, under a name elsewhere, is one of the installation's: refused
    Unusable,          // its folder cannot be opened, the links do not end, whether it lies in
                       // the installation cannot be told (a listing cut short, the table of
                       // mounts unreadable where a bind mount is crossed), or its user may not
                       // write there (the folder, or the file it would replace): f_write() fails
  };

  // Judges `chosen` against the installation folder `installation`, both absolute paths.
  SaveTarget(const QString& chosen, const QString& installation);

  // As judged on construction, and again by f_write() before it writes and just before its rename:
  // a folder moved into the installation after the choice is refused then, and f_write() leaves
  // the target as it was. Whether the user may write there is the kernel's answer for this
  // process's rights, access lists included (EACCES, EROFS).
  Verdict verdict() const { return verdict_; }
  // Why Unusable, as the system said (ENOENT, EACCES, EROFS, EIO, ...).
  int error() const { return error_; }
  // The path the user chose.
  const QString& chosen() const { return chosen_; }
  // The file written or replaced: `chosen` with its links followed.
  const QString& written() const { return written_; }
  // `chosen` itself is a link.
  bool through_link() const { return through_link_; }

  struct Written {
    bool ok = false;
    // Why not, as the system said (EACCES, ENOSPC, ...); 0 when it said nothing (a step a test
    // failed, or a target refused).
    int error = 0;
    // Not ok because what everyone may do with the old file cannot be kept here: its access list,
    // or the one that names its owner and group where the new file's are others
    // (place/file_kept.h).
    bool access_list = false;
    // Not ok because the folder's sticky bit kept this user from replacing another's file: the
    // rename over it refused (EPERM) where the bit's rule bars this user (place/may_act.h).
    bool sticky = false;
    // Ok, but the folder could not be synced after the rename: its error.
    int unsynced = 0;
  };
  // Writes `bytes` as the whole file, counted as one write, one flush and one rename by the file
  // layer's hooks (file_hooks.h). A file replaced is replaced by a new one of the user's (root's
  // keeps the owner) with its access list, its group where the user may give it, and its mode,
  // without set-id bits where the owner or group is not the old one's; where those are others,
  // the old owner and group keep what they had by named entries (place/file_kept.h).
  // Not ok, the target as it was, on any failure and unless Writable when judged again (error()
  // then says why where Unusable). The last judgement is made just before the rename: a folder
  // moved into the installation between it and the rename is not seen.
  Written f_write(const QByteArray& bytes);

 private:
  // Judges the folder held open and the target's name in it against the installation.
  void s_judge();
  // Judges a Writable target again: a folder may have been moved into the installation since.
  void s_judge_again();

  Verdict verdict_ = Verdict::Unusable;
  int error_ = 0;  // why Unusable
  QString installation_;
  QString chosen_;
  QString written_;
  bool through_link_ = false;
  FolderFd folder_;
  QByteArray name_;  // the target's name in the folder
};

}  // namespace platform
