#include "userdic/export_file.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "data/lang_msg.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/core/text_file.h"
#include "userdic/dic_windows.h"

namespace {

// Whether `path` lies in the installation folder or a folder below it, however it is spelt (links
// and mounts followed): there are the program's own files (its lock file, the dictionary and user
// files, the catalogue, the histories and the pages) and names it will come to use. False when its
// folder is not there: nothing can be written then.
bool f_in_installation(const data::MainState& m, const QString& path) {
  struct stat install {};
  if (::stat(QFile::encodeName(m.install_folder).constData(), &install) != 0) return false;
  QString at = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
  while (!at.isEmpty()) {
    struct stat st {};
    if (::stat(QFile::encodeName(at).constData(), &st) == 0 && st.st_dev == install.st_dev &&
        st.st_ino == install.st_ino)
      return true;
    const QString up = QFileInfo(at).path();
    if (up == at) break;
    at = up;
  }
  return false;
}

}  // namespace

QString f_export_dic_name() { return f_export == nullptr ? QString() : f_export->l_dic_name->text(); }

QString f_export_file_ask(TfMain& f, const QString& suffix, const QString& filter) {
  const QString name = f_export_dic_name();
  const int answer = data::f_lang_msg(
      f.st, 1, QStringLiteral("Do you export User Dictionary (") + name + QStringLiteral(")?"),
      QStringLiteral("User Dictionary Export"),
      QStringLiteral("ユーザ辞書(") + name + QStringLiteral(")をエクスポートしますか?"),
      QStringLiteral("ユーザ辞書のエクスポート"));
  if (answer != platform::kAnswerYes) return QString();
  QString proposal = name + suffix;
  proposal.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
  const QString path = platform::dialogs().save_file(QString(), proposal, filter);
  if (path.isEmpty() || !f_in_installation(f.st, path)) return path;
  data::f_lang_msg(
      f.st, 0,
      QStringLiteral("File ") + path + QStringLiteral(" lies in the installation folder ") +
          f.st.install_folder +
          QStringLiteral(", which holds the dictionary's own files: nothing was written. Please "
                         "choose another folder."),
      QString(),
      QStringLiteral("ファイル") + path + QStringLiteral("はインストールフォルダ") + f.st.install_folder +
          QStringLiteral("の中にあります。このフォルダには辞書自身のファイルがあるため、何も書き込み"
                         "ませんでした。別のフォルダを選んでください。"),
      QString());
  return QString();
}

bool s_export_file_write(const QString& path, const QString& text) {
  if (platform::write_lines(path, {text}, platform::TextEncoding::CodePage)) return true;
  platform::dialogs().message(QStringLiteral("File ") + path + QStringLiteral(" cannot be written."));
  return false;
}
