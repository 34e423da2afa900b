#include "u_update.h"

#include <sys/stat.h>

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
std::vector<TCopy> f_update_copies(const QByteArray& update_dir, const QByteArray& install_dir) {
  std::vector<TCopy> copies{{update_dir + "/" + c_new_main_program, install_dir + "/" + c_main_program}};
  const QByteArray new_module = update_dir + "/" + c_new_page_module;
  struct stat st;
  if (lstat(new_module.constData(), &st) == 0)
    copies.push_back({new_module, install_dir + "/" + c_page_module});
  return copies;
}

const QString c_copy_failed = "更新ファイルのコピーに失敗しました。";

// After a failed placing whose old files could not all be put back: which installed files are
// now new and which old, and that running the program again completes the update. In lines, as
// the window grows downwards rather than to the width of the whole text.
QString f_partly_placed_text(const std::vector<TCopy>& copies, const std::vector<QByteArray>& left_new) {
  QStringList new_names;
  QStringList old_names;
  for (const TCopy& copy : copies) {
    const bool is_new = std::find(left_new.begin(), left_new.end(), copy.target) != left_new.end();
    (is_new ? new_names : old_names) << QFileInfo(QFile::decodeName(copy.target)).fileName();
  }
  return c_copy_failed + "\n" + new_names.join("、") + "は新しいファイル、" + old_names.join("、") +
         "は古いファイルのままです。\n更新プログラムをもう一度実行すると更新が完了します。";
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

  // Only now is the run sure to go ahead: a run that stopped above touches no file.
  s_own_leftovers_remove(values->install_dir, {c_main_program, c_page_module});
  s_settings_leftovers_remove();

  const std::vector<TCopy> copies = f_update_copies(values->update_dir, values->install_dir);
  const TPlaceOutcome outcome = u_copy_files(copies);
  if (!outcome.placed) {
    form.Label1->setText(outcome.left_new.empty() ? c_copy_failed
                                                  : f_partly_placed_text(copies, outcome.left_new));
    return;
  }
  if (!s_version_write(c_release, error)) {
    form.report_error(error);
    return;
  }
  form.Label1->setText(QStringLiteral("BRENVIK") + "のアップデートが完了しました。");
  form.version->setText(f_version_caption(c_release));
}
