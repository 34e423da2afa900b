// The exchange file of one user dictionary: its header, its directory and the writer version
// stamp that the header carries. Header texts are UTF-16LE; every integer is big-endian.
#pragma once

#include <QByteArray>
#include <QString>

// Bytes of the directory: a data-block and an index-block offset for each of the nine groups.
inline constexpr int kExchangeDirSize = 72;

// The version stamp of a version text such as "2.09.051" ("209051"): character 1, characters 3
// and 4, and three characters from character 6, or from 7 when the text holds an "i". Pieces
// past the end of a short text are empty, so the stamp is then shorter than six characters.
QString f_ver_stamp_of(const QString& version);

// The stamp of this installation's version text (`VERSION` of section "2.0"); empty when none.
QString f_ver_stamp();

// The header bytes. The name is cut to 255 code units and the owner to 99, as their length
// bytes allow. The stamp, the version and the identity have fixed widths (14, 6 and 39 code
// units): a shorter text is padded with blanks and a longer one cut, so that the fields behind
// them stay where readers look for them. `lock` is the edit-lock byte (0 or 1).
QByteArray f_exchange_header(const QString& name, const QString& owner, const QString& stamp,
                             const QString& version, const QString& identity, int lock);
