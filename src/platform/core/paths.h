// Joining a folder and a name into a path. The program keeps a folder with one closing "/" and
// appends file names to it; a folder from the settings or a dialog may end in "/" already.
#pragma once

#include <QString>

namespace platform {

// `folder` and `name` with exactly one "/" between them, whatever run of "/" the folder ends
// with and the name begins with. An empty name gives the folder with one closing "/"; an empty
// folder gives the name unchanged. The root folder "/" stays "/".
QString f_path_join(const QString& folder, const QString& name);

}  // namespace platform
