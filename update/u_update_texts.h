// What the updater's window says, each text built from the state the run found, as update/README.md's
// table lists them. Advice to act names this run's user only where the judgement (run_rights.h) lets
// it act, and else who may.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "pair_release.h"
#include "run_rights.h"
#include "u_copy_file.h"

// The checks before anything is looked at in the installation folder.
QString f_not_installed_text();
QString f_not_needed_text();
QString f_not_run_text();
QString f_other_folder_text();
// The box for an installed version text that is no number (`digits`: what remained of it).
QString f_version_not_number_text(const QByteArray& digits);
QString f_settings_unread_text();

// "Version <version_text>".
QString f_version_caption(const QByteArray& version_text);

QString f_busy_text();
QString f_completed_text();
// Every file is placed, but the folder's renames may not have reached the disk.
QString f_unsynced_text();
// The files are placed, and only the release could not be recorded.
QString f_version_unrecorded_text();

// Something that is not a regular file where a file of the release or the installation should be.
QString f_not_regular_text(const QByteArray& path);
// A link under a name of the release or the installation that leads nowhere.
QString f_link_nowhere_text(const QByteArray& path);
// A release copy that is the installed file itself.
QString f_release_is_installed_text(const QByteArray& release, const QByteArray& installed);
// `text` (one of the three above) and, for an installed entry this run's user may not move away,
// `who` may; for a release entry, `who` may put the release's file `entry` there.
QString f_move_asked_text(const QString& text, const QString& who);
QString f_put_asked_text(const QString& text, const QByteArray& entry, const QString& who);

// A member's run in a folder with the sticky bit, which may not place the release over another's
// files: who may, as the judgement names those who may meet every one of `places`. `state`: the
// pair as the run found and left it.
QString f_sticky_text(const QByteArray& install_dir, TPairState state, const std::vector<TNeed>& places);

// A pair left mixed that this run did not place: what digests show of it, and what completes the
// update (the release put in the update folder `update_dir`, where it lacks one: `release_missing`).
QString f_mixed_text(const QByteArray& update_dir, TPairState state, bool release_missing);

// A release file in the update folder that is there and could not be read (`error`), or whose look
// failed: named, with the system's reason, rather than told missing.
QString f_release_unread_text(const QByteArray& update_dir, const QByteArray& path, int error,
                              TPairState state);

// An earlier run of this release brought a module that this update folder lacks, or the
// installation has none: placing the program alone would leave no whole pair.
QString f_module_missing_text(TPairState state);

// The message of a run whose copies were not all placed. `state`: the pair before the run, which a
// run that placed nothing leaves as it was; `places`: what the run replaces; `release_missing`:
// the update folder holds no nelvo.new.
QString f_not_placed_text(const TCopyOutcome& outcome, TPairState state, const QByteArray& install_dir,
                          const QByteArray& update_dir, const std::vector<TNeed>& places,
                          bool release_missing);

// A record of a placing that is no record. `state`: the pair as digests show it without the record.
QString f_record_damaged_text(const QByteArray& install_dir, const QByteArray& path, TPairState state);
// A record whose open or read failed with `error`.
QString f_record_unread_text(const QByteArray& install_dir, const QByteArray& path, int error,
                             TPairState state);

// A lock file this run may not open, nobody holding it.
QString f_lock_unopened_text(const QByteArray& install_dir, const QByteArray& path, TPairState state);
// A lock file this run may not open, and whether a process holds it cannot be told.
QString f_lock_unseen_text(const QByteArray& path, TPairState state);
// Something other than a file under the lock's name.
QString f_lock_not_file_text(const QByteArray& install_dir, const QByteArray& path);

// An installed file the update must read that this run's user may not: who may let it (`who`), or to
// let itself where the file is its own (`who` empty).
QString f_installed_unread_text(const QByteArray& path, TPairState state, const QString& who);
// An installed file whose read (or look) failed with `error` though this run may read it.
QString f_installed_failed_text(const QByteArray& install_dir, const QByteArray& path, int error,
                                TPairState state);
