#include "platform/page_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <optional>

#include "platform/elf_check.h"

namespace platform {

namespace {

std::optional<PageModule> loaded;
QStringList folders_set;

PageModule f_page_module_refused(const QString& path, const QString& why) {
  return {nullptr,
          QStringLiteral("The page module %1 could not be loaded: %2\nPages cannot be shown.")
              .arg(QDir::toNativeSeparators(path), why),
          false};
}

PageModule f_page_module_load(const QStringList& folders) {
  for (const QString& folder : folders) {
    const QString path = QDir(folder).filePath(QStringLiteral(NELVO_PAGE_MODULE));
    if (!QFileInfo(path).isFile()) continue;
    // A file cut short would kill the program inside the loader, before any message.
    const QString fault = f_elf_fault(path);
    if (!fault.isEmpty()) return f_page_module_refused(path, fault);
    QLibrary library(path);
    // The engine's library keeps threads and exit handlers of its own: it must never go.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) return f_page_module_refused(path, library.errorString());
    // A loaded library without the entry tells nothing of itself: the loader gives no reason.
    auto make = reinterpret_cast<PageEngineMake>(library.resolve(kPageEngineMakeName));
    if (make == nullptr)
      return f_page_module_refused(path,
                                   QStringLiteral("it has no entry %1, so it belongs to another release")
                                       .arg(QLatin1String(kPageEngineMakeName)));
    return {make, QString(), false};
  }
  return {nullptr,
          QStringLiteral("The page module %1 was not found in %2.\nPages cannot be shown.")
              .arg(QStringLiteral(NELVO_PAGE_MODULE), folders.join(QStringLiteral(", "))),
          false};
}

}  // namespace

QStringList f_page_module_folders() {
  QStringList folders{QCoreApplication::applicationDirPath()};
  const QString built = QStringLiteral(NELVO_PAGE_MODULE_BUILD_DIR);
  if (QFileInfo(built) != QFileInfo(folders.front())) folders.append(built);
  return folders;
}

PageModule& f_page_module() {
  if (!loaded) loaded = f_page_module_load(folders_set.isEmpty() ? f_page_module_folders() : folders_set);
  return *loaded;
}

void s_page_module_folders_set(const QStringList& folders) {
  folders_set = folders;
  loaded.reset();
}

}  // namespace platform
