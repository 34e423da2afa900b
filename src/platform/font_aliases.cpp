#include "platform/font_aliases.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>

#include "platform/core/paths.h"

namespace platform {

void use_font_aliases() {
  if (qEnvironmentVariableIsSet("FONTCONFIG_FILE")) return;
  // No application object yet, so the program's folder comes from the kernel.
  const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
  const QString file = f_path_join(folder, QLatin1String(kFontAliasFile));
  if (QFileInfo::exists(file)) qputenv("FONTCONFIG_FILE", QFile::encodeName(file));
}

void use_form_font() {
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  QApplication::setFont(font);
}

}  // namespace platform
