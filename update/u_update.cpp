#include "u_update.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStringList>
#include <algorithm>

#include "install_section.h"
#include "own_files.h"
#include "pair_release.h"
#include "release_files.h"
#include "run_lock.h"
#include "tform1.h"
#include "u_copy_file.h"
#include "version_text.h"

namespace {

// The release this program carries, set by the build.
const QByteArray c_release = NELVO_RELEASE;

bool f_is_present(const QByteArray& path) {
  struct stat st;
  return lstat(path.constData(), &st) == 0;
}

// The copies to make: the main program, and the module when the update folder holds a new one
// (whatever the entry is: one that cannot be copied fails the update rather than being passed over).
// A doubled "/" names the same file, so the separator is added whatever the folder ends with.
// The program must be executable where the file system keeps no modes; the module is only read.
std::vector<TCopy> f_update_copies(const QByteArray& update_dir, const QByteArray& install_dir) {
  std::vector<TCopy> copies{
      {update_dir + "/" + c_new_main_program, install_dir + "/" + c_main_program, X_OK}};
  const QByteArray new_module = update_dir + "/" + c_new_page_module;
  if (f_is_present(new_module)) copies.push_back({new_module, install_dir + "/" + c_page_module, 0});
  return copies;
}

const QString c_copy_failed = "更新ファイルのコピーに失敗しました。";
const QString c_run_again = "更新プログラムをもう一度実行すると更新が完了します。";

QString f_name(const QByteArray& name) { return QFile::decodeName(name); }

// Which installed files are new and which old, as in "nelvoは新しいファイル、
// libnelvo_pageview.soは古いファイルのままです。".
QString f_pair_state_line(bool program_new, bool module_new) {
  QStringList new_names;
  QStringList old_names;
  (program_new ? new_names : old_names) << f_name(c_main_program);
  (module_new ? new_names : old_names) << f_name(c_page_module);
  return new_names.join("、") + "は新しいファイル、" + old_names.join("、") + "は古いファイルのままです。";
}

// After a failed placing that left some installed files new and the rest old: which are which,
// and that running the program again completes the update. In lines, as the window grows
// downwards rather than to the width of the whole text.
QString f_partly_placed_text(bool program_new, bool module_new) {
  return c_copy_failed + "\n" + f_pair_state_line(program_new, module_new) + "\n" + c_run_again;
}

// Where the file system keeps no modes and the copy of `target` would not be executable.
QString f_access_missing_text(const QByteArray& target) {
  return "このファイルシステムでは" + QFileInfo(QFile::decodeName(target)).fileName() +
         "を実行可能にできないため、更新を中止しました。";
}

// The message of a run whose copies were not all placed. `pair_mixed`: the program new and the
// module old before the run, which a run that placed nothing leaves as they were.
QString f_not_placed_text(const TCopyOutcome& outcome, bool pair_mixed, const QByteArray& install_dir) {
  if (!outcome.access_missing.isEmpty()) return f_access_missing_text(outcome.access_missing);
  const QByteArray program = install_dir + "/" + c_main_program;
  const QByteArray module = install_dir + "/" + c_page_module;
  if (!outcome.left_new.empty()) {
    const auto left_new = [&](const QByteArray& t) {
      return std::find(outcome.left_new.begin(), outcome.left_new.end(), t) != outcome.left_new.end();
    };
    return f_partly_placed_text(left_new(program), left_new(module));
  }
  if (pair_mixed) return f_partly_placed_text(true, false);
  return c_copy_failed;
}

// An earlier run of this release brought a module that this update folder lacks: placing the
// program alone would leave the two of different releases.
QString f_module_missing_text(bool pair_mixed) {
  QString text = f_name(c_new_page_module) + "がないため、更新を中止しました。";
  if (pair_mixed) text += "\n" + f_pair_state_line(true, false);
  return text + "\n更新フォルダに" + f_name(c_new_page_module) + "を置いて、" + c_run_again;
}

// Every file is placed, but the folder's renames may not have reached the disk.
const QString c_unsynced_text =
    c_copy_failed + "\nインストールフォルダをディスクに書き込めませんでした。\n" + c_run_again;

const QString c_busy_text = "別の更新プログラムが実行中のため、更新を中止しました。";

// The files are placed, and only the release could not be recorded.
const QString c_version_unrecorded_text =
    "更新ファイルはコピーしましたが、バージョンを記録できませんでした。\n" + c_run_again;

const QString c_settings_unread_text = "設定ファイルを読み込めませんでした。";

QString f_version_caption(const QByteArray& version_text) {
  return "Version " + QString::fromUtf8(version_text);
}

// The run once every check has passed, under the lock of one run at a time.
void s_release_place(TForm1& form, const TInstallSection& values) {
  const std::vector<QByteArray> pair = {c_main_program, c_page_module};
  const TPairRelease release = f_pair_release(values.install_dir, values.update_dir);
  const bool pair_mixed = f_pair_mixed(release);
  if (release.module == TRelease::Old && !f_is_present(values.update_dir + "/" + c_new_page_module)) {
    form.Label1->setText(f_module_missing_text(pair_mixed));
    return;
  }
  // While the pair is mixed, what an earlier run left holds the old program's last copy.
  if (!pair_mixed) s_own_leftovers_remove(values.install_dir, pair);
  s_settings_leftovers_remove();

  const TCopyOutcome outcome = u_copy_files(f_update_copies(values.update_dir, values.install_dir));
  if (!outcome.placed) {
    form.Label1->setText(f_not_placed_text(outcome, pair_mixed, values.install_dir));
    return;
  }
  // A mixed pair has a new module in the update folder, or the run stopped above: both are now
  // of this release.
  if (pair_mixed) s_own_leftovers_remove(values.install_dir, pair);
  if (!outcome.unsynced.isEmpty()) {
    form.Label1->setText(c_unsynced_text);
    return;
  }
  QString error;
  if (!s_version_write(c_release, error)) {
    form.Label1->setText(c_version_unrecorded_text);
    form.report_error(error);
    return;
  }
  form.Label1->setText(QStringLiteral("BRENVIK") + "のアップデートが完了しました。");
  form.version->setText(f_version_caption(c_release));
}

}  // namespace

