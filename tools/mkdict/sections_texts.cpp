/*
 * Reads "[texts NAME]" lines into the family named by the section argument. Each line gives an ID,
 * for descriptions also a language, and then free text. The ID must sit on the user or standard
 * side of data::kUserEntryBase to match a "du" or plain family. The text must be encodable in the
 * family's kind. Texts are stored per family in source order, and an ID set rejects repeats within
 * that family.
 */
#include "data/text_code.h"
#include "mkdict/source_fields.h"
#include "mkdict/text_families.h"

namespace mkdict {

// Accepts exactly the names f_text_family knows.
std::optional<QString> f_check_texts(const QString& argument) {
  if (f_text_family(argument)) return std::nullopt;
  return QStringLiteral("\"%1\" is no text family (d8, du8, d682, du682, d681, du681, d7, d05, d04, du04)")
      .arg(argument);
}

std::optional<QString> f_read_texts(const QString& argument, const SourceLine& line, Source& source) {
  // The argument must name a family, as f_check_texts requires; otherwise this pointer is null.
  const TextFamily& family = *f_text_family(argument);
  const int head_fields = family.description ? 2 : 1;
  // Only spaces separate fields here, not tabs as in f_fields.
  const QStringList fields = line.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (fields.size() < head_fields)
    return family.description ? QStringLiteral("a description line needs ID LANG TEXT")
                              : QStringLiteral("a text line needs ID TEXT");
  SourceText text;
  text.line = line.number;
  const auto id = f_field_number(fields[0], 4);
  if (!id || *id == 0) return QStringLiteral("ID \"%1\" is not a number from 1 to 2147483647").arg(fields[0]);
  text.id = *id;
  if (family.description) {
    const auto lang = f_field_number(fields[1], 1);
    if (!lang || *lang > 1) return QStringLiteral("LANG \"%1\" is not 0 or 1").arg(fields[1]);
    text.lang = *lang;
  }
  // The text is what follows the head fields and one blank.
  qsizetype from = 0;
  // Each head field is found from the end of the one before. For the description line "5 1 Hello
  // world", `from` stops after "1", and the text is "Hello  world" with its inner blanks kept.
  for (int i = 0; i < head_fields; ++i) {
    from = line.text.indexOf(fields[i], from) + fields[i].size();
  }
  text.text = line.text.mid(from).trimmed();
  const bool user = argument.startsWith(QLatin1String("du"));
  // A user ID must be above kUserEntryBase and a standard ID below it, so an ID equal to the base
  // is refused in both kinds.
  if (user ? text.id <= data::kUserEntryBase : text.id >= data::kUserEntryBase)
    return user ? QStringLiteral("ID %1 of a user text is not above 0x1000000").arg(text.id)
                : QStringLiteral("ID %1 of a standard text is not below 0x1000000").arg(text.id);
  // Descriptions carry a 2-byte count and other texts a 1-byte count, hence 65535 and 255.
  const int limit = family.description ? 65535 : 255;
  if (text.text.size() > limit) return QStringLiteral("the text is longer than %1 characters").arg(limit);
  QByteArray codes;
  if (!data::f_text_encode(text.text, family.kind, codes))
    return QStringLiteral("\"%1\" has a character that the family's text code cannot hold").arg(text.text);
  // The family's entry in source.texts is created only once the line has passed every other check.
  TextFamilySource& family_texts = source.texts[argument];
  if (!family_texts.ids.insert(text.id).second) return QStringLiteral("ID %1 is given twice").arg(text.id);
  family_texts.texts.push_back(text);
  return std::nullopt;
}

}  // namespace mkdict
