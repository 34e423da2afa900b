/*
 * Reads the analysis sections of a source into source.analysis. Pattern types, endings and type
 * heads are read as fixed-width entry lines. Prefixes, compounds and suffixes are lines of numbers
 * and Russian texts with a free note after a bar. Numbers go through f_field_number with a byte
 * width that bounds them, and texts are checked by encoding them in the program's text code. The
 * prefix and affix readers return the first problem as a report and append nothing for a bad line.
 */
#include "data/text_code.h"
#include "mkdict/analysis_source.h"
#include "mkdict/entry_source.h"
#include "mkdict/sections.h"
#include "mkdict/source_fields.h"

namespace mkdict {

namespace {

// Splits "HEAD | NOTE" at its first " | "; the note may be empty.
void s_split_note(const QString& text, QString& head, QString& note) {
  // Splits at the first bar whether or not spaces surround it, and trims both parts. For example,
  // "7 1 abc|note" gives head "7 1 abc" and note "note"; a line without a bar gets an empty note.
  const qsizetype bar = text.indexOf(QLatin1Char('|'));
  head = (bar < 0 ? text : text.left(bar)).trimmed();
  note = bar < 0 ? QString() : text.mid(bar + 1).trimmed();
}

std::optional<QString> f_check_ru(const QString& text, const char* what) {
  QByteArray codes;
  // Rejects empty text, more than 255 characters, anything the Russian text kind cannot encode,
  // and any character that encodes to a zero byte.
  if (text.isEmpty() || text.size() > 255 || !data::f_text_encode(text, data::kKindRu, codes) ||
      codes.contains('\0'))
    return QStringLiteral("%1 \"%2\" is not a Russian text of 1 to 255 small letters").arg(what, text);
  return std::nullopt;
}

std::optional<QString> f_check_note(const QString& note) {
  QByteArray codes;
  // An empty note passes; notes are encoded as Japanese text, not Russian.
  if (note.size() > 255 || !data::f_text_encode(note, data::kKindJpText, codes))
    return QStringLiteral("the note is longer than 255 characters");
  return std::nullopt;
}

std::optional<QString> f_read_affix(const SourceLine& line, std::vector<AffixLine>& into) {
  QString head, note;
  s_split_note(line.text, head, note);
  const QStringList fields = f_fields(head);
  if (fields.size() != 6) return QStringLiteral("an affix line needs ID S_HEN KEY ACCENT SC_HIN TANJ | NOTE");
  AffixLine a;
  const auto id = f_field_number(fields[0], 4);
  if (!id) return QStringLiteral("ID \"%1\" is not a number from 0 to 2147483647").arg(fields[0]);
  a.id = *id;
  // S_HEN may list several comma-separated forms, each fitting 2 bytes; "3,12" gives forms 3 and
  // 12.
  for (const QString& form : fields[1].split(QLatin1Char(','))) {
    const auto value = f_field_number(form, 2);
    if (!value) return QStringLiteral("S_HEN \"%1\" is not a number from 0 to 65535").arg(form);
    a.forms.push_back(*value);
  }
  a.key = fields[2];
  const auto accent = f_field_number(fields[3], 1);
  const auto sc_hin = f_field_number(fields[4], 1);
  if (!accent || !sc_hin) return QStringLiteral("ACCENT and SC_HIN are numbers from 0 to 255");
  a.accent = *accent, a.sc_hin = *sc_hin;
  a.tanj = fields[5];
  a.note = note;
  // The texts are checked only after all the numbers, so a line with both a bad number and a bad
  // text reports the number.
  if (auto bad = f_check_ru(a.key, "KEY")) return bad;
  if (auto bad = f_check_ru(a.tanj, "TANJ")) return bad;
  if (auto bad = f_check_note(a.note)) return bad;
  into.push_back(a);
  return std::nullopt;
}

}  // namespace

std::optional<QString> f_read_pattern_type(const QString&, const SourceLine& line, Source& source) {
  // Both fields are required, each 2 bytes wide.
  static const std::vector<EntryField> fields = {{"S_PT_H", 2}, {"C_HEP", 2}};
  return f_read_entry_line(fields, 2, line, source.analysis.pattern_types);
}

std::optional<QString> f_read_ending(const QString&, const SourceLine& line, Source& source) {
  static const std::vector<EntryField> fields = {{"S_PT_H", 2}, {"S_HEN", 2}, {"I_GB", 4}, {"S_PRE", 2}};
  // Only the first three fields are required; a line without S_PRE stores 0 for it.
  return f_read_entry_line(fields, 3, line, source.analysis.endings);
}

std::optional<QString> f_read_type_head(const QString&, const SourceLine& line, Source& source) {
  static const std::vector<EntryField> fields = {{"C_HEP", 2}, {"FORM_COUNT", 1}, {"DICT_FORM", 2}};
  // All three fields are required; FORM_COUNT must fit one byte.
  return f_read_entry_line(fields, 3, line, source.analysis.type_heads);
}

std::optional<QString> f_read_prefix(const QString&, const SourceLine& line, Source& source) {
  QString head, note;
  s_split_note(line.text, head, note);
  const QStringList fields = f_fields(head);
  if (fields.size() != 3) return QStringLiteral("a prefix line needs ID HIN TEXT | NOTE");
  const auto id = f_field_number(fields[0], 4);
  const auto hin = f_field_number(fields[1], 1);
  if (!id || !hin) return QStringLiteral("ID and HIN are numbers");
  if (auto bad = f_check_ru(fields[2], "TEXT")) return bad;
  if (auto bad = f_check_note(note)) return bad;
  // Prefix texts must be unique across the section, but IDs are not checked for repeats.
  for (const GlossLine& other : source.analysis.prefixes)
    if (other.text == fields[2]) return QStringLiteral("the prefix \"%1\" is given twice").arg(fields[2]);
  source.analysis.prefixes.push_back({*id, *hin, fields[2], note});
  return std::nullopt;
}

std::optional<QString> f_read_compound(const QString&, const SourceLine& line, Source& source) {
  // Compounds and suffixes share one line format and differ only in the list they fill; unlike
  // prefixes, they are not checked for repeated texts.
  return f_read_affix(line, source.analysis.compounds);
}

std::optional<QString> f_read_suffix(const QString&, const SourceLine& line, Source& source) {
  return f_read_affix(line, source.analysis.suffixes);
}

}  // namespace mkdict
