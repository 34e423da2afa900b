/*
 * Reads, encodes and decodes the dictionary's stored texts, and converts Russian words between
 * their typed, lookup and display forms. f_text_read chooses a TextSource for the kind and, for
 * user-range ids, may switch the heap and index slots to their user twins. It then looks the id up
 * in the index to get a heap address, reads a one-byte count and count × width bytes, and passes
 * them to f_text_decode. One-byte kinds store 1-based alphabet positions; two-byte kinds store
 * UTF-16 units shifted by text_code_offset, and f_text_encode and f_key_enc produce those same
 * codes. f_ru_key folds case and ё for lookup and leaves a capital mask in MainState, which
 * f_word_case applies again together with ё positions.
 */
#include "data/text_code.h"

#include <algorithm>

#include "data/alphabet_table.h"
#include "data/be_io.h"
#include "data/file_slots.h"
#include "data/sorted_table.h"

namespace data {

namespace {

constexpr char16_t kSmallYo = 0x0451;
constexpr char16_t kCapitalYo = 0x0401;
constexpr char16_t kSmallIe = 0x0435;

bool is_capital_ru(char16_t c) { return (c >= 0x0410 && c <= 0x042F) || c == kCapitalYo; }
bool is_small_ru(char16_t c) { return (c >= 0x0430 && c <= 0x044F) || c == kSmallYo; }
// Meant for Russian letters only: the 0x20 step maps А..Я onto а..я, while Ё and ё lie outside
// that block and are paired explicitly.
char16_t small_of(char16_t c) { return c == kCapitalYo ? kSmallYo : static_cast<char16_t>(c + 0x20); }
char16_t capital_of(char16_t c) { return c == kSmallYo ? kCapitalYo : static_cast<char16_t>(c - 0x20); }

// Where a kind's texts live; `heap` and `index` are null for an unknown kind.
struct TextSource {
  BinaryFile* heap = nullptr;
  BinaryFile* index = nullptr;
  // heap_base is nonzero only for kind 27. index_base is also set to the exchange file's index
  // offsets for the import kinds.
  int heap_base = 0;
  int index_base = 0;
  // Bytes per stored character: 1 for alphabet codes, 2 for the two-byte code.
  int width = 1;
  // kSlotCount means there is no twin. Only family_source fills these fields, so only the 8, 682
  // and 681 families can switch to user files.
  Slot twin_heap = kSlotCount;  // the slots switched to the user twins for user-range ids
  Slot twin_index = kSlotCount;
};

TextSource family_source(MainState& m, Slot heap, Slot index, int width) {
  return {&m.slot[heap], &m.slot[index], 0, 0, width, heap, index};
}

TextSource text_source(MainState& m, int id, int kind) {
  const bool user_range = id >= m.user_entry_base;
  switch (kind) {
    case 8:
    case 18:
    case 28:
    case 38:
      return family_source(m, d8_0, d8_1, 1);
    case 21:
      return family_source(m, d682_0, d682_1, 1);
    case 22:
      return family_source(m, d681_0, d681_1, 2);
    case 7:
    case 17:
      return {&m.slot[d7_0], &m.slot[d7_1], 0, 0, 1};
    case 27:
      // Kind 27 reads inside d7 at the offsets held by sub-table members 6 and 11. If either
      // member is missing, the source is empty and so is the text.
      if (m.sub_table[5] <= 0 || m.sub_table[10] <= 0) return {};  // members 6 and 11 absent
      return {&m.slot[d7_0], &m.slot[d7_1], m.sub_table[5], m.sub_table[10], 1};
    case 115:
      return {&m.slot[d05_0], &m.slot[d05_1], 0, 0, 1};
    case 108:
      // An import kind reads standard-range ids like its plain kind. User-range ids come from the
      // exchange file, which serves as heap and index at once, with the heap at offset 0 and the
      // index at its recorded offset.
      if (!user_range) return family_source(m, d8_0, d8_1, 1);
      return {&m.exchange_file, &m.exchange_file, 0, m.exchange_index_8, 1};
    case 121:
      if (!user_range) return family_source(m, d682_0, d682_1, 1);
      return {&m.exchange_file, &m.exchange_file, 0, m.exchange_index_682, 1};
    case 122:
      if (!user_range) return family_source(m, d681_0, d681_1, 2);
      return {&m.exchange_file, &m.exchange_file, 0, m.exchange_index_681, 2};
    default:
      return {};
  }
}

QString read_text(const MainState& m, const TextSource& s, int id, int kind) {
  // Each index record is 8 bytes: a 4-byte id key followed by a 4-byte heap address, searched from
  // index_base.
  const int address = f_ndx_get(id, 0, *s.index, 4, 0, 4, 8, s.index_base);
  if (address < 0) return QString();
  BinaryFile& heap = *s.heap;
  // Clears any earlier failure so that the check after f_be_read reflects only this read.
  heap.clear_failure();
  if (!heap.seek(static_cast<qint64>(s.heap_base) + address)) return QString();
  const int count = f_be_read(1, heap);
  if (heap.failed() || count <= 0) return QString();
  // The byte count is the character count times the width, e.g. a count of 5 in the width-2 heap
  // of kind 22 reads 10 bytes.
  QByteArray bytes(count * s.width, '\0');
  if (!heap.read(bytes.data(), static_cast<std::size_t>(bytes.size()))) return QString();
  return f_text_decode(m, count, bytes, kind);
}

}  // namespace

int f_key_enc(const MainState& m, const QString& text, QByteArray& buffer) {
  buffer.resize(text.size() * 2);
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The sum wraps in 16 bits; f_text_decode undoes it by subtracting the offset under the same
    // 0xFFFF mask.
    const auto v = static_cast<quint16>(text[i].unicode() + m.text_code_offset);
    buffer[2 * i] = static_cast<char>(v >> 8);
    buffer[2 * i + 1] = static_cast<char>(v & 0xFF);
  }
  return static_cast<int>(buffer.size());
}

