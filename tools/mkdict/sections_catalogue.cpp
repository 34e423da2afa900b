/*
 * Reads the catalogue section, where each line describes one user dictionary. f_read_catalogue
 * splits the line at its first six bars and converts NUMBER and WORDS to numbers. It replaces an
 * IDENTITY of "-" with f_default_identity, then passes the entry to f_check_entry, which tests it
 * against the entries already read. An entry is appended to source.catalogue only when every check
 * passes.
 */
#include <QRegularExpression>

#include "mkdict/catalogue_line.h"
#include "mkdict/sections.h"
#include "mkdict/source_fields.h"

namespace mkdict {

namespace {

// The six fields before the name; the name takes the rest of the line, "|" included.
constexpr int kFieldsBeforeName = 6;

// Runs before the entry is appended, so the duplicate scan compares it only with earlier lines.
// The first failing check gives the report, and the number check comes first.
std::optional<QString> f_check_entry(const CatalogueEntry& e, const Source& source) {
  for (const CatalogueEntry& other : source.catalogue)
    if (other.number == e.number) return QStringLiteral("dictionary number %1 is given twice").arg(e.number);
  static const QRegularExpression stamp(QStringLiteral("^[0-9]{14}$"));
  if (e.lock != QLatin1String("0") && e.lock != QLatin1String("1"))
    return QStringLiteral("LOCK \"%1\" is not 0 or 1").arg(e.lock);
  if (!stamp.match(e.stamp).hasMatch()) return QStringLiteral("STAMP \"%1\" is not 14 digits").arg(e.stamp);
  if (e.identity.size() != kIdentityLength)
    return QStringLiteral("IDENTITY \"%1\" is not %2 characters (or \"-\")")
        .arg(e.identity)
        .arg(kIdentityLength);
  if (e.owner.size() > kOwnerMaxLength)
    return QStringLiteral("OWNER is longer than %1 characters").arg(kOwnerMaxLength);
  if (e.name.isEmpty()) return QStringLiteral("NAME is empty");
  return std::nullopt;
}

}  // namespace

// Only the first six bars split the line, so for "a|b|c|d|e|f|g|h" the fields are a to f and the
// name is "g|h". Every field is trimmed.
std::optional<QString> f_read_catalogue(const QString&, const SourceLine& line, Source& source) {
  QStringList fields;
  qsizetype from = 0;
  for (int i = 0; i < kFieldsBeforeName; ++i) {
    const qsizetype bar = line.text.indexOf(QLatin1Char('|'), from);
    if (bar < 0)
      return QStringLiteral(
          "a catalogue line needs seven fields: "
          "NUMBER | LOCK | STAMP | WORDS | IDENTITY | OWNER | NAME");
    fields << line.text.mid(from, bar - from).trimmed();
    from = bar + 1;
  }
  fields << line.text.mid(from).trimmed();
  CatalogueEntry e;
  // NUMBER is read as a 2-byte field, so it is at most 65535 before the range check against
  // kMaxDictionaryNumber.
  const auto number = f_field_number(fields[0], 2);
  if (!number || *number < 1 || *number > kMaxDictionaryNumber)
    return QStringLiteral("NUMBER \"%1\" is not 1 to %2").arg(fields[0]).arg(kMaxDictionaryNumber);
  const auto words = f_field_number(fields[3], 4);
  if (!words) return QStringLiteral("WORDS \"%1\" is not a number").arg(fields[3]);
  e.number = *number;
  e.lock = fields[1];
  e.stamp = fields[2];
  e.words = *words;
  // "-" is replaced before f_check_entry runs, so the IDENTITY length check applies to the default
  // identity too.
  e.identity = fields[4] == QLatin1String("-") ? f_default_identity(e.number) : fields[4];
  e.owner = fields[5];
  e.name = fields[6];
  if (auto error = f_check_entry(e, source)) return error;
  source.catalogue.push_back(e);
  return std::nullopt;
}

}  // namespace mkdict
