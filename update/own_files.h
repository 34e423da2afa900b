// The names of the updater's own temporary files and backups, and their removal. Each carries a
// fixed word beside its random part, so that a leftover of a killed run can be told from any file
// a user keeps beside a target ("nelvo.backup", "nelvo.old", ...).
#pragma once

#include <QByteArray>
#include <vector>

#include "platform/place/place_mark.h"

// "<target>.update-tmp-XXXXXX" and the same + ".old".
extern const platform::PlaceMark c_own_mark;

// The updater's leftovers of the files named `target_names` in `folder`: regular files only.
std::vector<QByteArray> f_own_leftovers(const QByteArray& folder,
                                        const std::vector<QByteArray>& target_names);

// Removes what f_own_leftovers lists; a link, a folder or any other entry under such a name stays.
// A file that cannot be listed or removed stays too: it is only waste, and the next run tries again.
void s_own_leftovers_remove(const QByteArray& folder, const std::vector<QByteArray>& target_names);
