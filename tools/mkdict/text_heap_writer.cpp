/*
 * Writes each heap text's head record and body one behind the other, and collects the file offset
 * where each text starts.
 */
#include "mkdict/text_heap_writer.h"

namespace mkdict {

std::optional<std::vector<int>> s_write_text_heap(platform::BinaryFile& file,
                                                  const std::vector<HeapText>& texts) {
  std::vector<int> addresses;
  addresses.reserve(texts.size());
  for (const HeapText& text : texts) {
    const std::int64_t address = file.tell();
    // Addresses are kept as int, so an offset past 0x7FFFFFFF, or a negative result from a failed
    // tell, ends the whole write with nothing.
    if (address < 0 || address > 0x7FFFFFFF) return std::nullopt;
    addresses.push_back(static_cast<int>(address));
    s_write_record(text.head, file);
    if (!text.body.isEmpty()) file.write(text.body.constData(), static_cast<std::size_t>(text.body.size()));
    // Checked once per text, after both head and body, so a failure in either one discards every
    // address.
    if (file.failed()) return std::nullopt;
  }
  return addresses;
}

}  // namespace mkdict
