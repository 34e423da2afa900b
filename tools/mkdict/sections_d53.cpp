/*
 * Reads the two sections behind d53_0: prefix records and the sub-table directory. Each line is
 * split into blank-separated fields, and each number is checked against its field width by
 * f_field_number. Prefix records are appended in source order. Each directory line sets one offset
 * in source.d53_directory, and that directory's given set makes sure no member is set twice.
 */
#include "mkdict/sections.h"
#include "mkdict/source_fields.h"

namespace mkdict {

// S_PRE is a 2-byte field (0 to 65535), while I_TAN and I_MID are 4-byte fields below 2^31. All
// three are parsed before any is reported, but the report names the first bad one in field order.
std::optional<QString> f_read_d53_prefix(const QString&, const SourceLine& line, Source& source) {
  const QStringList fields = f_fields(line.text);
  if (fields.size() != 3) return QStringLiteral("a prefix record needs three numbers: S_PRE I_TAN I_MID");
  const auto s_pre = f_field_number(fields[0], 2);
  const auto i_tan = f_field_number(fields[1], 4);
  const auto i_mid = f_field_number(fields[2], 4);
  if (!s_pre) return QStringLiteral("S_PRE \"%1\" is not a number from 0 to 65535").arg(fields[0]);
  if (!i_tan) return QStringLiteral("I_TAN \"%1\" is not a number from 0 to 2147483647").arg(fields[1]);
  if (!i_mid) return QStringLiteral("I_MID \"%1\" is not a number from 0 to 2147483647").arg(fields[2]);
  source.d53_prefixes.push_back({*s_pre, *i_tan, *i_mid});
  return std::nullopt;
}

// MEMBER is "unread1", "unread2" or a member number from 1 to 17, given in decimal or with 0x.
// OFFSET is a 4-byte field.
std::optional<QString> f_read_d53_directory(const QString&, const SourceLine& line, Source& source) {
  const QStringList fields = f_fields(line.text);
  if (fields.size() != 2) return QStringLiteral("a directory line needs two fields: MEMBER OFFSET");
  SectionDirSource& dir = source.d53_directory;
  int* target = nullptr;
  QString key = fields[0];
  if (key == QLatin1String("unread1")) {
    target = &dir.unread1;
  } else if (key == QLatin1String("unread2")) {
    target = &dir.unread2;
  } else {
    const auto member = f_field_number(key, 1);
    if (!member || *member < 1 || *member > 17)
      return QStringLiteral("member \"%1\" is not 1 to 17, unread1 or unread2").arg(key);
    // Member n goes to index n - 1, so member 17 lands in the array's last slot, index 16.
    target = &dir.member[static_cast<std::size_t>(*member - 1)];
    // The key is rewritten in plain decimal, so "0x3" and "3" both become "3" and the given set
    // catches them as the same member.
    key = QString::number(*member);
  }
  const auto offset = f_field_number(fields[1], 4);
  if (!offset) return QStringLiteral("offset \"%1\" is not a number from 0 to 2147483647").arg(fields[1]);
  // A second value for a member would silently win otherwise.
  if (!dir.given.insert(key).second) return QStringLiteral("member %1 is given twice").arg(key);
  *target = *offset;
  return std::nullopt;
}

}  // namespace mkdict
