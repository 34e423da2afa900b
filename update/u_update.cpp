#include "u_update.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QLabel>
#include <cerrno>

#include "file_step_hook.h"
#include "folder_path.h"
#include "install_folder.h"
#include "install_section.h"
#include "installed_file.h"
#include "own_files.h"
#include "pair_release.h"
#include "placing_record.h"
#include "release_files.h"
#include "release_size.h"
#include "run_lock.h"
#include "run_rights.h"
#include "tform1.h"
#include "u_copy_file.h"
#include "u_update_texts.h"
#include "version_text.h"
#include "work_progress.h"

namespace {

// The release this program carries, set by the build.
const QByteArray c_release = NELVO_RELEASE;
// Mode of the record of a placing.
constexpr mode_t c_record_mode = 0644;

// The copies to make, from the one reading of the release (`traces`): the main program, and the
// module when the update folder holds a new one (whatever the entry is: one that cannot be copied
// fails the update rather than being passed over). The program must be executable where the file
// system keeps no modes; the module is only read.
std::vector<TCopy> f_update_copies(const TInstallSection& values, const TPairTraces& traces) {
  std::vector<TCopy> copies{{f_folder_file(values.update_dir, c_new_main_program),
                             f_folder_file(values.install_dir, c_main_program), X_OK}};
  if (traces.release_module_there)
    copies.push_back({f_folder_file(values.update_dir, c_new_page_module),
                      f_folder_file(values.install_dir, c_page_module), 0});
  return copies;
}

// Why the entry `path` (nelvo.new, libnelvo_pageview.so.new, or an installed file), as `look`
// found it, cannot be copied or kept, told before anything opens it: a pipe or a device (/dev/zero
// through a link) would be read for good or answer forever; a link that leads nowhere names no
// file, and where it stands for the installed program, a run may not keep it to put back (where
// the kernel protects links, only its owner or root may link it). Empty when it is a regular file
// or not there.
QString f_entry_refusal(const QByteArray& path, const TEntryLook& look) {
  if (!look.there || look.kind == TFileKind::Regular) return QString();
  if (look.kind == TFileKind::Absent) return f_link_nowhere_text(path);
  return f_not_regular_text(path);
}

// The owner and group of the folder `folder`; nothing when it cannot be told.
std::optional<platform::FileOwner> f_folder_owner(const QByteArray& folder) {
  struct stat st;
  if (stat(folder.constData(), &st) != 0) return std::nullopt;
  return platform::FileOwner{st.st_uid, st.st_gid};
}

// Writes `record` in the installation folder, synced, in place of any earlier one. It is the
// folder's owner's and group's as far as this process may give it away, as the lock is: a killed
// run of the superuser leaves a record the owner's next run can go on from. A record put back is
// given the owner, group and mode `as_found` it had. 0, or the system error of the step that failed.
int s_placing_record_write(const QByteArray& install_dir, const TPlacingRecord& record,
                           const std::optional<struct stat>& as_found = std::nullopt) {
  const QByteArray text = f_placing_record_text(record);
  const platform::NewFile file{
      f_folder_file(install_dir, c_placing_record), as_found ? as_found->st_mode & 07777 : c_record_mode, 0,
      [&text](int fd) {
        return platform::f_fd_write_all(fd, text.constData(), static_cast<std::size_t>(text.size()));
      },
      as_found ? std::optional(platform::FileOwner{as_found->st_uid, as_found->st_gid})
               : f_folder_owner(install_dir)};
  const platform::Staged staged = platform::f_file_stage(file, c_own_mark, g_file_step_hook);
  if (staged.temp.isEmpty()) return staged.error != 0 ? staged.error : EIO;
  const platform::PlaceOutcome placed =
      platform::s_files_place({{staged.temp, file.target}}, g_file_step_hook);
  if (!placed.placed) return placed.error != 0 ? placed.error : EIO;
  return placed.unsynced.isEmpty() ? 0 : EIO;
}

// The status of the record as found; nothing where none is there.
std::optional<struct stat> f_record_status(const QByteArray& install_dir) {
  struct stat st;
  if (lstat(f_folder_file(install_dir, c_placing_record).constData(), &st) != 0) return std::nullopt;
  return st;
}

void s_placing_record_remove(const QByteArray& install_dir) {
  unlink(f_folder_file(install_dir, c_placing_record).constData());
}

// A record that tells no mixed pair goes, and its removal reaches the disk before the run places
// anything. One that cannot be removed or synced away is waste the next run tries again.
void s_stale_record_drop(const QByteArray& install_dir) {
  s_placing_record_remove(install_dir);
  platform::f_folder_sync(install_dir, g_file_step_hook);
}

// Puts back the record `found` (nothing: none) that a run over a mixed pair replaced and then placed
// nothing, its copies gone, with the owner, group and mode `found_status` it had: the pair is then
// told as before, and whoever could rewrite the record still may. Should that fail, the run's own
// record stays, which tells the pair mixed as well.
void s_found_record_restore(const QByteArray& install_dir, const std::optional<TPlacingRecord>& found,
                            const std::optional<struct stat>& found_status) {
  if (found)
    (void)s_placing_record_write(install_dir, *found, found_status);
  else
    s_stale_record_drop(install_dir);
}

// Removes what earlier runs left, once the pair is whole: the module copies first, then the
// record, then the rest, so that a run ended part-way never leaves what tells a pair mixed
// beside a whole one (a backup of a replaced program, and the record that names the module).
void s_whole_pair_leftovers_remove(const QByteArray& install_dir, bool record_there) {
  s_own_leftovers_remove(install_dir, {c_page_module});
  if (record_there) s_stale_record_drop(install_dir);
  s_own_leftovers_remove(install_dir, {c_main_program, c_placing_record});
}

// The record of this run's placing of the pair: the digests of the new copies, and the pair they
// replace as f_replaced_pair tells it. Nothing when an installed file cannot be read.
std::optional<TPlacingRecord> f_placing_record_make(const TInstalledDigests& installed,
                                                    const std::vector<QByteArray>& digests,
                                                    const std::optional<TPlacingRecord>& record,
                                                    const TPairTraces& traces, bool mixed) {
  const auto replaced = f_replaced_pair(installed, record, traces, mixed);
  if (!replaced) return std::nullopt;
  return TPlacingRecord{replaced->first, digests[0], replaced->second, digests[1]};
}

std::optional<TPlacingRecord> f_record_of(const TPlacingRecordRead& read) {
  if (read.state != TPlacingRecordRead::State::Read) return std::nullopt;
  return read.record;
}

// What the installation folder shows of the pair: the record, the installed files' digests and
// the traces of earlier runs, and the state they tell.
struct TPairFound {
  TPlacingRecordRead record;
  TInstalledDigests installed;
  std::optional<TPlacingRecord> placing;
  TPairTraces traces;
  TPairState state = TPairState::Whole;
};

// The pair as `looks`, the run's one look at its names, found it.
TPairFound f_pair_found(const TInstallSection& values, const TPairLooks& looks) {
  TPairFound found;
  found.record = f_placing_record_read(values.install_dir);
  found.installed = f_installed_digests(values.install_dir, looks);
  found.placing = f_record_of(found.record);
  found.traces = f_pair_traces(values.install_dir, values.update_dir, looks);
  found.state = f_pair_state(found.installed, found.placing, found.traces);
  return found;
}

// Whether the installation holds no module (nothing, or a link that leads nowhere): the release
// must bring one.
bool f_installed_module_missing(const TInstalledDigests& installed) {
  return installed.module == c_no_file_digest;
}

// Whether the update places the module too, and with it writes the record: the update folder
// holds one, the pair is mixed (placed only with its module), the installation has none, or the
// release brought one (its record or a killed run's copies say so; where the release's program
// cannot be read to tell, a record or a staged module copy may).
bool f_module_placed(const TPairFound& found) {
  const TPairTraces& traces = found.traces;
  return traces.release_module_there || found.state != TPairState::Whole ||
         f_installed_module_missing(found.installed) ||
         f_release_module_wanted(found.installed, found.placing, traces) ||
         (!traces.release_unread.isEmpty() &&
          (found.record.state != TPlacingRecordRead::State::Absent || !traces.staged_modules.empty()));
}

// What the update needs of this run's user: to replace the installed program, and the module and
// the record where the pair is placed; to read what it replaces.
struct TRunNeeds {
  std::vector<TNeed> places;
  std::vector<TNeed> reads;
};

// Nothing of `cleared`, an entry the user is told to have moved away first.
TRunNeeds f_run_needs(const TInstallSection& values, const TPairFound& found,
                      const QByteArray& cleared = {}) {
  const QByteArray& install_dir = values.install_dir;
  const QByteArray program = f_folder_file(install_dir, c_main_program);
  const QByteArray module = f_folder_file(install_dir, c_page_module);
  TRunNeeds needs{{{program, TAct::Place}}, {{program, TAct::Read}}};
  if (f_module_placed(found)) {
    needs.places.push_back({module, TAct::Place});
    // A damaged one is removed first, as the window advises, by whoever may.
    if (found.record.state == TPlacingRecordRead::State::Read ||
        found.record.state == TPlacingRecordRead::State::Unreadable)
      needs.places.push_back({f_folder_file(install_dir, c_placing_record), TAct::Place});
    needs.reads.push_back({module, TAct::Read});
  }
  std::erase_if(needs.places, [&](const TNeed& need) { return need.path == cleared; });
  return needs;
}

// Whether this run's user may carry out every step the update then needs, judged before any
// advice to act, which would lead nowhere otherwise. Where it may not replace what it must (another's
// files in a folder with the sticky bit), who may place a release is named; where it may not read
// one, who may let it; where a read failed, which file and why. Empty when it may.
QString f_rights_text(const TInstallSection& values, const TPairFound& found,
                      const QByteArray& cleared = {}) {
  const QByteArray& install_dir = values.install_dir;
  const TRunNeeds needs = f_run_needs(values, found, cleared);
  if (f_run_rights(install_dir, needs.places).barred)
    return f_sticky_text(install_dir, found.state, needs.places);
  const TRunRights reading = f_run_rights(install_dir, needs.reads);
  if (reading.barred) return f_installed_unread_text(reading.barred->path, found.state, reading.who);
  for (const TNeed& read : needs.reads) {
    const bool program = read.path == f_folder_file(install_dir, c_main_program);
    const int error = program ? found.installed.program_error : found.installed.module_error;
    if (error != 0) return f_installed_failed_text(install_dir, read.path, error, found.state);
  }
  return QString();
}

// What stands in the way of the release as told from kinds and sizes, and the entry a user is to
// act on (empty where there is none): a release entry to put the release's file in place of, or an
// installed one to move away, after which the run places the release's.
struct TReleaseRefusal {
  QString text;
  QByteArray entry;
  bool installed = false;
  // A release too large, or larger than the free space; empty when it fits.
  QString sizes;
};

// A refusal told as it stands, with no entry for the user to act on.
TReleaseRefusal f_plain_refusal(const QString& text) { return {text, {}, false, {}}; }

// Why the run cannot go ahead with the files as they are, told from one look at each entry of the
// installation and the release, before anything reads them (a pipe would wait for good, a sparse
// file of 100 GB would be hashed for minutes): a look that failed, an installed file that is not a
// regular file or a link that leads nowhere, a release entry that cannot be copied or is the
// installed file itself, a release too large or larger than the free space. Empty when nothing
// stands in the way.
TReleaseRefusal f_release_refusal(const TInstallSection& values, const TPairLooks& looks) {
  const QByteArray installed[] = {f_folder_file(values.install_dir, c_main_program),
                                  f_folder_file(values.install_dir, c_page_module)};
  const QByteArray release[] = {f_folder_file(values.update_dir, c_new_main_program),
                                f_folder_file(values.update_dir, c_new_page_module)};
  const TEntryLook installed_looks[] = {looks.program, looks.module};
  const TEntryLook release_looks[] = {looks.release_program, looks.release_module};
  for (int i = 0; i < 2; ++i) {
    if (installed_looks[i].error != 0)
      return f_plain_refusal(f_installed_failed_text(values.install_dir, installed[i],
                                                     installed_looks[i].error, TPairState::Whole));
  }
  std::vector<TReleaseFile> sizes;
  for (int i = 0; i < 2; ++i) {
    if (release_looks[i].error != 0)
      return f_plain_refusal(
          f_release_unread_text(values.update_dir, release[i], release_looks[i].error, TPairState::Whole));
    if (release_looks[i].kind == TFileKind::Regular)
      sizes.push_back({release[i], release_looks[i].st.st_size});
  }
  const QString sizes_text = f_release_size_refusal(sizes, values.install_dir);
  // The installed files are told as the release's entries are.
  for (int i = 0; i < 2; ++i) {
    const QString refusal = f_entry_refusal(installed[i], installed_looks[i]);
    if (!refusal.isEmpty()) return {refusal, installed[i], true, sizes_text};
  }
  for (int i = 0; i < 2; ++i) {
    const QString refusal = f_entry_refusal(release[i], release_looks[i]);
    if (!refusal.isEmpty()) return {refusal, release[i], false, sizes_text};
    if (f_same_file(release_looks[i], installed_looks[i]))
      return {f_release_is_installed_text(release[i], installed[i]), release[i], false, sizes_text};
  }
  return f_plain_refusal(sizes_text);
}

// What the window says of a refusal about an entry. First, to a user who may not finish the update
// whatever is done there, who may place the release; then where this run's user may not act on the
// entry (another's, in a folder with the sticky bit; a folder of another's that holds files), who
// may, and else what to do.
QString f_release_refusal_told(const TReleaseRefusal& refusal, const TInstallSection& values,
                               const TPairLooks& looks) {
  if (refusal.entry.isEmpty()) return refusal.text;
  // Who may finish is told by reading the pair, the release's other file too: a huge one is named
  // first instead.
  if (!refusal.sizes.isEmpty()) return refusal.sizes;
  // An installed entry is judged as what it would be once moved away: no file.
  const QString rights =
      f_rights_text(values, f_pair_found(values, looks), refusal.installed ? refusal.entry : QByteArray());
  if (!rights.isEmpty()) return rights;
  const TAct act = refusal.installed ? TAct::Remove : TAct::Put;
  const QString who = f_run_rights(values.update_dir, {{refusal.entry, act}}).who;
  if (who.isEmpty()) return refusal.text;
  if (refusal.installed) return f_move_asked_text(refusal.text, who);
  return f_put_asked_text(refusal.text, refusal.entry, who);
}

// What a run that could not take the lock says. What stands in the way of the release is told
// first, from kinds and sizes, before the installed files are read to tell whether the pair is mixed;
// then, to a user who may not finish the update, that, rather than advice about a lock.
QString f_unlocked_text(const TRunLock& lock, const TInstallSection& values) {
  const TPairLooks looks = f_pair_looks(values.install_dir, values.update_dir);
  const TReleaseRefusal refusal = f_release_refusal(values, looks);
  if (!refusal.text.isEmpty()) return f_release_refusal_told(refusal, values, looks);
  const TPairFound found = f_pair_found(values, looks);
  const QString rights = f_rights_text(values, found);
  if (!rights.isEmpty()) return rights;
  switch (lock.state()) {
    case TRunLock::State::Unopened:
      return f_lock_unopened_text(values.install_dir, lock.path(), found.state);
    case TRunLock::State::Unseen:
      return f_lock_unseen_text(lock.path(), found.state);
    case TRunLock::State::NotFile:
      return f_lock_not_file_text(values.install_dir, lock.path());
    default:
      return f_not_placed_text({}, found.state, values.install_dir, values.update_dir, {},
                               !found.traces.release_program_there);
  }
}

// What stops the run once the pair is read, in the order it is told: whether this run's user may
// finish (before any advice), a record that is damaged or cannot be read, a release file that cannot
// be read, a program that would be placed without its module, copies of a mixed pair that are no
// release of it. Empty when the run goes on to place the release.
QString f_found_refusal(const TInstallSection& values, const TPairFound& found) {
  const QString rights = f_rights_text(values, found);
  if (!rights.isEmpty()) return rights;
  const QByteArray record_path = f_folder_file(values.install_dir, c_placing_record);
  if (found.record.state == TPlacingRecordRead::State::Damaged)
    return f_record_damaged_text(values.install_dir, record_path, found.state);
  if (found.record.state == TPlacingRecordRead::State::Unreadable)
    return f_record_unread_text(values.install_dir, record_path, found.record.error, found.state);
  const TPairTraces& traces = found.traces;
  if (!traces.release_unread.isEmpty())
    return f_release_unread_text(values.update_dir, traces.release_unread, traces.release_unread_error,
                                 found.state);
  const bool pair_mixed = found.state != TPairState::Whole;
  const TInstalledDigests& installed = found.installed;
  // A program placed without its module would leave (or keep) the pair of two releases, or the
  // installation without a module (none there, or what stood there removed as a window advised).
  if (traces.release_program && !traces.release_module_there &&
      (pair_mixed || f_installed_module_missing(installed) ||
       f_release_module_wanted(installed, found.placing, traces)))
    return f_module_missing_text(found.state);
  // Copies of the mixed pair itself are no release of it: placed, they would leave it as mixed.
  if (pair_mixed && traces.release_program && traces.release_module &&
      traces.release_program == installed.program && traces.release_module == installed.module)
    return f_mixed_text(values.update_dir, found.state, true);
  return QString();
}

// The run once every check has passed, under the lock of one run at a time.
void s_release_place(TForm1& form, const TInstallSection& values) {
  const QByteArray& install_dir = values.install_dir;
  // Looked at and read once: the run holds the lock, and nelvo never writes its own program or module.
  const TPairLooks looks = f_pair_looks(install_dir, values.update_dir);
  const TReleaseRefusal refusal = f_release_refusal(values, looks);
  if (!refusal.text.isEmpty()) {
    form.Label1->setText(f_release_refusal_told(refusal, values, looks));
    return;
  }
  const TPairFound found = f_pair_found(values, looks);
  const QString found_refusal = f_found_refusal(values, found);
  if (!found_refusal.isEmpty()) {
    form.Label1->setText(found_refusal);
    return;
  }
  const TInstalledDigests& installed = found.installed;
  const std::optional<TPlacingRecord>& placing = found.placing;
  const TPairTraces& traces = found.traces;
  const TPairState state = found.state;
  const bool pair_mixed = state != TPairState::Whole;
  const std::vector<TNeed> places = f_run_needs(values, found).places;
  // While the pair is mixed, what earlier runs left holds the old program's last copy and the
  // module it was to place, and the record tells the pair mixed: all of it stays until this run
  // has placed a whole release.
  if (!pair_mixed) s_whole_pair_leftovers_remove(install_dir, placing.has_value());
  s_settings_leftovers_remove();

  const std::vector<TCopy> copies = f_update_copies(values, traces);
  // Over a mixed pair the record is written before anything is copied, so that whatever this run
  // leaves when killed is named in it as its own, beside the copies that tell the pair mixed. One
  // that already says so stays as it is; one rewritten goes back to what it was when nothing is placed.
  std::optional<std::vector<QByteArray>> recorded;
  bool record_rewritten = false;
  const std::optional<struct stat> record_status = f_record_status(install_dir);
  if (pair_mixed && traces.release_program && traces.release_module) {
    const std::vector<QByteArray> digests{*traces.release_program, *traces.release_module};
    const std::optional<TPlacingRecord> made =
        f_placing_record_make(installed, digests, placing, traces, true);
    TCopyOutcome unrecorded;
    if (!made) {
      unrecorded.error = EIO;
    } else if (!placing || f_placing_record_text(*placing) != f_placing_record_text(*made)) {
      record_rewritten = true;
      unrecorded.error = s_placing_record_write(install_dir, *made);
    }
    if (unrecorded.error != 0) {
      // A record renamed into place and then not synced is there all the same.
      if (record_rewritten) s_found_record_restore(install_dir, placing, record_status);
      form.Label1->setText(f_not_placed_text(unrecorded, state, install_dir, values.update_dir, places,
                                             !traces.release_program_there));
      return;
    }
    recorded = digests;
  }
  // A pair is recorded before its first rename; a program placed alone leaves no pair mixed.
  const TBeforePlace record_write = [&](const std::vector<QByteArray>& digests) {
    if (digests.size() < 2) return 0;
    // The copies must be the files the record names.
    if (recorded) return digests == *recorded ? 0 : EIO;
    const std::optional<TPlacingRecord> made =
        f_placing_record_make(installed, digests, placing, traces, pair_mixed);
    return made ? s_placing_record_write(install_dir, *made) : EIO;
  };
  const TCopyOutcome outcome = u_copy_files(copies, record_write);
  if (!outcome.placed) {
    if (outcome.left_new.empty()) {
      // Nothing changed, and nothing was mixed: the record tells nothing a run needs.
      if (!pair_mixed) s_placing_record_remove(install_dir);
      // Nothing placed over a mixed pair: it is told as it was before this run.
      if (record_rewritten) s_found_record_restore(install_dir, placing, record_status);
    }
    form.Label1->setText(f_not_placed_text(outcome, state, install_dir, values.update_dir, places,
                                           !traces.release_program_there));
    return;
  }
  // A mixed pair is placed only with a module of its own from the update folder (the run stopped
  // above otherwise): both files are now of that release, whole.
  if (pair_mixed) s_whole_pair_leftovers_remove(install_dir, false);
  if (!outcome.unsynced.isEmpty()) {
    form.Label1->setText(f_unsynced_text());
    return;
  }
  s_placing_record_remove(install_dir);
  QString error;
  if (!s_version_write(c_release, error)) {
    form.Label1->setText(f_version_unrecorded_text());
    form.report_error(error);
    return;
  }
  form.Label1->setText(f_completed_text());
  form.version->setText(f_version_caption(c_release));
}

}  // namespace