QString f_text_read(MainState& m, int id, int kind) {
  const TextSource s = text_source(m, id, kind);
  if (!s.heap) return QString();
  // Import kinds never switch, because their user-range ids are already served by the exchange
  // file. Sources without twins (7, 17, 27, 115) never switch either.
  const bool switched =
      id >= m.user_entry_base && s.twin_heap != kSlotCount && kind != 108 && kind != 121 && kind != 122;
  if (switched) {
    // Both slots move to their user twins before the read and back to their standard paths after
    // it, so later readers of these slots find the standard files again.
    s_fp_chg(m, m.user_file_path[kSlotTwin[s.twin_heap]]);
    s_fp_chg(m, m.user_file_path[kSlotTwin[s.twin_index]]);
  }
  const QString text = read_text(m, s, id, kind);
  if (switched) {
    s_fp_chg(m, m.file_path[s.twin_heap]);
    s_fp_chg(m, m.file_path[s.twin_index]);
  }
  return text;
}

QString f_text_decode(const MainState& m, int count, const QByteArray& bytes, int kind) {
  QString out;
  if (count <= 0) return out;
  if (kind == 22 || kind == 122) {
    // The count is capped at the number of byte pairs supplied, so a count that is too large never
    // reads past the buffer.
    const int n = std::min<int>(count, static_cast<int>(bytes.size() / 2));
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
      const int v =
          (static_cast<unsigned char>(bytes[2 * i]) << 8) | static_cast<unsigned char>(bytes[2 * i + 1]);
      out += QChar(static_cast<char16_t>((v - m.text_code_offset) & 0xFFFF));
    }
    return out;
  }
  const QString& alphabet = kind == 21 || kind == 27 || kind == 121 ? f_alphabet_jp()
                            : kind == 115                           ? f_alphabet_kata()
                                                                    : f_alphabet_ru();
  const int n = std::min<int>(count, static_cast<int>(bytes.size()));
  out.reserve(n);
  for (int i = 0; i < n; ++i) {
    const int code = static_cast<unsigned char>(bytes[i]);
    // Codes 0 and 1 both give the alphabet's first character.
    if (code == 0) {
      out += alphabet[0];
    } else if (code <= alphabet.size()) {
      out += alphabet[code - 1];
    }
  }
  return out;
}

