/*
 * Tests the alphabet tables and the text codec: alphabet sizes and uniqueness, decoding one-byte
 * alphabet codes by kind, two-byte codes written by f_key_enc, the capital mask and Russian key
 * folding, case and ё restoration in f_word_case, and reading stored texts by id. The codes helper
 * builds the one-byte input the decoder expects, so round-trip cases need no hand-written bytes.
 * The TextRead fixture writes a heap file and an index file and opens both before each of its
 * tests.
 */
#include "data/text_code.h"

#include <gtest/gtest.h>

#include "data/alphabet_table.h"
#include "data/byte_fixture.h"

namespace data {
namespace {

using testing_support::be;
using testing_support::ByteFiles;

// An indexOf that returns each element's own position proves there are no repeats, since a repeat
// would give the earlier index. ё must sit right after е in the Russian table, and 0x308E must be
// absent from the Japanese one.
TEST(Alphabets, HaveTheirSizesAndNoRepeats) {
  for (auto [alphabet, size] :
       {std::pair{&f_alphabet_ru(), 123}, {&f_alphabet_kata(), 85}, {&f_alphabet_jp(), 227}}) {
    EXPECT_EQ(alphabet->size(), size);
    for (qsizetype i = 0; i < alphabet->size(); ++i) EXPECT_EQ(alphabet->indexOf(alphabet->at(i)), i);
  }
  EXPECT_EQ(f_alphabet_ru().indexOf(u'ё'), f_alphabet_ru().indexOf(u'е') + 1);
  EXPECT_FALSE(f_alphabet_jp().contains(QChar(0x308E)));
}

// Each character becomes its alphabet index plus one, so the first letter is code 1 and a
// character outside the alphabet (indexOf -1) becomes byte 0. For example, index 4 gives byte 5.
QByteArray codes(const QString& text, const QString& alphabet) {
  QByteArray bytes;
  for (QChar c : text) bytes.append(static_cast<char>(alphabet.indexOf(c) + 1));
  return bytes;
}

// Kinds 8 and 7 decode through the Russian alphabet, 21 and 27 through the Japanese one, and 115
// through the katakana one. Kinds 22 and 122 read the two-byte form of f_key_enc, which is checked
// on ordinary text and on the units 0xFFFF, 0x0000 and 0xE2C9.
TEST(TextCode, DecodeRoundTripsEveryKind) {
  MainState m;
  struct Case {
    int kind;
    QString text;
    const QString* alphabet;
  } cases[] = {{8, "ёлка-1 (x)", &f_alphabet_ru()},
               {7, "ами", &f_alphabet_ru()},
               {21, "たべる、ABCαΩ", &f_alphabet_jp()},
               {27, "ます", &f_alphabet_jp()},
               {115, "ヴォーカ", &f_alphabet_kata()}};
  for (const Case& c : cases) {
    const QByteArray bytes = codes(c.text, *c.alphabet);
    // The count passed is characters, not bytes; here they are equal because codes writes one byte
    // per character.
    EXPECT_EQ(f_text_decode(m, static_cast<int>(c.text.size()), bytes, c.kind), c.text) << c.kind;
  }
  for (QString text : {QString("漢字かなＡ"), QString(QChar(0xFFFF)) + QChar(0x0000) + QChar(0xE2C9)}) {
    QByteArray bytes;
    // f_key_enc returns how many bytes it appended: two per UTF-16 unit.
    EXPECT_EQ(f_key_enc(m, text, bytes), 2 * text.size());
    EXPECT_EQ(f_text_decode(m, static_cast<int>(text.size()), bytes, 22), text);
    EXPECT_EQ(f_text_decode(m, static_cast<int>(text.size()), bytes, 122), text);
  }
}

TEST(TextCode, OneByteCodesOutsideTheAlphabet) {
  MainState m;
  // The count of 3 covers all three bytes, yet two characters come out because one of the codes
  // adds none.
  EXPECT_EQ(f_text_decode(m, 3, QByteArray("\x00\x7C\x02", 3), 8), " !");  // 0 blank, 124 nothing
  // A count of 0 decodes nothing, even when bytes are present.
  EXPECT_EQ(f_text_decode(m, 0, QByteArray("\x05", 1), 8), "");
  // A count larger than the bytes given reads only the bytes there are.
  EXPECT_EQ(f_text_decode(m, 4, QByteArray("\x02", 1), 8), "!");
}

// Each unit is stored plus kTextCodeOffset, cut to 16 bits, high byte first. The 0xFFFF mask shows
// that the sum wraps instead of spilling into a third byte.
TEST(TextCode, TwoByteCodeAddsTheOffsetBigEndian) {
  MainState m;
  QByteArray bytes;
  f_key_enc(m, QStringLiteral("A"), bytes);
  const int v = (0x41 + kTextCodeOffset) & 0xFFFF;
  QByteArray expected;
  EXPECT_EQ(bytes, be(expected, v, 2));
}

TEST(TextCode, CapMaskAndRuKey) {
  MainState m;
  // Bit i is set when character i is a capital: "МосКва" has capitals at 0 and 3, giving 0b1001.
  // In "Ёж USA", Ё and U, S, A at 3 to 5 give 0b111001.
  EXPECT_EQ(f_cap_mask("МосКва"), 0b1001);
  EXPECT_EQ(f_cap_mask("Ёж USA"), 0b111001);
  // Forty capitals give 0x7FFFFFFF, so f_cap_mask sets at most the low 31 bits.
  EXPECT_EQ(f_cap_mask(QString(40, u'Я')), 0x7FFFFFFF);

  struct Case {
    QString typed, key;
    int mask;
  } cases[] = {{" Ёлка ", "елка", 1},
               {"ёлка", "елка", 0},
               {"\tМосКва\n", "москва", 0b1001},
               {"USA ёЖ", "USA еж", 1 << 5},
               {"", "", 0}};
  // The -7 written first proves that f_ru_key overwrites capital_mask every time, with 0 for the
  // empty text. The key is trimmed, lower-cased and has ё folded to е, but Latin letters keep
  // their case and set no bit: "USA ёЖ" gives only bit 5, for Ж.
  for (const Case& c : cases) {
    m.capital_mask = -7;
    EXPECT_EQ(f_ru_key(m, c.typed), c.key) << c.typed.toStdString();
    EXPECT_EQ(m.capital_mask, c.mask) << c.typed.toStdString();
  }
  // Unlike f_cap_mask, f_ru_key sets all 32 bits for 32 capitals.
  EXPECT_EQ(f_ru_key(m, QString(32, u'Я')), QString(32, u'я'));
  EXPECT_EQ(static_cast<quint32>(m.capital_mask), 0xFFFFFFFFu);
}

TEST(TextCode, WordCase) {
  struct Case {
    QString text;
    int mask, stress1, stress2;
    QString out;
  } cases[] = {
      {"берег", 0, 3, 0, "берег"}, {"берег", 0, 102, 0, "бёрег"}, {"мор", 0, 102, 0, "мор"},
      {"елка", 1, 101, 0, "Ёлка"}, {"еж", 0, 100, 0, "еж"},       {"москва", 0b1001, 0, 0, "МосКва"},
      {"usa", 0b111, 0, 0, "usa"}, {"ее", 0, 0, 102, "её"},       {"ёж", 1, 0, 0, "Ёж"},
  };
  // A stress value of 101 or more marks the letter at value minus 101, and only an е there becomes
  // ё: 102 turns "берег" into "бёрег", but leaves "мор" unchanged because its index 1 is о. Values
  // 3 and 100 change nothing. The mask capitalises Cyrillic letters, while "usa" stays lower-case.
  for (const Case& c : cases)
    EXPECT_EQ(f_word_case(c.text, c.mask, c.stress1, c.stress2), c.out) << c.text.toStdString();
  const QString word = QString(32, u'а');
  // Bit 31 alone capitalises index 31, the last of 32 letters.
  EXPECT_EQ(f_word_case(word, static_cast<int>(0x80000000u), 0, 0), QString(31, u'а') + u'А');
}

// A text heap with an id index in two files, read through the slots of family 8.
class TextRead : public ::testing::Test {
 protected:
  // The heap holds an empty text at address 0 and, at address 1, a length byte 4 followed by the
  // codes of "мама".
  void SetUp() override {
    m.user_entry_base = kUserEntryBase;
    QByteArray heap;
    heap.append('\0');                                          // address 0: an empty text
    heap += QByteArray(1, 4) + codes("мама", f_alphabet_ru());  // address 1
    QByteArray index;
    // The index begins with the entry count 3, then pairs of id and heap address, four bytes each,
    // high byte first.
    be(index, 3, 4);
    // be returns the array it appended to, so calls nest to write an id and its address together.
    be(be(index, 5, 4), 0, 4);
    be(be(index, 6, 4), 1, 4);
    be(be(index, 7, 4), 1000, 4);  // points past the heap's end
    // Heap and index go into slots d8_0 and d8_1, opened read-only.
    ASSERT_TRUE(m.slot[d8_0].open(files.write("heap", heap), "rb"));
    ASSERT_TRUE(m.slot[d8_1].open(files.write("index", index), "rb"));
  }
  ByteFiles files;
  MainState m;
};

TEST_F(TextRead, ReadsByIdAndGivesEmptyTextsForWhatIsNotThere) {
  // Id 6 maps to address 1; kinds 8 and 38 both read it as Russian.
  EXPECT_EQ(f_text_read(m, 6, 8), "мама");
  EXPECT_EQ(f_text_read(m, 6, 38), "мама");
  // Id 5 points at the empty text, id 9 is not in the index, id 7's address is past the heap, and
  // kind 999 also gives an empty text.
  EXPECT_EQ(f_text_read(m, 5, 8), "");
  EXPECT_EQ(f_text_read(m, 9, 8), "");
  EXPECT_EQ(f_text_read(m, 7, 8), "");
  EXPECT_EQ(f_text_read(m, 6, 999), "");
  // The file position after a failed read must not leak into the next one.
  EXPECT_EQ(f_text_read(m, 6, 8), "мама");
}

}  // namespace
}  // namespace data
