// Grammar attribute letters of Russian headwords (byte c_live) and the subject fields of
// translations. No lookup fails: an unlisted letter gives "N.A.", an unlisted label 0, an
// unlisted number the empty text.
#pragma once

#include <QString>
#include <array>

namespace data {

struct LiveRow {
  char letter;
  const char* label;  // UTF-8
};

// c_live is a 1-based position in this text; 0 reads as the blank, beyond it as nothing.
extern const char kAttrAlphabet[];
extern const std::array<LiveRow, 25> TLiveTable;
// Subject field n (1 to 63) is row n - 1.
extern const std::array<const char*, 63> TCateTable;

// The attribute letter of c_live, a text of at most one character.
QString f_attr_letter(int c_live);

// The label of an attribute letter, or "N.A.".
QString f_attr_name(const QString& letter);

// The number of the subject field with exactly this label; 0 when none.
int f_cate_no(const QString& label);

// The label of subject field n; the empty text when there is none (0, 64 and above).
QString f_cate_name(int n);

}  // namespace data
