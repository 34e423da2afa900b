// The attribute line of a user dictionary in the catalogue file dc_1: number (3 characters,
// blanks in front), lock flag, 14-digit stamp, 39-character identity, the number of digits of
// the word count, the word count, the owner name's length (2 characters, blanks in front) and
// the owner name.
#pragma once

#include <QString>

#include "mkdict/source_model.h"

namespace mkdict {

inline constexpr int kMaxDictionaryNumber = 999;
inline constexpr int kIdentityLength = 39;
inline constexpr int kOwnerMaxLength = 99;

QString f_attribute_line(const CatalogueEntry& entry);

// The identity a source gets with "-": fixed per number, so fixtures stay reproducible.
QString f_default_identity(int number);

}  // namespace mkdict
