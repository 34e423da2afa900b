#include "u_update_texts.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include "error_reason.h"
#include "folder_path.h"
#include "installed_file.h"
#include "release_files.h"

namespace {

const QString c_copy_failed = "更新ファイルのコピーに失敗しました。";
const QString c_run_again = "更新プログラムをもう一度実行すると更新が完了します。";
const QString c_run_again_told = "更新プログラムをもう一度実行してください。";

QString f_name(const QByteArray& name) { return QFile::decodeName(name); }

QString f_file_name(const QByteArray& path) { return QFileInfo(f_name(path)).fileName(); }

// Which installed files are new and which old, as in "nelvoは新しいファイル、
// libnelvo_pageview.soは古いファイルのままです。".
QString f_pair_state_line(bool program_new, bool module_new) {
  QStringList new_names;
  QStringList old_names;
  (program_new ? new_names : old_names) << f_name(c_main_program);
  (module_new ? new_names : old_names) << f_name(c_page_module);
  return new_names.join("、") + "は新しいファイル、" + old_names.join("、") + "は古いファイルのままです。";
}

// What digests show of a pair left mixed: which file is new and which old, or that they show neither.
QString f_mixed_line(TPairState state) {
  if (state == TPairState::ProgramNew) return f_pair_state_line(true, false);
  return f_name(c_main_program) + "と" + f_name(c_page_module) +
         "が同じリリースのものかどうかを確かめられません。";
}

// The line of a mixed pair, and nothing for a whole one.
QString f_mixed_lines(TPairState state) {
  return state == TPairState::Whole ? QString() : f_mixed_line(state) + "\n";
}

// What completes the update of a pair left mixed: another run, once the update folder
// `update_dir` holds the release again where it was emptied since (or holds no release of it),
// put there by this run's user or, where a sticky folder keeps this run from replacing what is
// there, by who may.
QString f_mixed_advice(const QByteArray& update_dir, bool release_missing) {
  if (!release_missing) return c_run_again;
  const QString names = f_name(c_new_main_program) + "と" + f_name(c_new_page_module);
  const std::vector<TNeed> puts{{f_folder_file(update_dir, c_new_main_program), TAct::Put},
                                {f_folder_file(update_dir, c_new_page_module), TAct::Put}};
  // Who is asked puts both: one release.
  const QString who = f_run_rights(update_dir, puts).barred ? f_who_may(update_dir, puts) : QString();
  // Two lines: one would be wider than a small screen.
  if (who.isEmpty()) return "更新フォルダに" + names + "を置いて、\n" + c_run_again;
  return who + "に" + names + "を置いてもらい、\n" + c_run_again;
}

// After a failed placing that left some installed files new and the rest old: which are which,
// and what completes the update. In lines, as the window grows downwards rather than to the width
// of the whole text.
QString f_partly_placed_text(bool program_new, bool module_new) {
  return c_copy_failed + "\n" + f_pair_state_line(program_new, module_new) + "\n" + c_run_again;
}

// Where the file system keeps no modes and the copy of `target` would not be executable.
QString f_access_missing_text(const QByteArray& target) {
  return "このファイルシステムでは" + f_file_name(target) + "を実行可能にできないため、更新を中止しました。";
}

// The last lines of advice to remove the file `path` of the installation folder `install_dir`: to
// this run's user, or to ask who may, where a sticky folder keeps this run from removing another's
// file.
QString f_remove_advice(const QByteArray& install_dir, const QByteArray& path) {
  const QString who = f_run_rights(install_dir, {{path, TAct::Remove}}).who;
  if (who.isEmpty()) return "このファイルを削除して、" + c_run_again_told;
  return who + "にこのファイルを削除してもらい、\n" + c_run_again_told;
}

// The last lines asking `who` to move away or remove what stands under a name of the installation.
QString f_move_asked(const QString& who) {
  return who + "にこれを別の場所に移すか削除してもらい、\n" + c_run_again_told;
}

// The last lines of advice to let this run read the file `path` of the installation folder: to
// let itself, where the file is its own, or to ask `who`.
QString f_read_advice(const QByteArray& path, const QString& who) {
  const QString name = f_file_name(path);
  if (who.isEmpty()) return name + "を読み込めるようにして、\n" + c_run_again_told;
  return who + "に" + name + "を読み込めるようにしてもらい、\n" + c_run_again_told;
}

}  // namespace

