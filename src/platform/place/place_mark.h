// The names of the placing's temporary files and backups, and their removal. Each program marks
// them with a word of its own beside a random part, so that what a killed run left can be told
// from any copy a user keeps beside a file ("nelvo.backup", "historyr.old").
#pragma once

#include <QByteArray>
#include <vector>

namespace platform {

struct PlaceMark {
  QByteArray word;  // ".nelvo-rewrite-", ".update-tmp-"
  // Whether the six-character random part may also hold digits: new names hold letters only,
  // but an earlier updater put digits there too, and its leftovers are still its own.
  bool random_digits = false;
};

enum class LeftoverKind { None, Temp, Backup };

// What `name` (a bare file name) is: a temporary file "<target>" + word + XXXXXX, its backup
// (the same + ".old"), or neither. `target_name` empty: any target.
LeftoverKind f_leftover_kind(const QByteArray& name, const PlaceMark& mark, const QByteArray& target_name);

// The marked names for any of `target_names` (empty: any target) in `folder`, listed whole before
// anything is removed. Only regular files, never what a link points to.
std::vector<QByteArray> f_marked_leftovers(const QByteArray& folder, const PlaceMark& mark,
                                           const std::vector<QByteArray>& target_names);

// Removes the regular files f_marked_leftovers lists; nothing else is touched, and a leftover that
// cannot be removed stays for the next call.
void s_marked_leftovers_drop(const QByteArray& folder, const PlaceMark& mark,
                             const std::vector<QByteArray>& target_names);
// As above, in the folder open as `folder_fd` (O_RDONLY|O_DIRECTORY), which stays open.
void s_marked_leftovers_drop(int folder_fd, const PlaceMark& mark,
                             const std::vector<QByteArray>& target_names);

// A new temporary name for `target`: target + word + six random ASCII letters.
QByteArray f_marked_temp_name(const QByteArray& target, const PlaceMark& mark);

// The backup name of the old file that the new file `temp` replaces.
QByteArray f_backup_name(const QByteArray& temp);

}  // namespace platform
