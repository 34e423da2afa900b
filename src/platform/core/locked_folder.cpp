#include "platform/core/locked_folder.h"

#include <sys/stat.h>

#include <QFile>
#include <optional>

namespace platform {

namespace {

std::optional<FolderIdentity> locked;
std::function<bool()> keeper;

}  // namespace

void s_locked_folder_set(const FolderIdentity& identity, std::function<bool()> lock_kept) {
  locked = identity;
  keeper = std::move(lock_kept);
}

void s_locked_folder_forget() {
  locked.reset();
  keeper = nullptr;
}

bool f_locked_folder_at(const QString& path) {
  if (!locked) return true;
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
  return FolderIdentity{static_cast<unsigned long long>(st.st_dev),
                        static_cast<unsigned long long>(st.st_ino)} == *locked;
}

}  // namespace platform

namespace platform {

bool f_folder_lock_kept() { return !keeper || keeper(); }

}  // namespace platform
