/*
 * Reads numeric entry lines: headwords, phrases and the words of phrases. Each kind has a fixed
 * list of field names and byte widths. f_read_entry_line checks a line against such a list and
 * stores its values in list order. The three section readers differ only in the list, in how many
 * leading fields are required and in the vector they fill. The lexicon readers reuse the same
 * lists.
 */
#include "mkdict/entry_source.h"
#include "mkdict/source_fields.h"

namespace mkdict {

// The list's order is the column order of a line. Each width is the field's size in bytes and
// bounds the value through f_field_number.
const std::vector<EntryField>& f_headword_fields() {
  static const std::vector<EntryField> fields = {
      {"I_MID", 4},     {"I_GEN", 4},    {"C_HIN", 1},  {"S_PT", 2},       {"S_PT_H", 2},     {"S_RIK", 1},
      {"S_RIK2", 1},    {"I_HYJ", 4},    {"C_LIVE", 1}, {"KEIMEI_PTN", 1}, {"I_MID_IMPF", 4}, {"I_MID_PF", 4},
      {"I_MID_GEN", 4}, {"I_ABBREV", 4}, {"I_DSC", 4},  {"I_VOICE", 4},    {"I_YOMI", 4}};
  return fields;
}

const std::vector<EntryField>& f_phrase_fields() {
  static const std::vector<EntryField> fields = {{"I_MID_M", 4}, {"C_HIN", 1},    {"HYPHEN", 1},
                                                 {"N_MAIN", 1},  {"I_ABBREV", 4}, {"I_DSC", 4},
                                                 {"I_YOMI", 4},  {"I_VOICE", 4}};
  return fields;
}

const std::vector<EntryField>& f_phrase_word_fields() {
  static const std::vector<EntryField> fields = {{"I_MID_M", 4}, {"N_SER", 1}, {"I_TAN", 4}, {"I_MID", 4},
                                                 {"I_HYJ", 4},   {"S_HEN", 2}, {"S_RIK", 1}, {"S_RIK2", 1}};
  return fields;
}

namespace {

// The largest value accepted for a width, as f_field_number computes it. Width 4 stops at 2^31 -
// 1; for example width 1 gives 255 and width 2 gives 65535.
QString f_range_text(int width) {
  return width == 4 ? QStringLiteral("2147483647") : QString::number((1LL << (8 * width)) - 1);
}

}  // namespace

// A line may give from `required` up to all of the listed fields. Fields it leaves out stay 0: a
// headword line of "5 7" sets I_MID = 5 and I_GEN = 7, and the other 15 values are 0.
std::optional<QString> f_read_entry_line(const std::vector<EntryField>& fields, int required,
                                         const SourceLine& line, std::vector<EntryLine>& into) {
  const QStringList texts = f_fields(line.text);
  if (texts.size() < required || texts.size() > static_cast<int>(fields.size())) {
    QStringList names;
    for (const EntryField& f : fields) names << QString::fromLatin1(f.name);
    return QStringLiteral("a line needs %1 to %2 numbers: %3")
        .arg(required)
        .arg(fields.size())
        .arg(names.join(' '));
  }
  EntryLine entry;
  entry.line = line.number;
  entry.values.assign(fields.size(), 0);
  // The text at index i is read with the width of field i. The first value that fails ends the
  // line, and nothing is stored.
  for (int i = 0; i < texts.size(); ++i) {
    const auto value = f_field_number(texts[i], fields[static_cast<std::size_t>(i)].width);
    if (!value)
      return QStringLiteral("%1 \"%2\" is not a number from 0 to %3")
          .arg(QString::fromLatin1(fields[static_cast<std::size_t>(i)].name), texts[i],
               f_range_text(fields[static_cast<std::size_t>(i)].width));
    entry.values[static_cast<std::size_t>(i)] = *value;
  }
  // Every EntryLine holds exactly fields.size() values, as f_line_record expects.
  into.push_back(std::move(entry));
  return std::nullopt;
}

std::optional<QString> f_read_headword(const QString&, const SourceLine& line, Source& source) {
  return f_read_entry_line(f_headword_fields(), 2, line, source.entries.headwords);
}

std::optional<QString> f_read_phrase(const QString&, const SourceLine& line, Source& source) {
  return f_read_entry_line(f_phrase_fields(), 1, line, source.entries.phrases);
}

std::optional<QString> f_read_phrase_word(const QString&, const SourceLine& line, Source& source) {
  return f_read_entry_line(f_phrase_word_fields(), 3, line, source.entries.phrase_words);
}

}  // namespace mkdict
