// Which release the installed program and its page module are of, told from their contents: a
// run killed between placing the two, or one that could not put the old program back, leaves a
// new program beside the old module, and no run may complete or record the release while it does.
#pragma once

#include <QByteArray>
#include <vector>

#include "installed_file.h"

enum class TRelease {
  New,      // of the release in the update folder
  Old,      // of another release
  Unknown,  // the update folder holds no copy to tell it by, nor does what a killed run left
};

struct TPairRelease {
  TRelease program = TRelease::Unknown;
  TRelease module = TRelease::Unknown;
};

// Each installed file is new when it holds the same bytes as the release's copy in the update
// folder, and old when it does not; a file missing from the installation is old. Where the release
// lacks its copy, what earlier runs left beside the file tells it, where it can:
// - the program is new when it differs from a backup of it whose run placed the new program (the
//   backup's own temporary file is gone): that backup is the program it replaced;
// - the module is new when it equals, and old when it differs from every, copy of a module that
//   an earlier run of this release (one whose program equals the release's) staged and did not
//   place; with no program in the update folder, of the run whose backup told the program new.
// A backup cut short by a kill is never taken for the old program. A module's copy cut short
// counts against the installed module: the run then asks for the release's module rather than
// complete without it.
// `installed`: the digests of the installation's program and module (f_installed_digests).
TPairRelease f_pair_release(const QByteArray& install_dir, const QByteArray& update_dir,
                            const TInstalledDigests& installed);

// The backups of the installed program that earlier runs left once they had placed a new one (the
// backup's own temporary file gone): each is the program its run replaced, whole.
std::vector<QByteArray> f_placed_program_backups(const QByteArray& install_dir);

// The new copies of the program that earlier runs staged and did not place.
std::vector<QByteArray> f_staged_program_copies(const QByteArray& install_dir);

// Whether what earlier runs left may hold the old program's last copy: a run placed a new program
// (its backup kept, other than the installed program) and left a copy of its module unplaced, as a
// run killed between its two renames leaves them. Told without the record of the placing, which a
// user may have removed, and without the update folder, which may be emptied.
bool f_old_program_at_stake(const QByteArray& install_dir, const TInstalledDigests& installed);

// Whether the program is of the release and the module is not: the mixed pair that the order of
// the placing (program first) can leave.
bool f_pair_mixed(const TPairRelease& pair);
