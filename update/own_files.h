// The names of the updater's own temporary files and backups, and their removal. Each carries a
// fixed word beside its random part, so that a leftover of a killed run can be told from any file
// a user keeps beside a target ("nelvo.backup", "nelvo.old", ...).
#pragma once

#include <QByteArray>
#include <vector>

// The mkostemp(3) template of a temporary file that is to replace `target`.
QByteArray f_own_temp_template(const QByteArray& target);

// The name of the second link that keeps the old file while the file made as `temp` replaces it.
QByteArray f_own_backup_name(const QByteArray& temp);

// Whether `name` (a bare file name) is one the updater gives a temporary file or backup of the
// file named `target_name` in the same folder.
bool f_is_own_leftover(const QByteArray& name, const QByteArray& target_name);

// Removes from `folder` every regular file that f_is_own_leftover names for one of
// `target_names`; a link, a folder or any other entry under such a name stays. A file that cannot
// be listed or removed stays too: it is only waste, and the next run tries again.
void s_own_leftovers_remove(const QByteArray& folder, const std::vector<QByteArray>& target_names);
