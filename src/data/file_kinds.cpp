/*
 * Turns a base name into its name on disk by padding it with "r" and adding ".mp3".
 */
#include "data/file_kinds.h"

namespace data {

QString f_file_name(std::string_view base) {
  QString name = QString::fromLatin1(base.data(), static_cast<qsizetype>(base.size()));
  while (name.size() < 7) name += QLatin1Char('r');
  return name + QStringLiteral(".mp3");
}

}  // namespace data
