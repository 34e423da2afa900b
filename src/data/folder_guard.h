// Whether this copy may write into its installation folder now: only while the folder's path
// still leads to the folder it locked, and its lock file there is still the one it holds
// (platform/core/locked_folder.h). Asked before each change of
// the installation's files: a user-dictionary operation, a list, phrasebook or history save, a
// page file.
#pragma once

#include "data/main_state.h"

namespace data {

// True when the installation folder's path still leads to the folder locked at start-up and its
// lock is still held (always without a lock). Otherwise false, for the rest of the run: the first
// time, it says in the interface language that the folder was moved or replaced, or its lock file
// removed and not locked again, that nothing more is saved there,
// and that nelvo must be started again. The caller then writes nothing into the folder.
bool f_install_kept(MainState& m);

}  // namespace data
