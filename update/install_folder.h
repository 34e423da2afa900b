// The installation folder as the settings name it, looked at before anything in it is opened: a
// folder that cannot be reached, or one that must not be updated, is named with what is wrong,
// rather than told as a copy that failed.
#pragma once

#include <QByteArray>
#include <QString>

// Why the run cannot work in the installation folder `install_dir`, as the window tells it; empty
// when it can. Refused: a path that is not absolute, the root folder, a folder that is missing, a
// file, a link that leads round in a loop, one that cannot be entered, and one this process may not
// write.
QString f_install_folder_refusal(const QByteArray& install_dir);
