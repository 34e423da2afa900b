// Whether the installed program and its page module are of one release, told by digests alone: a
// run killed between placing the two, or one that could not put the old program back, leaves a
// new program beside the old module, and no run may complete or record a release over such a pair,
// nor remove the copies that hold the old program and the module it was to place.
#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

#include "installed_file.h"
#include "placing_record.h"

// What the update folder and the updater's own leftovers hold, by digest (a file that cannot be
// read has none, and so matches nothing).
struct TPairTraces {
  // nelvo.new and libnelvo_pageview.so.new, when they are regular files.
  std::optional<QByteArray> release_program;
  std::optional<QByteArray> release_module;
  // Whether an entry stands under each name, whatever it is.
  bool release_program_there = false;
  bool release_module_there = false;
  // Backups of the program whose run renamed a new program over it (the backup's own temporary
  // file gone): each is the program that run replaced.
  std::vector<std::optional<QByteArray>> placed_backups;
  // Copies of the program and of the module that runs wrote and did not place.
  std::vector<std::optional<QByteArray>> staged_programs;
  std::vector<std::optional<QByteArray>> staged_modules;
  // The first of nelvo.new and libnelvo_pageview.so.new that is a regular file and could not be
  // read, and the system's error; empty when there is none.
  QByteArray release_unread;
  int release_unread_error = 0;
};

TPairTraces f_pair_traces(const QByteArray& install_dir, const QByteArray& update_dir,
                          const TPairLooks& looks);

// Whether digests show the installed pair whole: the record names them as one of its two pairs
// (the one it replaced, the one it placed), or both files are the update folder's copies, unless
// the record names the installed program as the one it placed and the installed module as the one
// it replaced: copies of a mixed pair in the update folder are no release that outranks the record.
bool f_pair_shown_whole(const TInstalledDigests& installed, const std::optional<TPlacingRecord>& record,
                        const TPairTraces& traces);

// Whether the updater's traces show a program placed without its module: a run renamed a new
// program over one it kept (its backup differs from the installed program), or its record names the
// installed program as the one it placed, or a run left a module copy staged and no program copy
// (the program's copy went by its rename; the copies of the record's own run aside); and the module it was to
// place is not installed (a module copy staged that differs from it, or a record that names it as the module
// it replaces).
bool f_pair_at_stake(const TInstalledDigests& installed, const std::optional<TPlacingRecord>& record,
                     const TPairTraces& traces);

// The installed pair as digests tell it. Mixed: at stake and not shown whole. No time, owner or
// name tells a pair whole, and only digests tell which file is new.
enum class TPairState {
  Whole,
  // Mixed, the program shown new (the record's placed one, or the update folder's) and the module
  // old (the record's replaced one).
  ProgramNew,
  // Mixed, and no digest shows which release either file is of: a pair copied in by hand over a
  // mixed one, or one whose record is gone, may be whole or not.
  Unshown,
};
TPairState f_pair_state(const TInstalledDigests& installed, const std::optional<TPlacingRecord>& record,
                        const TPairTraces& traces);

// Whether the update folder's program, without a module of its own there, is one whose release
// brought a module other than the installed one (its record, or a run's staged copies, say so):
// placing it alone would leave the pair of two releases.
bool f_release_module_wanted(const TInstalledDigests& installed, const std::optional<TPlacingRecord>& record,
                             const TPairTraces& traces);

// The pair a run's record names as the one it replaces: the installed pair when it is whole; while
// it is mixed, the one the record kept (or, without a record, the backup of the program a run
// replaced beside the installed module; "-" where no copy is kept), never the mixed pair itself.
// Nothing when an installed file of a whole pair cannot be read.
std::optional<std::pair<QByteArray, QByteArray>> f_replaced_pair(const TInstalledDigests& installed,
                                                                 const std::optional<TPlacingRecord>& record,
                                                                 const TPairTraces& traces, bool mixed);