void u_update(TForm1& form) {
  form.version->setText(f_version_caption(c_release));

  QString error;
  const std::optional<TInstallSection> values = f_install_section_read(error);
  if (!values) {
    form.Label1->setText(f_settings_unread_text());
    form.report_error(error);
    return;
  }
  if (values->install_dir.isEmpty()) {
    form.Label1->setText(f_not_installed_text());
    return;
  }

  const QByteArray installed = f_version_trim(values->version);
  if (!installed.isEmpty()) {
    const QByteArray digits = f_version_digits(installed);
    const std::optional<qint32> number = f_version_number(digits);
    if (!number) {
      form.report_error(f_version_not_number_text(digits));
      return;
    }
    if (*number > *f_version_number(f_version_digits(c_release))) {
      form.Label1->setText(f_not_needed_text());
      return;
    }
  }

  if (values->update_dir.isEmpty()) {
    form.Label1->setText(f_not_run_text());
    return;
  }
  // Exact bytes: case, a closing "/" or any other spelling counts as another folder.
  if (values->update_dir != values->install_dir) {
    form.Label1->setText(f_other_folder_text());
    return;
  }

  const QString folder_refusal = f_install_folder_refusal(values->install_dir);
  if (!folder_refusal.isEmpty()) {
    form.Label1->setText(folder_refusal);
    return;
  }

  // Only now is the run sure to go ahead: a run that stopped above touches no file.
  const TRunLock lock(values->install_dir);
  switch (lock.state()) {
    case TRunLock::State::Busy:
      form.Label1->setText(f_busy_text());
      return;
    case TRunLock::State::NotFile:
    case TRunLock::State::Unopened:
    case TRunLock::State::Unseen:
    case TRunLock::State::Failed:
      form.Label1->setText(f_unlocked_text(lock, *values));
      return;
    case TRunLock::State::Held: {
      const TWorkProgress progress(form.report_progress);
      s_release_place(form, *values);
      return;
    }
  }
}
