/*
 * Turns one record of a data check dump into a text line. f_record_line sends the row to f_read,
 * which picks a reader by layout. Each reader appends " label:value" pairs as it reads big-endian
 * integers from the record file. The index layouts then follow the entry's last field as an
 * address into the text heap. Texts appear twice: as their stored bytes or two-byte codes, then
 * decoded. A reader returns false only for a missing heap or a bad language byte. Short reads are
 * caught afterwards through the two files' failure flags, and the caller then drops the line.
 */
#include "datacheck/db_record_line.h"

#include <QByteArray>

#include "data/be_io.h"
#include "data/text_code.h"

namespace datacheck {
namespace {

using platform::BinaryFile;

// The alphabet kinds of the decoded texts.
constexpr int kTwoByte = 22;
// These three are one-byte alphabets, so a count n for them is both the character count and the
// byte count.
constexpr int kKatakana = 115;
constexpr int kKana = 21;
constexpr int kRussianSide = 11;

// Appends a label and the value of the next `width` bytes; returns the value.
int f_labelled(QString& line, const QString& label, int width, BinaryFile& file) {
  // Returning the value lets a printed field act as a count or an address, e.g. len_tan decides
  // how many text bytes follow.
  const int value = data::f_be_read(width, file);
  line += label + QString::number(value);
  return value;
}

// A labelled integer field: " label:value".
int f_field(QString& line, const char* label, int width, BinaryFile& file) {
  // A field labelled "lang" whose byte is 1 appends " lang:1".
  return f_labelled(line, QStringLiteral(" ") + QLatin1StringView(label) + QStringLiteral(":"), width, file);
}

// A field with a null label is padding: its bytes are skipped unprinted, so the file still moves
// past them and later fields stay aligned.
void s_fields(QString& line, std::span<const Field> fields, BinaryFile& file) {
  for (const Field& field : fields) {
    if (field.label == nullptr)
      file.skip(field.width);
    else
      f_field(line, field.label, field.width, file);
  }
}

// `n` stored bytes; fewer when the file ends (the failure flag is then set).
QByteArray f_stored(int n, BinaryFile& file) {
  // A count of zero or less gives an empty array and reads nothing. On a failed read the whole
  // buffer is zeroed, so partial bytes never reach the decoder; the failure shows only in the
  // file's flag.
  QByteArray bytes(n > 0 ? n : 0, '\0');
  if (n > 0 && !file.read(bytes.data(), static_cast<std::size_t>(n))) bytes.fill('\0');
  return bytes;
}

// " (j)" + each stored byte.
void s_byte_listing(QString& line, const QByteArray& bytes) {
  // Bytes are printed unsigned: 0x12 0xAB appends " (0)18 (1)171".
  for (int j = 0; j < bytes.size(); ++j)
    line += QStringLiteral(" (") + QString::number(j) + QStringLiteral(")") +
            QString::number(static_cast<unsigned char>(bytes[j]));
}

// " (j)" + each two-byte code as one number.
void s_code_listing(QString& line, const QByteArray& bytes) {
  // Byte pairs are joined big-endian and a trailing odd byte is left out: 0x30 0x42 appends "
  // (0)12354".
  for (int j = 0; 2 * j + 1 < bytes.size(); ++j)
    line += QStringLiteral(" (") + QString::number(j) + QStringLiteral(")") +
            QString::number((static_cast<unsigned char>(bytes[2 * j]) << 8) |
                            static_cast<unsigned char>(bytes[2 * j + 1]));
}

// The listing of `n` one-byte characters and, behind a blank, their decoded text.
void s_one_byte_text(QString& line, const data::MainState& st, int n, int kind, BinaryFile& file) {
  const QByteArray bytes = f_stored(n, file);
  s_byte_listing(line, bytes);
  line += QStringLiteral(" ") + data::f_text_decode(st, n, bytes, kind);
}

// The listing of the 2n bytes of `n` two-byte characters and, behind a blank, their text.
void s_two_byte_text(QString& line, const data::MainState& st, int n, BinaryFile& file) {
  // The decoder is told n characters while 2n bytes are read, so n = 3 lists six bytes.
  const QByteArray bytes = f_stored(2 * n, file);
  s_byte_listing(line, bytes);
  line += QStringLiteral(" ") + data::f_text_decode(st, n, bytes, kTwoByte);
}

// Positions the text heap at `address` for an entry; false when the heap is missing.
bool f_text_at(DumpFiles& files, std::int64_t address) {
  // With no heap the reader returns false and the dump ends at this record.
  if (files.text == nullptr) return false;
  files.text->seek(address);
  return true;
}

// The index layouts print the entry's fields, the last of which is the text's address.
int f_entry(QString& line, const DbRow& row, BinaryFile& file) {
  // Every field is printed, and only the value of the last one is kept; a row with no fields
  // yields address 0.
  int address = 0;
  for (const Field& field : row.fields) address = f_field(line, field.label, field.width, file);
  return address;
}

// Reads the index entry, then a one-byte language and a two-byte character count at the heap
// address. It lists the 2n bytes as n codes before their decoded text. A language other than 0 or
// 1 stops the line unfinished.
bool f_description(QString& line, DumpFiles& files, const DbRow& row) {
  const int address = f_entry(line, row, files.record);
  if (!f_text_at(files, address)) return false;
  BinaryFile& text = *files.text;
  const int lang = f_field(line, "lang", 1, text);
  if (lang != 0 && lang != 1) return false;
  // This count takes two bytes, unlike the one-byte counts of the other layouts.
  const int n = data::f_be_read(2, text);
  line += QStringLiteral(" (n:") + QString::number(n) + QStringLiteral(")");
  const QByteArray bytes = f_stored(2 * n, text);
  s_code_listing(line, bytes);
  line += QStringLiteral(" ") + data::f_text_decode(files.st, n, bytes, kTwoByte);
  return true;
}

bool f_katakana(QString& line, DumpFiles& files, const DbRow& row) {
  const int address = f_entry(line, row, files.record);
  if (!f_text_at(files, address)) return false;
  // The one-byte count is shown as " (n:..)" rather than as a labelled field.
  const int n = data::f_be_read(1, *files.text);
  line += QStringLiteral(" (n:") + QString::number(n) + QStringLiteral(")");
  s_one_byte_text(line, files.st, n, kKatakana, *files.text);
  return true;
}

bool f_jp_text(QString& line, DumpFiles& files, const DbRow& row) {
  const int address = f_entry(line, row, files.record);
  if (!f_text_at(files, address)) return false;
  // len_tan counts two-byte characters here, so len_tan:4 is followed by eight listed bytes.
  const int n = f_field(line, "len_tan", 1, *files.text);
  line += QStringLiteral(" tan_jp:");
  s_two_byte_text(line, files.st, n, *files.text);
  return true;
}

// Kana readings and Russian-side word texts: a counted one-byte text behind a label.
bool f_one_byte_entry(QString& line, DumpFiles& files, const DbRow& row, const char* label, int kind) {
  const int address = f_entry(line, row, files.record);
  if (!f_text_at(files, address)) return false;
  const int n = f_field(line, "len_tan", 1, *files.text);
  line += QLatin1StringView(label);
  s_one_byte_text(line, files.st, n, kind, *files.text);
  return true;
}

// The ending record of d7_0 that an entry of d7_2 points to, relative to the 2nd sub-table.
bool f_d7_ending(QString& line, DumpFiles& files, const DbRow& row) {
  const int address = f_entry(line, row, files.record);
  // The entry's address is relative to member 2 of the sub-table, since sub_table is 0-based. The
  // sum is formed in 64 bits so that member plus address cannot overflow int.
  if (!f_text_at(files, static_cast<std::int64_t>(files.st.sub_table[1]) + address)) return false;
  BinaryFile& text = *files.text;
  const int n = f_field(line, "len_tan", 1, text);
  line += QStringLiteral(" tanj:");
  s_one_byte_text(line, files.st, n, kRussianSide, text);
  // This byte is printed only; its value steers nothing that follows.
  f_labelled(line, QStringLiteral(" hin(1or3):"), 1, text);
  const int m = f_field(line, "len_jp_tr", 1, text);
  line += QStringLiteral(" jp_tr:");
  s_two_byte_text(line, files.st, m, text);
  return true;
}

// Here the text address is a 4-byte record field after the row's fields, and the record goes on
// after the text. The reader therefore alternates: record, heap, then record again for the tail
// address and s_hen.
bool f_d7_group(QString& line, DumpFiles& files, const DbRow& row) {
  s_fields(line, row.fields, files.record);
  const int address = f_labelled(line, QStringLiteral(" address(d7g):"), 4, files.record);
  if (!f_text_at(files, address)) return false;
  const int n = f_labelled(line, QStringLiteral(" {len_tan:"), 1, *files.text);
  line += QStringLiteral(" gbj:");
  s_one_byte_text(line, files.st, n, kRussianSide, *files.text);
  f_labelled(line, QLatin1StringView(row.tail_label), 4, files.record);
  f_field(line, "s_hen", 2, files.record);
  return true;
}

// Everything here is inline in the record. n_category:2 is followed by two category bytes, then
// len_tan and 2n text bytes, which are listed raw without indices.
void s_d03(QString& line, const data::MainState& st, BinaryFile& file) {
  f_field(line, "i_mid", 4, file);
  f_field(line, "s_r2j", 1, file);
  f_field(line, "i_mid_jp", 4, file);
  f_field(line, "i_dsc", 4, file);
  const int k = f_labelled(line, QStringLiteral(" n_category:"), 1, file);
  line += QStringLiteral(" category:");
  for (int i = 0; i < k; ++i) f_labelled(line, QStringLiteral(" "), 1, file);
  const int n = f_labelled(line, QStringLiteral(" len_tan:"), 1, file);
  line += QStringLiteral(" tan_jp_dic:");
  const QByteArray bytes = f_stored(2 * n, file);
  for (char byte : bytes) line += QStringLiteral(" ") + QString::number(static_cast<unsigned char>(byte));
  line += QStringLiteral(" ") + data::f_text_decode(st, n, bytes, kTwoByte);
}

void s_d3c(QString& line, BinaryFile& file) {
  // The count is followed by that many two-byte form numbers, each shown as " (j)value".
  const int k = f_field(line, "n", 1, file);
  line += QStringLiteral(" s_hen:");
  for (int j = 0; j < k; ++j)
    f_labelled(line, QStringLiteral(" (") + QString::number(j) + QStringLiteral(")"), 2, file);
}

// Reads straight from the heap, whose position carries over between calls, so successive records
// walk the group texts in order. Only the bytes are listed; nothing is decoded.
void s_d7_group_text(QString& line, BinaryFile& text) {
  const int n = f_field(line, "len_gb", 1, text);
  line += QStringLiteral(" gb:");
  s_byte_listing(line, f_stored(n, text));
}

// The compound record is inline in the record file: a counted one-byte text, two single bytes,
// then a counted two-byte text.
void s_d7_compound(QString& line, const data::MainState& st, BinaryFile& file) {
  const int n = f_field(line, "len_tan", 1, file);
  line += QStringLiteral(" tanj:");
  s_one_byte_text(line, st, n, kRussianSide, file);
  f_field(line, "accent", 1, file);
  f_field(line, "sc_hin", 1, file);
  const int m = f_field(line, "len_jp_tr", 1, file);
  line += QStringLiteral(" jp_tr:");
  s_two_byte_text(line, st, m, file);
}

bool f_read(const DbRow& row, DumpFiles& files, QString& line) {
  // Layouts that read only the record return true; a short read there surfaces through the failure
  // flags in f_record_line.
  switch (row.layout) {
    case Layout::kFixed:
      s_fields(line, row.fields, files.record);
      return true;
    case Layout::kDescription:
      return f_description(line, files, row);
    case Layout::kKatakana:
      return f_katakana(line, files, row);
    case Layout::kJpText:
      return f_jp_text(line, files, row);
    case Layout::kReading:
      return f_one_byte_entry(line, files, row, " furigana:", kKana);
    case Layout::kRuText:
      return f_one_byte_entry(line, files, row, " tan:", kRussianSide);
    case Layout::kD7Ending:
      return f_d7_ending(line, files, row);
    case Layout::kD7Group:
      return f_d7_group(line, files, row);
    case Layout::kD03:
      s_d03(line, files.st, files.record);
      return true;
    case Layout::kD3c:
      s_d3c(line, files.record);
      return true;
    case Layout::kD7GroupText:
      if (files.text == nullptr) return false;
      s_d7_group_text(line, *files.text);
      return true;
    case Layout::kD7Compound:
      s_d7_compound(line, files.st, files.record);
      return true;
  }
  // Reached only for a value outside the enumeration.
  return false;
}

}  // namespace

bool f_record_line(const DbRow& row, DumpFiles& files, QString& line) {
  if (!f_read(row, files, line)) return false;
  // A line counts only if neither file failed while it was read; a missing heap counts as no
  // failure.
  return !files.record.failed() && (files.text == nullptr || !files.text->failed());
}

}  // namespace datacheck
