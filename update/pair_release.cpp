#include "pair_release.h"

#include <algorithm>

#include "folder_path.h"
#include "own_files.h"
#include "release_files.h"

namespace {

// What earlier runs left of one target: the new copies they staged and did not place, and the
// backups of the old file whose run placed the new one (complete: made before that rename).
struct TLeftovers {
  std::vector<QByteArray> temps;
  std::vector<QByteArray> placed_backups;
};

TLeftovers f_leftovers(const QByteArray& install_dir, const QByteArray& target_name) {
  TLeftovers leftovers;
  const std::vector<QByteArray> names = f_own_leftovers(install_dir, {target_name});
  for (const QByteArray& name : names) {
    const QByteArray path = f_folder_file(install_dir, name);
    switch (platform::f_leftover_kind(name, c_own_mark, target_name)) {
      case platform::LeftoverKind::Temp:
        leftovers.temps.push_back(path);
        break;
      case platform::LeftoverKind::Backup: {
        // The backup of "<temp>" is "<temp>.old"; a backup beside its temporary file was made by
        // a run that had not renamed yet, perhaps cut short.
        const QByteArray temp = name.chopped(platform::f_backup_name("").size());
        if (std::find(names.begin(), names.end(), temp) == names.end())
          leftovers.placed_backups.push_back(path);
        break;
      }
      case platform::LeftoverKind::None:
        break;
    }
  }
  return leftovers;
}

std::vector<std::optional<QByteArray>> f_digests(const std::vector<QByteArray>& paths) {
  std::vector<std::optional<QByteArray>> digests;
  for (const QByteArray& path : paths) digests.push_back(f_file_digest(path));
  return digests;
}

// Whether one of `digests` is other than `digest`: an installed file, or the copy a record names
// as its own. A file that cannot be read, or no digest to match, counts as other.
bool f_any_other(const std::vector<std::optional<QByteArray>>& digests,
                 const std::optional<QByteArray>& digest) {
  return std::any_of(digests.begin(), digests.end(),
                     [&](const std::optional<QByteArray>& d) { return !d || !digest || d != digest; });
}

bool f_any_equal(const std::vector<std::optional<QByteArray>>& digests,
                 const std::optional<QByteArray>& digest) {
  return digest && std::find(digests.begin(), digests.end(), digest) != digests.end();
}

bool f_is(const std::optional<QByteArray>& installed, const QByteArray& digest) {
  return installed && *installed == digest;
}

// Whether the record names the program and module as one of its two pairs.
bool f_record_names_pair(const TPlacingRecord& record, const QByteArray& program, const QByteArray& module) {
  return (program == record.program_old && module == record.module_old) ||
         (program == record.program_new && module == record.module_new);
}

// Whether the record names the installed program as the one its run placed over another.
bool f_record_placed_program(const TInstalledDigests& installed,
                             const std::optional<TPlacingRecord>& record) {
  return record && f_is(installed.program, record->program_new) && record->program_new != record->program_old;
}

// Whether the record names the installed module as the one its run was to replace by another.
bool f_record_replaced_module(const TInstalledDigests& installed,
                              const std::optional<TPlacingRecord>& record) {
  return record && f_is(installed.module, record->module_old) && record->module_old != record->module_new;
}

// Whether the record shows the installed pair mixed: the program the one its run placed, the module
// the one it was to replace.
bool f_record_shows_mixed(const TInstalledDigests& installed, const std::optional<TPlacingRecord>& record) {
  return f_record_placed_program(installed, record) && f_record_replaced_module(installed, record);
}

// Whether digests show the installed program of the release a run placed (the record's, or the
// update folder's program) and the module of the pair it replaced (the record's).
bool f_shown_program_new(const TInstalledDigests& installed, const std::optional<TPlacingRecord>& record,
                         const TPairTraces& traces) {
  const bool program_new = f_record_placed_program(installed, record) ||
                           (traces.release_program && installed.program == traces.release_program);
  return program_new && f_record_replaced_module(installed, record);
}

}  // namespace

