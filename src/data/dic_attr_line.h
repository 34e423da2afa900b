// The attribute line of a user dictionary in the catalogue file dc_1, the one definition of its
// format for the program and the fixture builder. Fields, in order: number (3 characters, blanks
// in front), lock flag, 14-digit update stamp, 39-character identity, the number of digits of the
// word count, the word count, the owner name's length (2 characters, blanks in front), the owner.
#pragma once

#include <QString>

namespace data {

inline constexpr int kMaxDicNumber = 999;
inline constexpr int kDicIdentityLength = 39;
inline constexpr int kDicOwnerMaxLength = 99;

// Character positions (1-based) the readers of the line rely on.
inline constexpr int kDicLockPos = 4;
inline constexpr int kDicStampPos = 5;
inline constexpr int kDicIdentityPos = 19;
inline constexpr int kDicDigitsPos = 58;

// The attribute line. The number keeps its last three characters, the owner length its last two.
QString f_dic_attr_line(int number, const QString& lock, const QString& stamp, const QString& identity,
                        int word_count, const QString& owner);

// The word count text stored in a line ("" when the line is too short to hold one).
QString f_dic_count_text(const QString& line);

}  // namespace data
