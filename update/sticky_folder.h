// What a folder with the sticky bit lets a run do. There only a file's owner, the folder's owner
// and the superuser may remove or replace the file, so a member of a shared installation may not
// place a release over the owner's files, nor remove a file the owner's run left.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Whether this process, in the installation folder `folder` with the sticky bit, may replace none of
// `targets` that are there: one of them is another user's, and placing is all or none.
bool f_sticky_barred(const QByteArray& folder, const std::vector<QByteArray>& targets);

// Whether a failed step's system error `error` is the refusal of the sticky bit of `folder` to
// replace a file of another user's.
bool f_sticky_refused(const QByteArray& folder, int error);

// Who may remove or move `path` in the installation folder `folder`, which this process may write,
// where this process may not: in a folder with the sticky bit, only the file's owner, the folder's
// owner and the superuser may, named as the window names them, as in "フォルダの所有者（alice）かroot"
// (users by name, or by number where they have none). Empty when this process may.
QString f_who_may_remove(const QByteArray& folder, const QByteArray& path);

// The same for putting files in place of `paths`, those of them that are there replaced: this
// process may also write over one, where its mode lets this process read and write it. The file's
// owner is named where one user owns all of them.
QString f_who_may_replace(const QByteArray& folder, const std::vector<QByteArray>& paths);
