// The installation values that update shares with nelvo through the settings file
// ($XDG_CONFIG_HOME/Orvandelle/Brenvik.ini): INSTALLDIR and VERSION in group "2.0", UPDATEDIR in
// group "1.0". Only VERSION is ever written here.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The values as 8-bit text in the local file-name encoding; a missing value is empty.
struct TInstallSection {
  QByteArray install_dir;
  QByteArray update_dir;
  QByteArray version;
};

// The stored values, or nothing (and `error` set) when the settings file cannot be read: a link
// that leads nowhere and a pipe, device or socket in the file's place among them, which are never
// opened.
std::optional<TInstallSection> f_install_section_read(QString& error);

// Stores `version` as VERSION, rewriting the file through a temporary file; every other line
// stays as it was. A settings file that is a link is rewritten where its links end, and stays a
// link, and keeps its owner and group where this process may set them. False (and `error` set) when it could
// not be written, a link leading nowhere or round in a loop included: the file is then unchanged, unless only
// the sync of its folder failed after the rename, which leaves the new file in place but perhaps not yet on
// disk.
bool s_version_write(const QByteArray& version, QString& error);

// Removes what a killed run left of its rewrite of the settings file (own_files.h).
void s_settings_leftovers_remove();