QString f_not_installed_text() { return "BRENVIKがインストールされていません。"; }

QString f_not_needed_text() { return "更新は必要ありません。"; }

QString f_not_run_text() { return "更新プログラムは実行されませんでした。"; }

QString f_other_folder_text() { return "更新プログラムはBRENVIKと同じフォルダにインストールしてください。"; }

QString f_version_not_number_text(const QByteArray& digits) {
  return "'" + f_name(digits) + "'は正しい整数ではありません。";
}

QString f_settings_unread_text() { return "設定ファイルを読み込めませんでした。"; }

QString f_version_caption(const QByteArray& version_text) {
  return "Version " + QString::fromUtf8(version_text);
}

QString f_busy_text() { return "別の更新プログラムが実行中のため、更新を中止しました。"; }

QString f_completed_text() { return QStringLiteral("BRENVIK") + "のアップデートが完了しました。"; }

QString f_unsynced_text() {
  return c_copy_failed + "\nインストールフォルダをディスクに書き込めませんでした。\n" + c_run_again;
}

QString f_version_unrecorded_text() {
  return "更新ファイルはコピーしましたが、バージョンを記録できませんでした。\n" + c_run_again;
}

// A pipe or a device is never read: it would keep the run waiting for good.
QString f_not_regular_text(const QByteArray& path) {
  return f_name(path) + "は通常のファイルではないため、更新を中止しました。";
}

// Nothing to copy, and nothing is opened; where it stands for the installed program, a run may
// not keep it to put back.
QString f_link_nowhere_text(const QByteArray& path) {
  return f_name(path) + "のリンクの先がないため、更新を中止しました。";
}

// Such a copy tells of no release, and no run could ever copy it over itself.
QString f_release_is_installed_text(const QByteArray& release, const QByteArray& installed) {
  return f_name(release) + "はインストールされている" + f_name(installed) +
         "と同じファイルのため、更新を中止しました。";
}

QString f_move_asked_text(const QString& text, const QString& who) { return text + "\n" + f_move_asked(who); }

QString f_put_asked_text(const QString& text, const QByteArray& entry, const QString& who) {
  return text + "\n" + who + "に" + f_file_name(entry) + "を置いてもらい、\n" + c_run_again_told;
}

QString f_sticky_text(const QByteArray& install_dir, TPairState state, const std::vector<TNeed>& places) {
  return "インストールフォルダ" + f_name(install_dir) +
         "にはスティッキービットが付いているため、更新を中止しました。\n" + f_mixed_lines(state) +
         "このフォルダに新しいリリースを置けるのは、" + f_who_may(install_dir, places) + "だけです。";
}

QString f_mixed_text(const QByteArray& update_dir, TPairState state, bool release_missing) {
  return c_copy_failed + "\n" + f_mixed_line(state) + "\n" + f_mixed_advice(update_dir, release_missing);
}

// Who is to put a readable one in its place: this run's user, or who may replace it where a sticky
// folder keeps this run from it.
QString f_release_unread_text(const QByteArray& update_dir, const QByteArray& path, int error,
                              TPairState state) {
  const QString text = c_copy_failed + "\n" + f_name(path) + "を読み込めませんでした。" + f_reason(error) +
                       "\n" + f_mixed_lines(state);
  const QString name = f_file_name(path);
  const QString who = f_run_rights(update_dir, {{path, TAct::Put}}).who;
  if (who.isEmpty()) return text + "更新フォルダに読み込める" + name + "を置いて、\n" + c_run_again;
  return text + who + "に読み込める" + name + "を置いてもらい、\n" + c_run_again;
}

QString f_module_missing_text(TPairState state) {
  return f_name(c_new_page_module) + "がないため、更新を中止しました。\n" + f_mixed_lines(state) +
         "更新フォルダに" + f_name(c_new_page_module) + "を置いて、" + c_run_again;
}

