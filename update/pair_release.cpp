#include "pair_release.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "folder_path.h"
#include "installed_file.h"
#include "own_files.h"
#include "release_files.h"

namespace {

bool f_is_file(const QByteArray& path) {
  struct stat st;
  return stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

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

// Whether the file `path` was changed after every one of `files` was last written.
bool f_changed_after_all(const QByteArray& path, const std::vector<QByteArray>& files) {
  return std::all_of(files.begin(), files.end(), [&](const QByteArray& file) {
    struct stat st;
    return stat(file.constData(), &st) == 0 && f_changed_after(path, st.st_mtim);
  });
}

// Whether the installed file of `digest` holds the same bytes as the file `path`; false when either
// is no regular file or cannot be read.
bool f_same_as(const std::optional<QByteArray>& digest, const QByteArray& path) {
  return digest && digest == f_file_digest(path);
}

bool f_equals_any(const std::optional<QByteArray>& digest, const std::vector<QByteArray>& others) {
  return std::any_of(others.begin(), others.end(), [&](const QByteArray& o) { return f_same_as(digest, o); });
}

// With `release_copy` a file: New when the installed program is that copy, else Old. A copy that
// is the installed program itself tells nothing of a release: no run placed it, and the pair it
// makes with any module is whole.
TRelease f_program_release(const QByteArray& install_dir, const std::optional<QByteArray>& program,
                           const QByteArray& release_copy) {
  if (f_same_file(release_copy, f_folder_file(install_dir, c_main_program))) return TRelease::Old;
  if (f_is_file(release_copy)) return f_same_as(program, release_copy) ? TRelease::New : TRelease::Old;
  for (const QByteArray& backup : f_leftovers(install_dir, c_main_program).placed_backups)
    if (!f_same_as(program, backup)) return TRelease::New;
  return TRelease::Unknown;
}

// Whether an earlier run was of this release: the release's program is installed (`program`, told
// from the release's copy), or is what a run staged.
bool f_release_seen(const QByteArray& install_dir, const QByteArray& release_program, TRelease program) {
  if (program == TRelease::New) return true;
  const std::vector<QByteArray> temps = f_leftovers(install_dir, c_main_program).temps;
  return f_equals_any(f_file_digest(release_program), temps);
}

TRelease f_module_release(const QByteArray& install_dir, const std::optional<QByteArray>& module,
                          const QByteArray& update_dir, TRelease program) {
  const QByteArray release_copy = f_folder_file(update_dir, c_new_page_module);
  if (f_is_file(release_copy)) return f_same_as(module, release_copy) ? TRelease::New : TRelease::Old;
  const std::vector<QByteArray> temps = f_leftovers(install_dir, c_page_module).temps;
  if (temps.empty()) return TRelease::Unknown;
  const QByteArray release_program = f_folder_file(update_dir, c_new_main_program);
  if (f_is_file(release_program)) {
    if (!f_release_seen(install_dir, release_program, program)) return TRelease::Unknown;
  } else if (program != TRelease::New ||
             f_changed_after_all(f_folder_file(install_dir, c_page_module), temps)) {
    // Without the release's copy, a program New was told by a backup its run kept once it had
    // placed it, and that run's module copies tell the module, unless the module was put in
    // after them (by hand).
    return TRelease::Unknown;
  }
  return f_equals_any(module, temps) ? TRelease::New : TRelease::Old;
}

}  // namespace

TPairRelease f_pair_release(const QByteArray& install_dir, const QByteArray& update_dir,
                            const TInstalledDigests& installed) {
  const TRelease program =
      f_program_release(install_dir, installed.program, f_folder_file(update_dir, c_new_main_program));
  return {program, f_module_release(install_dir, installed.module, update_dir, program)};
}

std::vector<QByteArray> f_staged_program_copies(const QByteArray& install_dir) {
  return f_leftovers(install_dir, c_main_program).temps;
}

bool f_old_program_at_stake(const QByteArray& install_dir, const TInstalledDigests& installed) {
  if (f_leftovers(install_dir, c_page_module).temps.empty()) return false;
  const std::vector<QByteArray> backups = f_placed_program_backups(install_dir);
  return std::any_of(backups.begin(), backups.end(),
                     [&](const QByteArray& backup) { return !f_same_as(installed.program, backup); });
}

std::vector<QByteArray> f_placed_program_backups(const QByteArray& install_dir) {
  return f_leftovers(install_dir, c_main_program).placed_backups;
}

bool f_pair_mixed(const TPairRelease& pair) {
  return pair.program == TRelease::New && pair.module == TRelease::Old;
}
