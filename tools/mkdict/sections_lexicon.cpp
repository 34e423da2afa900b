/*
 * Reads the lexicon sections: translations, Japanese words, forms, Japanese endings, paradigms and
 * their user twins. Numeric lines go through f_read_entry_line with the field lists here or in the
 * entries file. Translation and ending lines end in text, which f_rest_of_line cuts from the raw
 * line after the numeric fields. That text is test-encoded with data::f_text_encode before it is
 * stored. Each standard section and its user twin share one reader and differ only in the vector
 * of source.lexicon they fill.
 */
#include "data/file_kinds.h"
#include "data/text_code.h"
#include "mkdict/entry_source.h"
#include "mkdict/lexicon_source.h"
#include "mkdict/source_fields.h"
#include "mkdict/source_model.h"

namespace mkdict {

const std::vector<EntryField>& f_jp_word_fields() {
  static const std::vector<EntryField> fields = {{"I_MID_JP", 4}, {"I_TAN_H", 4},  {"I_TAN_F", 4},
                                                 {"C_HIN_JP", 1}, {"S_PT_JP", 2},  {"I_VOICE", 4},
                                                 {"S_PT_JP2", 2}, {"C_STEM_H", 1}, {"C_STEM_F", 1}};
  return fields;
}

const std::vector<EntryField>& f_form_fields() {
  static const std::vector<EntryField> fields = {{"I_MID", 4},  {"S_HEN", 2}, {"I_TAN", 4},  {"S_RIK", 1},
                                                 {"S_RIK2", 1}, {"S_PRE", 2}, {"I_VOICE", 4}};
  return fields;
}

namespace {

// The paradigm list is not exported, unlike the Japanese word and form lists.
const std::vector<EntryField>& f_paradigm_fields() {
  static const std::vector<EntryField> fields = {{"CLASS", 2}, {"FORM", 2}, {"ENDING_ID", 4}};
  return fields;
}

// The text after the first `head_fields` blank-separated fields of the line.
QString f_rest_of_line(const QString& text, const QStringList& fields, int head_fields) {
  qsizetype from = 0;
  // Each field is searched for from the end of the previous one, so a value that also appears
  // earlier in the line is not found at the wrong place. For "12 0 34 0 1 abc" with five head
  // fields, `from` ends after "1", and the text is "abc".
  for (int i = 0; i < head_fields; ++i) from = text.indexOf(fields[i], from) + fields[i].size();
  return text.mid(from).trimmed();
}

// Exactly five fields give an empty TEXT. Widths follow `names` index for index: S_R2J and
// CATEGORY are one byte, the rest are four.
std::optional<QString> f_read_translation_into(const SourceLine& line, std::vector<TranslationLine>& into) {
  static const char* const names[] = {"I_MID", "S_R2J", "I_MID_JP", "I_DSC", "CATEGORY"};
  static const int widths[] = {4, 1, 4, 4, 1};
  const QStringList fields = f_fields(line.text);
  if (fields.size() < 5)
    return QStringLiteral("a translation line needs I_MID S_R2J I_MID_JP I_DSC CATEGORY TEXT");
  int values[5];
  for (int i = 0; i < 5; ++i) {
    const auto value = f_field_number(fields[i], widths[i]);
    if (!value)
      return QStringLiteral("%1 \"%2\" is not a number that fits its field").arg(names[i], fields[i]);
    values[i] = *value;
  }
  TranslationLine t{values[0],  values[1], values[2],
                    values[3],  values[4], f_rest_of_line(line.text, fields, 5),
                    line.number};
  // The length byte holds at most 127 two-byte characters.
  if (t.text.size() > 127) return QStringLiteral("the text is longer than 127 characters");
  QByteArray codes;
  // The encoded bytes are discarded; the call only proves that every character of the text has a
  // code.
  if (!data::f_text_encode(t.text, data::kKindJpText, codes))
    return QStringLiteral("\"%1\" has a character the two-byte code cannot hold").arg(t.text);
  into.push_back(t);
  return std::nullopt;
}

}  // namespace

std::optional<QString> f_read_translation(const QString&, const SourceLine& line, Source& source) {
  return f_read_translation_into(line, source.lexicon.translations);
}

std::optional<QString> f_read_user_translation(const QString&, const SourceLine& line, Source& source) {
  return f_read_translation_into(line, source.lexicon.user_translations);
}

std::optional<QString> f_read_jp_word(const QString&, const SourceLine& line, Source& source) {
  // Three of the nine Japanese word fields are required; the rest default to 0.
  return f_read_entry_line(f_jp_word_fields(), 3, line, source.lexicon.jp_words);
}

std::optional<QString> f_read_user_jp_word(const QString&, const SourceLine& line, Source& source) {
  return f_read_entry_line(f_jp_word_fields(), 3, line, source.lexicon.user_jp_words);
}

std::optional<QString> f_read_form(const QString&, const SourceLine& line, Source& source) {
  return f_read_entry_line(f_form_fields(), 3, line, source.lexicon.forms);
}

std::optional<QString> f_read_user_headword(const QString&, const SourceLine& line, Source& source) {
  // User headwords and phrases reuse the standard field lists and required counts but fill
  // source.lexicon, not source.entries.
  return f_read_entry_line(f_headword_fields(), 2, line, source.lexicon.user_headwords);
}

std::optional<QString> f_read_user_phrase(const QString&, const SourceLine& line, Source& source) {
  return f_read_entry_line(f_phrase_fields(), 1, line, source.lexicon.user_phrases);
}

std::optional<QString> f_read_user_phrase_word(const QString&, const SourceLine& line, Source& source) {
  return f_read_entry_line(f_phrase_word_fields(), 3, line, source.lexicon.user_phrase_words);
}

std::optional<QString> f_read_jp_ending(const QString&, const SourceLine& line, Source& source) {
  const QStringList fields = f_fields(line.text);
  // An ID alone is the empty ending: a form that is the bare stem (食べ of 食べる).
  if (fields.isEmpty()) return QStringLiteral("a Japanese ending line needs ID TEXT");
  // ID 0 is refused, so IDs run from 1 to 2^31 - 1.
  const auto id = f_field_number(fields[0], 4);
  if (!id || *id == 0) return QStringLiteral("ID \"%1\" is not a number from 1 to 2147483647").arg(fields[0]);
  JpEndingLine e{*id, f_rest_of_line(line.text, fields, 1), line.number};
  QByteArray codes;
  // The text may be empty. Encoding with kKindJpEnding limits it to characters that code can hold,
  // and its length is capped at 255 characters.
  if (!data::f_text_encode(e.text, data::kKindJpEnding, codes) || e.text.size() > 255)
    return QStringLiteral("\"%1\" is not a kana ending of at most 255 characters").arg(e.text);
  // Both the ID and the text must be new. The scan is linear over all endings read so far.
  for (const JpEndingLine& other : source.lexicon.jp_endings) {
    if (other.id == e.id) return QStringLiteral("ID %1 is given twice").arg(e.id);
    if (other.text == e.text) return QStringLiteral("the ending \"%1\" is given twice").arg(e.text);
  }
  source.lexicon.jp_endings.push_back(e);
  return std::nullopt;
}

std::optional<QString> f_read_jp_paradigm(const QString&, const SourceLine& line, Source& source) {
  const QStringList fields = f_fields(line.text);
  // f_read_entry_line with 3 required of 3 would refuse the same lines; this check only gives a
  // report in the section's own terms.
  if (fields.size() != 3) return QStringLiteral("a paradigm line needs CLASS FORM ENDING_ID");
  return f_read_entry_line(f_paradigm_fields(), 3, line, source.lexicon.jp_paradigms);
}

}  // namespace mkdict
