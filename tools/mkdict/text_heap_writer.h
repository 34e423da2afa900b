// Text heaps: length-prefixed text records one behind the other, with no header, each found
// by its address (byte offset from the start of the file). The head fields before the body
// differ by family (TTextRec: a 1-byte character count; TDscRec: a language byte and a 2-byte
// count), so the caller gives them.
#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

#include "mkdict/record_writer.h"

namespace mkdict {

struct HeapText {
  Record head;
  QByteArray body;  // stored text code, one or two bytes a character
};

// Appends the texts at the file's current position, which must be where the heap starts
// (byte 0 for every heap file). Gives each text's address, or nothing when a write failed.
std::optional<std::vector<int>> s_write_text_heap(platform::BinaryFile& file,
                                                  const std::vector<HeapText>& texts);

}  // namespace mkdict