TPairTraces f_pair_traces(const QByteArray& install_dir, const QByteArray& update_dir,
                          const TPairLooks& looks) {
  const TLeftovers program = f_leftovers(install_dir, c_main_program);
  TPairTraces traces;
  traces.placed_backups = f_digests(program.placed_backups);
  traces.staged_programs = f_digests(program.temps);
  traces.staged_modules = f_digests(f_leftovers(install_dir, c_page_module).temps);
  for (const bool program : {true, false}) {
    const QByteArray path = f_folder_file(update_dir, program ? c_new_main_program : c_new_page_module);
    const TFileDigest read = f_file_digest_read(path, program ? looks.release_program : looks.release_module);
    (program ? traces.release_program : traces.release_module) = read.digest;
    (program ? traces.release_program_there : traces.release_module_there) = read.there;
    if (read.error != 0 && traces.release_unread.isEmpty()) {
      traces.release_unread = path;
      traces.release_unread_error = read.error;
    }
  }
  return traces;
}

bool f_pair_shown_whole(const TInstalledDigests& installed, const std::optional<TPlacingRecord>& record,
                        const TPairTraces& traces) {
  if (!installed.program || !installed.module) return false;
  if (record && f_record_names_pair(*record, *installed.program, *installed.module)) return true;
  // Copies of the installed files in the update folder tell nothing against the record.
  if (f_record_shows_mixed(installed, record)) return false;
  return traces.release_program && traces.release_module && installed.program == traces.release_program &&
         installed.module == traces.release_module;
}

bool f_pair_at_stake(const TInstalledDigests& installed, const std::optional<TPlacingRecord>& record,
                     const TPairTraces& traces) {
  // The copies of a record's run that has not renamed its program yet (its copy still staged) tell
  // nothing of an earlier run's.
  const bool own_staged = record && f_any_equal(traces.staged_programs, record->program_new);
  const std::optional<QByteArray> record_program =
      own_staged ? std::optional(record->program_new) : std::nullopt;
  const std::optional<QByteArray> record_module =
      own_staged ? std::optional(record->module_new) : std::nullopt;
  const bool program_placed = f_any_other(traces.placed_backups, installed.program) ||
                              f_record_placed_program(installed, record) ||
                              (f_any_other(traces.staged_modules, record_module) &&
                               !f_any_other(traces.staged_programs, record_program));
  const bool module_unplaced =
      f_any_other(traces.staged_modules, installed.module) || f_record_replaced_module(installed, record);
  return program_placed && module_unplaced;
}

TPairState f_pair_state(const TInstalledDigests& installed, const std::optional<TPlacingRecord>& record,
                        const TPairTraces& traces) {
  if (!f_pair_at_stake(installed, record, traces) || f_pair_shown_whole(installed, record, traces))
    return TPairState::Whole;
  return f_shown_program_new(installed, record, traces) ? TPairState::ProgramNew : TPairState::Unshown;
}

bool f_release_module_wanted(const TInstalledDigests& installed, const std::optional<TPlacingRecord>& record,
                             const TPairTraces& traces) {
  if (!traces.release_program || traces.release_module) return false;
  if (record && record->program_new == *traces.release_program && !f_is(installed.module, record->module_new))
    return true;
  return f_any_equal(traces.staged_programs, traces.release_program) &&
         f_any_other(traces.staged_modules, installed.module);
}

std::optional<std::pair<QByteArray, QByteArray>> f_replaced_pair(const TInstalledDigests& installed,
                                                                 const std::optional<TPlacingRecord>& record,
                                                                 const TPairTraces& traces, bool mixed) {
  if (mixed && record) return std::make_pair(record->program_old, record->module_old);
  if (!installed.program || !installed.module) return std::nullopt;
  if (!mixed) return std::make_pair(*installed.program, *installed.module);
  for (const std::optional<QByteArray>& backup : traces.placed_backups)
    if (backup && backup != installed.program) return std::make_pair(*backup, *installed.module);
  return std::make_pair(c_no_file_digest, *installed.module);
}
