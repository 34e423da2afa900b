// Every file mkdict writes, by the name a source uses for it: the base name of a dictionary,
// user or catalogue file ("d53_0", "du8_0", "dc_0"), "lv_0" to "lv_4" and "lv_mast" for the
// tutor's files, and "sample.htm".
#pragma once

#include <QString>
#include <QStringList>

namespace mkdict {

// The data folder, relative to the installation folder.
inline constexpr char kDataFolder[] = "voice";

// Where the file of `name` lies, relative to the installation folder; empty for a name mkdict
// does not write.
QString f_output_path(const QString& name);

// All names, in the order the writers write them.
QStringList f_output_names();

// Name of level list n (0 to 4).
QString f_level_list_name(int n);

inline constexpr char kPhrasebookName[] = "lv_mast";
inline constexpr char kFramePageName[] = "sample.htm";

}  // namespace mkdict
