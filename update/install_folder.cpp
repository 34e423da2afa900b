/*
 * Checks the installation folder in a fixed order (absolute path, reachability, folder kind, not
 * the root, then write and search access) and returns the first refusal's message, or an empty
 * string when every check passes.
 */
#include "install_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "error_reason.h"

namespace {

QString f_folder_text(const QByteArray& install_dir, const char* what) {
  return "インストールフォルダ" + QFile::decodeName(install_dir) + what + "ため、更新を中止しました。";
}

}  // namespace

QString f_install_folder_refusal(const QByteArray& install_dir) {
  if (!install_dir.startsWith('/')) return f_folder_text(install_dir, "が絶対パスではない");
  struct stat st;
  // stat follows links, so a link to a folder passes, and a looping chain reports ELOOP.
  if (stat(install_dir.constData(), &st) != 0) {
    // errno is saved before any message is built, since building it may call functions that change
    // errno.
    const int error = errno;
    switch (error) {
      case ENOENT:
        return f_folder_text(install_dir, "がない");
      case ENOTDIR:
        return f_folder_text(install_dir, "がフォルダではない");
      case ELOOP:
        return f_folder_text(install_dir, "のリンクがループしている");
      default:
        return f_folder_text(install_dir, "を開けない") + f_reason(error);
    }
  }
  if (!S_ISDIR(st.st_mode)) return f_folder_text(install_dir, "がフォルダではない");
  // Device and inode are compared, so any spelling that reaches "/", such as "/tmp/..", is
  // refused; when stat of "/" fails, this check is skipped.
  struct stat root;
  // The whole system is no installation: the updater's removals of its own leftovers and its lock
  // file have no place there.
  if (stat("/", &root) == 0 && root.st_dev == st.st_dev && root.st_ino == st.st_ino)
    return "ルートフォルダ" + QFile::decodeName(install_dir) +
           "はインストールフォルダにできないため、更新を中止しました。";
  if (access(install_dir.constData(), W_OK | X_OK) != 0) {
    const int error = errno;
    return f_folder_text(install_dir, "に書き込めない") + f_reason(error);
  }
  return QString();
}