QString f_not_placed_text(const TCopyOutcome& outcome, TPairState state, const QByteArray& install_dir,
                          const QByteArray& update_dir, const std::vector<TNeed>& places,
                          bool release_missing) {
  if (!outcome.access_missing.isEmpty()) return f_access_missing_text(outcome.access_missing);
  const QByteArray program = f_folder_file(install_dir, c_main_program);
  const QByteArray module = f_folder_file(install_dir, c_page_module);
  if (!outcome.left_new.empty()) {
    const auto left_new = [&](const QByteArray& t) {
      return std::find(outcome.left_new.begin(), outcome.left_new.end(), t) != outcome.left_new.end();
    };
    return f_partly_placed_text(left_new(program), left_new(module));
  }
  if (!outcome.unread.isEmpty())
    return f_release_unread_text(update_dir, outcome.unread, outcome.error, state);
  if (f_refused_by_rights(install_dir, outcome.error, places))
    return f_sticky_text(install_dir, state, places);
  if (state != TPairState::Whole) return f_mixed_text(update_dir, state, release_missing);
  return c_copy_failed;
}

QString f_record_damaged_text(const QByteArray& install_dir, const QByteArray& path, TPairState state) {
  return "更新の記録" + f_name(path) + "が壊れているため、更新を中止しました。\n" + f_mixed_lines(state) +
         f_name(c_main_program) + "と" + f_name(c_page_module) +
         "が同じリリースのものであることを確かめてから、\n" + f_remove_advice(install_dir, path);
}

// Not damaged, and no reason to remove it. Where this run's user may not read it, who may let it;
// else the read may pass another time.
QString f_record_unread_text(const QByteArray& install_dir, const QByteArray& path, int error,
                             TPairState state) {
  const QString text = "更新の記録" + f_name(path) + "を読み込めないため、更新を中止しました。" +
                       f_reason(error) + "\n" + f_mixed_lines(state);
  const TRunRights reading = f_run_rights(install_dir, {{path, TAct::Read}});
  if (!reading.barred) return text + c_run_again_told;
  return text + f_read_advice(path, reading.who);
}

// Another user's, as a killed run of the superuser may leave it.
QString f_lock_unopened_text(const QByteArray& install_dir, const QByteArray& path, TPairState state) {
  return "ロックファイル" + f_name(path) + "を開けないため、更新を中止しました。\n" + f_mixed_lines(state) +
         "別の更新プログラムが実行中でないことを確かめてから、\n" + f_remove_advice(install_dir, path);
}

// A run in a process namespace of its own, or a holder of a file of its inode number on btrfs whose
// files this run may not look into: the file may be in use, so its removal is never advised.
QString f_lock_unseen_text(const QByteArray& path, TPairState state) {
  return "ロックファイル" + f_name(path) + "を開けないため、更新を中止しました。\n" + f_mixed_lines(state) +
         "このファイルを使っているプロセスがあるかどうかを確かめられません。\n"
         "別の更新プログラムが終わってから、" +
         c_run_again_told;
}

QString f_lock_not_file_text(const QByteArray& install_dir, const QByteArray& path) {
  const QString text = "ロックファイル" + f_name(path) + "がファイルではないため、更新を中止しました。\n";
  const QString who = f_run_rights(install_dir, {{path, TAct::Remove}}).who;
  if (who.isEmpty()) return text + "これを別の場所に移すか削除してから、" + c_run_again_told;
  return text + f_move_asked(who);
}

QString f_installed_unread_text(const QByteArray& path, TPairState state, const QString& who) {
  return c_copy_failed + "\n" + f_name(path) + "を読み込めませんでした。" + f_reason(f_read_refusal(path)) +
         "\n" + f_mixed_lines(state) + f_read_advice(path, who);
}

// A run that finds no file there places the release's, so removing it leads on.
QString f_installed_failed_text(const QByteArray& install_dir, const QByteArray& path, int error,
                                TPairState state) {
  return c_copy_failed + "\n" + f_name(path) + "を読み込めませんでした。" + f_reason(error) + "\n" +
         f_mixed_lines(state) + f_remove_advice(install_dir, path);
}
