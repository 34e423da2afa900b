/*
 * Shows the toolkit's own texts in Japanese by installing a Qt translator, or in English by
 * removing it. The translator is a child of the application, found again by its object name, so
 * repeated calls reuse one translator instead of loading another.
 */
#include "platform/start/toolkit_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

bool s_toolkit_japanese(bool japanese) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return false;
  // One per application, made with it and gone with it.
  auto* translator = app->findChild<QTranslator*>(QStringLiteral("toolkit_japanese"));
  if (!japanese) {
    // The translator stays a child of the application, so a later switch back to Japanese installs
    // it again without reloading.
    if (translator != nullptr) QCoreApplication::removeTranslator(translator);
    return false;
  }
  if (translator == nullptr) {
    translator = new QTranslator(app);
    translator->setObjectName(QStringLiteral("toolkit_japanese"));
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      // A failed load leaves no named child behind, so the next call tries to load again.
      delete translator;
      return false;
    }
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace platform
