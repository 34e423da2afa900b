// The exchange file of one user dictionary: its header, its directory and the writer version
// stamp that the header carries. Header texts are UTF-16LE; every integer is big-endian.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>

class ExchangeReader;

// Bytes of the directory: a data-block and an index-block offset for each of the nine groups.
inline constexpr int kExchangeDirSize = 72;

// The version stamp of a version text such as "2.09.051" ("209051"): character 1, characters 3
// and 4, and three characters from character 6, or from 7 when the text holds an "i". Pieces
// past the end of a short text are empty, so the stamp is then shorter than six characters.
QString f_ver_stamp_of(const QString& version);

// Whether `stamp` is a whole version stamp: six digits, which compare as texts in numeric order.
bool f_ver_stamp_whole(const QString& stamp);

// The stamp of this installation's version text (`VERSION` of section "2.0"), or of the program's
// own version when no installer wrote one or its stamp is not whole.
QString f_ver_stamp();

// The header bytes. The name is cut to 255 code units and the owner to 99, as their length
// bytes allow. The stamp, the version and the identity have fixed widths (14, 6 and 39 code
// units): a shorter text is padded with blanks and a longer one cut, so that the fields behind
// them stay where readers look for them. `lock` is the edit-lock byte (0 or 1).
QByteArray f_exchange_header(const QString& name, const QString& owner, const QString& stamp,
                             const QString& version, const QString& identity, int lock);

// The header as read back. `size` is the header's length in bytes, where the directory starts.
struct ExchangeHeader {
  QString name, owner, stamp, version, identity;
  int lock = 0;  // the edit-lock byte as stored; only 0 and 1 mark an exchange file
  int size = 0;
};

// Reads the header from the start of the file; false when the file ends inside it, or a read
// failed.
bool f_exchange_header_read(ExchangeReader& file, ExchangeHeader& header);

// The 18 directory offsets, vgp03_0 to vgp8_1: for group g (0..8 in file order) the data block
// at 2g and the index block at 2g + 1.
using ExchangeDir = std::array<qint64, 18>;

// Reads the directory at `pos`; false when the file ends inside it, or a read failed.
bool f_exchange_dir_read(ExchangeReader& file, qint64 pos, ExchangeDir& dir);

// What one group's blocks hold, in file order 03, 04, 1, 1b, 1c, 61, 681, 682, 8.
enum class ExchangeRec { Translation, Description, Fixed, Text2, Text1 };
struct ExchangeGroup {
  const char* name;  // the file family: "03", "04", "1", ...
  bool counted;      // the data block starts with a record count
  int entry_width;   // index entry: id 4 [+ byte key 1] + address 4
  ExchangeRec rec;
  int fixed_width;  // for ExchangeRec::Fixed
};
inline constexpr int kExchangeGroupCount = 9;
inline constexpr ExchangeGroup kExchangeGroups[kExchangeGroupCount] = {
    {"03", true, 9, ExchangeRec::Translation, 0}, {"04", false, 8, ExchangeRec::Description, 0},
    {"1", true, 8, ExchangeRec::Fixed, 49},       {"1b", true, 8, ExchangeRec::Fixed, 24},
    {"1c", true, 9, ExchangeRec::Fixed, 21},      {"61", true, 8, ExchangeRec::Fixed, 23},
    {"681", false, 8, ExchangeRec::Text2, 0},     {"682", false, 8, ExchangeRec::Text1, 0},
    {"8", false, 8, ExchangeRec::Text1, 0},
};
// Group numbers of the table above.
enum ExchangeGroupNo { kX03, kX04, kX1, kX1b, kX1c, kX61, kX681, kX682, kX8 };

// The unsigned big-endian integer of `width` bytes at `pos`; -1 when it does not lie inside
// `bytes` before `end`.
qint64 f_be_at(const QByteArray& bytes, qint64 pos, int width, qint64 end);

// The length of the group record that starts at `pos`, when it ends at or before `end`;
// -1 otherwise.
qint64 f_exchange_rec_size(ExchangeReader& file, qint64 pos, qint64 end, const ExchangeGroup& group);
