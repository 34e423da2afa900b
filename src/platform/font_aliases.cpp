#include "platform/font_aliases.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QWidget>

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

void s_fonts_warm_up(QWidget* root) {
  // Capital and small Cyrillic (with ё), kana and kanji, Latin and digits: one glyph of each run
  // the pages of text use loads the font and its fallback for that script.
  static const QString sample = QStringLiteral("АаЁёЖж あアー漢字 Aa09");
  QList<QFont> seen;
  auto warm = [&seen](const QFont& font) {
    if (seen.contains(font)) return;
    seen.append(font);
    QFontMetrics(font).boundingRect(sample);
    QFont bold = font;
    bold.setBold(true);
    QFontMetrics(bold).boundingRect(sample);
  };
  warm(root->font());
  for (const QWidget* w : root->findChildren<QWidget*>()) warm(w->font());
}

}  // namespace platform
