// What a folder with the sticky bit lets a run do. There only a file's owner, the folder's owner
// and the superuser may remove or replace the file, so a member of a shared installation may not
// place a release over the owner's files, nor remove a file the owner's run left.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Whether this process may remove `path` from the installation folder `folder`, which it may write.
bool f_may_remove(const QByteArray& folder, const QByteArray& path);

// Whether this process, in the installation folder `folder` with the sticky bit, may replace none of
// `targets` that are there: one of them is another user's, and placing is all or none.
bool f_sticky_barred(const QByteArray& folder, const std::vector<QByteArray>& targets);

// Whether a failed step's system error `error` is the refusal of the sticky bit of `folder` to
// replace a file of another user's.
bool f_sticky_refused(const QByteArray& folder, int error);

// The name of the owner of `folder`, as the system's users call it (the number where it has no
// name).
QString f_folder_owner_name(const QByteArray& folder);
