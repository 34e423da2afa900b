// Small readers for the fields of a source line. Each returns nothing on bad input and leaves
// the wording of the report to its caller, which knows what the field means.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace mkdict {

// The blank-separated fields of a line.
QStringList f_fields(const QString& text);

// A number in decimal or, with "0x", hexadecimal, that fits an unsigned field of `width` bytes.
// Four-byte fields stop below 2^31, since every stored id, key and offset does.
std::optional<int> f_field_number(const QString& field, int width);

// The text of an item line of a tutor list: "* " + word for a source line that starts with "*",
// two blanks + word otherwise.
QString f_item_line(const QString& text);

}  // namespace mkdict
