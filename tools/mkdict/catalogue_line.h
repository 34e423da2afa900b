// The attribute line of a catalogue source entry; the format itself is the program's
// (data/dic_attr_line.h).
#pragma once

#include <QString>

#include "data/dic_attr_line.h"
#include "mkdict/source_model.h"

namespace mkdict {

inline constexpr int kMaxDictionaryNumber = data::kMaxDicNumber;
inline constexpr int kIdentityLength = data::kDicIdentityLength;
inline constexpr int kOwnerMaxLength = data::kDicOwnerMaxLength;

QString f_attribute_line(const CatalogueEntry& entry);

// The identity a source gets with "-": fixed per number, so fixtures stay reproducible.
QString f_default_identity(int number);

}  // namespace mkdict
