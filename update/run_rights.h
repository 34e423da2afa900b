// What the kernel lets a user do in the installation folder, judged before any advice: whether the
// user running the update may carry out every step the update needs of it, and who may where that
// user may not. Advice to act is given only to whom may follow it to the end.
//
// The kernel's rules: a file is removed, renamed or replaced by whoever may write and search its
// folder; in a folder with the sticky bit only by the file's owner (where that owner may write the
// folder), the folder's owner or root. A folder that holds files goes only with what it holds:
// root, its owner (who may open it) or one who may write it may empty it. A regular file may also
// be replaced by writing over it, where its mode lets that user read and write it and it has no
// other name. No file is renamed over a folder: placing one there is removing the folder first. A
// read follows links. This process's own rights are the kernel's answer (access lists included);
// another user's are told by the mode bits and that user's groups.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

enum class TAct {
  Read,    // its bytes read: hashed, or a copy kept of it
  Place,   // the run renames a file of its own over it, or makes it where nothing is
  Put,     // a file put there by hand: renamed over it, or written over a regular file
  Remove,  // removed, or moved away, a folder with what it holds
};

// A step the update needs: `act` on the entry `path` of the installation folder.
struct TNeed {
  QByteArray path;
  TAct act;
};

struct TRunRights {
  // The first need this process may not meet; nothing when it may meet them all.
  std::optional<TNeed> barred;
  // Who may meet instead every need this process may not, as the window names them (f_who_may);
  // empty when it may meet them all, or where it may not read only files of its own, which it may
  // let itself read.
  QString who;
};

// May this run finish: whether this process may meet every one of `needs` in the folder `folder`,
// and if not, who may meet those it may not.
TRunRights f_run_rights(const QByteArray& folder, const std::vector<TNeed>& needs);

// Who, other than this process, may meet every one of `needs` in `folder`, named as the window
// names them: "ファイルの所有者（carol）かフォルダの所有者（alice）かroot" (users by name, or by
// number where they have none; a file's owner only where it is not the folder's). For a need to
// read, who may let this process read it: the file's owner and root.
QString f_who_may(const QByteArray& folder, const std::vector<TNeed>& needs);

// Whether a failed step's system error `error` is the kernel refusing this process one of `needs`
// as the judgement above tells it (in a folder with the sticky bit, a file of another user's):
// EPERM where f_run_rights finds a need barred.
bool f_refused_by_rights(const QByteArray& folder, int error, const std::vector<TNeed>& needs);
