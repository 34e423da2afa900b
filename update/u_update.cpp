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
#include "tform1.h"
#include "u_copy_file.h"
#include "version_text.h"

namespace {

// The release this program carries, set by the build.
const QByteArray c_release = NELVO_RELEASE;
// The installed main executable in the installation folder.
const QByteArray c_main_program = "nelvo";
// The new main executable in the update folder; it lies beside the installed one.
const QByteArray c_new_main_program = "nelvo.new";
// The page-view module the main program loads, and its new release beside it: a release whose
// module changed brings both, and the two must be placed together.
const QByteArray c_page_module = "libnelvo_pageview.so";
const QByteArray c_new_page_module = "libnelvo_pageview.so.new";

// The copies to make: the main program, and the module when the update folder holds a new one
// (whatever the entry is: one that cannot be copied fails the update rather than being passed over).
// A doubled "/" names the same file, so the separator is added whatever the folder ends with.
// The program must be executable where the file system keeps no modes; the module is only read.
std::vector<TCopy> f_update_copies(const QByteArray& update_dir, const QByteArray& install_dir) {
  std::vector<TCopy> copies{
      {update_dir + "/" + c_new_main_program, install_dir + "/" + c_main_program, X_OK}};
  const QByteArray new_module = update_dir + "/" + c_new_page_module;
  struct stat st;
  if (lstat(new_module.constData(), &st) == 0)
    copies.push_back({new_module, install_dir + "/" + c_page_module, 0});
  return copies;
}

const QString c_copy_failed = "更新ファイルのコピーに失敗しました。";

QString f_file_name(const QByteArray& path) { return QFileInfo(QFile::decodeName(path)).fileName(); }

// After a failed placing that left some installed files new and the rest old: which are which,
// and that running the program again completes the update. In lines, as the window grows
// downwards rather than to the width of the whole text.
QString f_partly_placed_text(const std::vector<QByteArray>& targets,
                             const std::vector<QByteArray>& left_new) {
  QStringList new_names;
  QStringList old_names;
  for (const QByteArray& target : targets) {
    const bool is_new = std::find(left_new.begin(), left_new.end(), target) != left_new.end();
    (is_new ? new_names : old_names) << f_file_name(target);
  }
  return c_copy_failed + "\n" + new_names.join("、") + "は新しいファイル、" + old_names.join("、") +
         "は古いファイルのままです。\n更新プログラムをもう一度実行すると更新が完了します。";
}

// Where the file system keeps no modes and the copy of `target` would not be executable.
QString f_access_missing_text(const QByteArray& target) {
  return "このファイルシステムでは" + f_file_name(target) + "を実行可能にできないため、更新を中止しました。";
}

// Whether two files hold the same bytes; false when either cannot be read.
bool f_same_bytes(const QByteArray& a, const QByteArray& b) {
  QFile first(QFile::decodeName(a));
  QFile second(QFile::decodeName(b));
  if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
    return false;
  constexpr qint64 c_block = 1 << 16;
  while (!first.atEnd()) {
    const QByteArray block = first.read(c_block);
    if (block.isEmpty() || block != second.read(c_block)) return false;
  }
  return true;
}

// Whether the installed program and module may be of different releases. A run cut off between
// placing the two, or one that could not put the old program back, leaves the old program under
// its backup name, different from the installed program, and the module's new copy not yet
// placed, different from the installed module. What cannot be read counts as different: the old
// program's last copy is kept rather than risked.
bool f_pair_mixed(const QByteArray& install_dir) {
  const QByteArray program = install_dir + "/" + c_main_program;
  const QByteArray module = install_dir + "/" + c_page_module;
  bool program_new = false;
  bool module_old = false;
  for (const QByteArray& name : f_own_leftovers(install_dir, {c_main_program, c_page_module})) {
    const QByteArray path = install_dir + "/" + name;
    if (platform::f_leftover_kind(name, c_own_mark, c_main_program) == platform::LeftoverKind::Backup)
      program_new = program_new || !f_same_bytes(path, program);
    if (platform::f_leftover_kind(name, c_own_mark, c_page_module) == platform::LeftoverKind::Temp)
      module_old = module_old || !f_same_bytes(path, module);
  }
  return program_new && module_old;
}

// The message of a run whose copies were not all placed.
QString f_not_placed_text(const TCopyOutcome& outcome, bool pair_mixed, const QByteArray& install_dir) {
  if (!outcome.access_missing.isEmpty()) return f_access_missing_text(outcome.access_missing);
  const std::vector<QByteArray> pair = {install_dir + "/" + c_main_program,
                                        install_dir + "/" + c_page_module};
  if (!outcome.left_new.empty()) return f_partly_placed_text(pair, outcome.left_new);
  // Every copy is as it was before this run, and so is what an earlier run left mixed.
  if (pair_mixed) return f_partly_placed_text(pair, {pair.front()});
  return c_copy_failed;
}

QString f_version_caption(const QByteArray& version_text) {
  return "Version " + QString::fromUtf8(version_text);
}

}  // namespace

void u_update(TForm1& form) {
  form.version->setText(f_version_caption(c_release));

  QString error;
  const std::optional<TInstallSection> values = f_install_section_read(error);
  if (!values) {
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
      form.report_error("'" + QFile::decodeName(digits) + "' is not a valid whole number.");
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

  // Only now is the run sure to go ahead: a run that stopped above touches no file. While the
  // pair may be of two releases, what an earlier run left holds the old program's last copy.
  const std::vector<QByteArray> pair = {c_main_program, c_page_module};
  const bool pair_mixed = f_pair_mixed(values->install_dir);
  if (!pair_mixed) s_own_leftovers_remove(values->install_dir, pair);
  s_settings_leftovers_remove();

  const std::vector<TCopy> copies = f_update_copies(values->update_dir, values->install_dir);
  const TCopyOutcome outcome = u_copy_files(copies);
  if (!outcome.placed) {
    form.Label1->setText(f_not_placed_text(outcome, pair_mixed, values->install_dir));
    return;
  }
  // Both placed: the pair is of this release.
  if (pair_mixed && copies.size() == pair.size()) s_own_leftovers_remove(values->install_dir, pair);
  if (!s_version_write(c_release, error)) {
    form.report_error(error);
    return;
  }
  form.Label1->setText(QStringLiteral("BRENVIK") + "のアップデートが完了しました。");
  form.version->setText(f_version_caption(c_release));
}