void u_update(TForm1& form) {
  form.version->setText(f_version_caption(c_release));

  QString error;
  const std::optional<TInstallSection> values = f_install_section_read(error);
  if (!values) {
    form.Label1->setText(c_settings_unread_text);
    form.report_error(error);
    return;
  }
  if (values->install_dir.isEmpty()) {
    form.Label1->setText("BRENVIKがインストールされていません。");
    return;
  }

  const QByteArray installed = f_version_trim(values->version);
  if (!installed.isEmpty()) {
    const QByteArray digits = f_version_digits(installed);
    const std::optional<qint32> number = f_version_number(digits);
    if (!number) {
      form.report_error("'" + QFile::decodeName(digits) + "'は正しい整数ではありません。");
      return;
    }
    if (*number > *f_version_number(f_version_digits(c_release))) {
      form.Label1->setText("更新は必要ありません。");
      return;
    }
  }

  if (values->update_dir.isEmpty()) {
    form.Label1->setText("更新プログラムは実行されませんでした。");
    return;
  }
  // Exact bytes: case, a closing "/" or any other spelling counts as another folder.
  if (values->update_dir != values->install_dir) {
    form.Label1->setText("更新プログラムはBRENVIKと同じフォルダにインストールしてください。");
    return;
  }

  // Only now is the run sure to go ahead: a run that stopped above touches no file.
  const TRunLock lock(values->install_dir);
  switch (lock.state()) {
    case TRunLock::State::Busy:
      form.Label1->setText(c_busy_text);
      return;
    case TRunLock::State::Failed:
      form.Label1->setText(f_not_placed_text(
          {}, f_pair_mixed(f_pair_release(values->install_dir, values->update_dir)), values->install_dir));
      return;
    case TRunLock::State::Held:
      s_release_place(form, *values);
      return;
  }
}