bool f_text_encode(const QString& text, int kind, QByteArray& codes, int text_code_offset) {
  codes.clear();
  if (kind == 22 || kind == 122) {
    for (const QChar c : text) {
      const auto v = static_cast<quint16>(c.unicode() + text_code_offset);
      codes.append(static_cast<char>(v >> 8));
      codes.append(static_cast<char>(v & 0xFF));
    }
    return true;
  }
  const bool jp_side = kind == 21 || kind == 27 || kind == 121;
  const QString& alphabet = jp_side ? f_alphabet_jp() : kind == 115 ? f_alphabet_kata() : f_alphabet_ru();
  for (const QChar c : text) {
    // Codes are 1-based positions, so the alphabet's first character encodes as 1 and no character
    // ever encodes as 0.
    qsizetype p = alphabet.indexOf(c);
    if (p < 0 && jp_side) {
      // On the Japanese side, a wide character that is not in the alphabet is retried as its
      // narrow form.
      const QChar narrow = f_jp_narrow_of_wide(c);
      if (!narrow.isNull()) p = alphabet.indexOf(narrow);
    }
    // One character without a code fails the whole text; `codes` then keeps the codes appended so
    // far.
    if (p < 0) return false;
    codes.append(static_cast<char>(p + 1));
  }
  return true;
}

int f_cap_mask(const QString& word) {
  quint32 mask = 0;
  // Only 31 bits are used, so the mask stays positive as an int. Example: "МоСква" sets bits 0 and
  // 2, giving mask 5.
  const int n = std::min<int>(static_cast<int>(word.size()), 31);
  for (int i = 0; i < n; ++i) {
    const char16_t c = word[i].unicode();
    if ((c >= u'A' && c <= u'Z') || is_capital_ru(c)) mask |= 1u << i;
  }
  return static_cast<int>(mask);
}

QString f_ru_key(MainState& m, const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text[first].unicode() <= 0x20) ++first;
  while (last > first && text[last - 1].unicode() <= 0x20) --last;
  // Units at or below U+0020 are trimmed from both ends first, so mask bits count from the first
  // kept character.
  QString out = text.mid(first, last - first);
  quint32 mask = 0;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const char16_t c = out[i].unicode();
    if (c == kSmallYo) {
      // A small ё folds to е without setting a bit, because the mask records capitals only.
      out[i] = QChar(kSmallIe);
    } else if (is_capital_ru(c)) {
      out[i] = QChar(c == kCapitalYo ? kSmallIe : small_of(c));
      // Capitals past position 32 are still folded but get no bit. The mask is stored into m even
      // when it is 0.
      if (i < 32) mask |= 1u << i;
    }
  }
  m.capital_mask = static_cast<int>(mask);
  return out;
}

QString f_word_case(const QString& text, int mask, int stress1, int stress2) {
  if (mask == 0 && stress1 < 100 && stress2 < 100) return text;
  // A stress value above 100 carries a 1-based ё position, e.g. 103 puts ё at the third character;
  // 100 or less gives none.
  const int yo1 = stress1 > 100 ? stress1 - 100 : 0;
  const int yo2 = stress2 > 100 ? stress2 - 100 : 0;
  const auto bits = static_cast<quint32>(mask);
  QString out = text;
  for (qsizetype i = 0; i < out.size(); ++i) {
    char16_t c = out[i].unicode();
    const int position = static_cast<int>(i) + 1;
    // ё is placed before capitals are applied, so a capital position turns it into Ё. Example:
    // "елка" with stress1 101 and mask 1 gives "Ёлка".
    if ((position == yo1 || position == yo2) && c == kSmallIe) c = kSmallYo;
    if (i < 32 && (bits >> i) & 1u && is_small_ru(c)) c = capital_of(c);
    out[i] = QChar(c);
  }
  return out;
}

}  // namespace data
