/*
 * Maps the names a source uses to paths in the installation. The frame page stays at the top
 * level, tutor files get ".mp3" in the data folder, and dictionary, user and catalogue names go
 * through data::f_file_name. f_output_names also serves as the list against which unknown names
 * are rejected.
 */
#include "mkdict/output_names.h"

#include "data/file_kinds.h"

namespace mkdict {

namespace {

QString f_latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Tutor files are not padded like the dictionary files: "lv_" + name + ".mp3".
bool f_is_tutor_name(const QString& name) {
  // Levels 0 to 4, the same five lists f_output_names adds.
  for (int n = 0; n < 5; ++n)
    if (name == f_level_list_name(n)) return true;
  return name == QLatin1String(kPhrasebookName);
}

}  // namespace

QString f_level_list_name(int n) { return QStringLiteral("lv_%1").arg(n); }

QStringList f_output_names() {
  QStringList names;
  for (const auto base : data::kStandardFiles) names << f_latin1(base);
  for (const auto base : data::kUserFiles) names << f_latin1(base);
  names << f_latin1(data::kCatalogueNames) << f_latin1(data::kCatalogueAttributes);
  for (int n = 0; n < 5; ++n) names << f_level_list_name(n);
  names << QLatin1String(kPhrasebookName) << QLatin1String(kFramePageName);
  return names;
}

QString f_output_path(const QString& name) {
  const QString data_folder = QLatin1String(kDataFolder) + QLatin1Char('/');
  // The frame page is checked first and lies beside the data folder, not in it.
  if (name == QLatin1String(kFramePageName)) return name;
  if (f_is_tutor_name(name)) return data_folder + name + QStringLiteral(".mp3");
  // Unknown names give an empty path here.
  if (!f_output_names().contains(name)) return {};
  return data_folder + data::f_file_name(name.toStdString());
}

}  // namespace mkdict
