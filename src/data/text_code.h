// The stored text code: one-byte texts are positions in the built-in alphabets, two-byte texts
// UTF-16 units plus the text code offset. Text kinds tell which heap, id index, width and
// alphabet a text uses. Russian texts are stored in small letters; the capital mask and the
// stress values rebuild their display form.
#pragma once

#include <QByteArray>
#include <QString>

#include "data/be_io.h"
#include "data/main_state.h"

namespace data {

// Text kinds that f_text_read and f_text_decode take.
enum TextKind : int {
  kKindRu = 8,               // d8 word texts; 18, 28 and 38 read the same text
  kKindEnding = 7,           // d7 endings; also 17
  kKindJpEnding = 27,        // Japanese endings inside d7
  kKindKanaReading = 21,     // d682 readings
  kKindJpText = 22,          // d681 Japanese texts, two-byte code
  kKindKatakana = 115,       // d05 katakana readings
  kKindRuImport = 108,       // as 8, user-range ids from the exchange file being imported
  kKindReadingImport = 121,  // as 21, likewise
  kKindJpTextImport = 122,   // as 22, likewise
};

// The two-byte code of every UTF-16 unit of `text`, high byte first, into `buffer` (which is
// replaced); returns the number of code bytes.
int f_key_enc(const MainState& m, const QString& text, QByteArray& buffer);

// The text with that id, read from the heap of `kind`. User-range ids of families 8, 682 and 681
// are read from the user twins, and the slots are switched back afterwards. An id that the
// index does not hold, a short read or an unknown kind gives the empty text.
QString f_text_read(MainState& m, int id, int kind);

// Decodes `count` stored characters of `bytes` (2 x count bytes for two-byte kinds). One-byte
// code 0 reads as the blank; a code past the alphabet reads as nothing.
QString f_text_decode(const MainState& m, int count, const QByteArray& bytes, int kind);

// The stored codes of `text` for `kind` (the inverse of f_text_decode): alphabet positions for
// one-byte kinds, where the Japanese-side alphabet also takes the wide forms of its narrow
// characters; the two-byte code for kinds 22 and 122. False for a character of no code.
bool f_text_encode(const QString& text, int kind, QByteArray& codes, int text_code_offset = kTextCodeOffset);

// Capital mask of a typed word: bit i - 1 for a capital Latin or Russian letter at position i
// (first 31 characters).
int f_cap_mask(const QString& word);

// The lookup form of typed Russian text: trimmed, capitals and ё made small (ё and Ё as е).
// Sets the current capital mask of `m` (capitals only; a small ё sets no bit).
QString f_ru_key(MainState& m, const QString& text);

// Display form of a stored word: ё at the positions of stress values above 100, capitals where
// the mask has bits. Only Russian letters change.
QString f_word_case(const QString& text, int mask, int stress1, int stress2);

}  // namespace data
