// The path of a file in a folder as the settings spell the folder. INSTALLDIR may end with "/" or
// not; either names the same folder, and a message names the file with one separator.
#pragma once

#include <QByteArray>

QByteArray f_folder_file(const QByteArray& folder, const QByteArray& name);
