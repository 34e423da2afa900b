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

// `why` ends the first sentence of the English message; the Japanese reason is a sentence of its own.
PageModule f_page_module_refused(const QString& path, const ElfFault& why) {
  const QString shown = QDir::toNativeSeparators(path);
  const QString stop = why.english.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".");
  return {nullptr,
          QStringLiteral("The page module %1 could not be loaded: %2%3\nPages cannot be shown.")
              .arg(shown, why.english, stop),
          QStringLiteral("ページモジュール%1を読み込めませんでした。%2\nページを表示できません。")
              .arg(shown, why.japanese),
          false};
}

// Why a library without this release's entry is refused: a module of another release has an
// entry of the same name with another number; any other library is no page module at all.
ElfFault f_entry_missing(const QString& path) {
  const QByteArray entry(kPageEngineMakeName);
  const QByteArray other = f_elf_defined_symbol(path, entry.left(entry.lastIndexOf('_') + 1));
  const QString wanted = QLatin1String(entry);
  if (!other.isEmpty())
    return {QStringLiteral("it has no entry %1 but %2, so it belongs to another release")
                .arg(wanted, QLatin1String(other)),
            QStringLiteral("エントリ%1がなく%2があるため、別のリリースのページモジュールです。")
                .arg(wanted, QLatin1String(other))};
  return {QStringLiteral("it has no entry %1, so it is not nelvo's page module").arg(wanted),
          QStringLiteral("エントリ%1がないため、nelvoのページモジュールではありません。").arg(wanted)};
}

PageModule f_page_module_load(const QStringList& folders) {
  for (const QString& folder : folders) {
    const QString path = QDir(folder).filePath(QStringLiteral(NELVO_PAGE_MODULE));
    if (!QFileInfo(path).isFile()) continue;
    // A file cut short would kill the program inside the loader, before any message.
    const ElfFault fault = f_elf_fault(path);
    if (!fault.none()) return f_page_module_refused(path, fault);
    QLibrary library(path);
    // The engine's library keeps threads and exit handlers of its own: it must never go.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load())
      return f_page_module_refused(
          path, {library.errorString(), QStringLiteral("ローダーのエラー: %1。").arg(library.errorString())});
    // A loaded library without the entry tells nothing of itself: the loader gives no reason.
    auto make = reinterpret_cast<PageEngineMake>(library.resolve(kPageEngineMakeName));
    if (make == nullptr) return f_page_module_refused(path, f_entry_missing(path));
    return {make, QString(), QString(), false};
  }
  const QString name = QStringLiteral(NELVO_PAGE_MODULE);
  return {nullptr,
          QStringLiteral("The page module %1 was not found in %2.\nPages cannot be shown.")
              .arg(name, folders.join(QStringLiteral(", "))),
          QStringLiteral("ページモジュール%1が%2に見つかりませんでした。\nページを表示できません。")
              .arg(name, folders.join(QStringLiteral("、"))),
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
