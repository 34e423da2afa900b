/*
 * Writes one text family from the source's texts section of the same name: a heap of encoded
 * texts, an id index and, when the family has one, a key-order index. A family with no section
 * still gets an empty heap and index. The heap writer returns one address per text in source
 * order. Both indexes pair an id with that address; the key index is ordered by f_key_cmp over the
 * encoded codes. Two texts with equal keys are refused.
 */
#include <algorithm>

#include "data/key_search.h"
#include "data/text_code.h"
#include "mkdict/record_writer.h"
#include "mkdict/text_families.h"
#include "mkdict/text_heap_writer.h"

namespace mkdict {

namespace {

QString base_name(std::string_view base) {
  return QString::fromLatin1(base.data(), static_cast<qsizetype>(base.size()));
}

struct Encoded {
  int id = 0;
  int line = 0;
  QByteArray codes;
  int count = 0;  // characters
};

// Creates the file, writes the records through s_write_sorted_table with the given key_fields, and
// reports a failed write as a bad record.
bool write_table(OutputFolder& out, std::string_view base, const std::vector<Record>& records,
                 int key_fields) {
  platform::BinaryFile file;
  if (!out.s_create(base_name(base), file)) return false;
  if (!s_write_sorted_table(file, records, key_fields, 8))
    return out.s_fail(base_name(base) + ": bad record");
  return out.s_finish(file);
}

}  // namespace

bool s_write_text_family(const Source& source, OutputFolder& out, const TextFamily& family) {
  const auto found = source.texts.find(base_name(family.name));
  const std::vector<SourceText> none;
  // A family with no section in the source is written from an empty list.
  const std::vector<SourceText>& texts = found == source.texts.end() ? none : found->second.texts;
  // This width is passed to f_key_cmp for the key order; kind 22 compares with 2, every other kind
  // with 1.
  const int width = family.kind == 22 ? 2 : 1;

  std::vector<Encoded> encoded;
  std::vector<HeapText> heap_texts;
  for (const SourceText& t : texts) {
    Encoded e{t.id, t.line, {}, static_cast<int>(t.text.size())};
    data::f_text_encode(t.text, family.kind, e.codes);  // checked when the line was read
    HeapText h;
    // A description text stores its language in 1 byte and its length in 2; any other text stores
    // only a 1-byte length before its codes.
    if (family.description) {
      h.head = {{t.lang, 1}, {e.count, 2}};
    } else {
      h.head = {{e.count, 1}};
    }
    h.body = e.codes;
    heap_texts.push_back(h);
    encoded.push_back(std::move(e));
  }

  platform::BinaryFile heap;
  if (!out.s_create(base_name(family.heap), heap)) return false;
  const auto addresses = s_write_text_heap(heap, heap_texts);
  // A heap that fails to write leaves the family unwritten, with its indexes skipped too.
  if (!addresses) return out.s_fail(base_name(family.heap) + ": write failed");
  if (!out.s_finish(heap)) return false;

  std::vector<Record> entries;
  for (std::size_t i = 0; i < encoded.size(); ++i)
    entries.push_back({{encoded[i].id, 4}, {(*addresses)[i], 4}});
  if (!write_table(out, family.id_index, entries, 1)) return false;
  // A family without a key index is complete once its id index is written.
  if (family.key_index.empty()) return true;

  // Key order: the stored codes compared as the key search compares them.
  std::vector<std::size_t> order(encoded.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto compare = [&](std::size_t a, std::size_t b) {
    const Encoded& x = encoded[a];
    const Encoded& y = encoded[b];
    return data::f_key_cmp(x.codes.constData(), static_cast<int>(x.codes.size()), y.codes.constData(),
                           y.count, width);
  };
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return compare(a, b) < 0; });
  // After sorting, equal keys sit side by side, so one pass over neighbours finds every duplicate;
  // the error names the later one of the pair.
  for (std::size_t i = 1; i < order.size(); ++i)
    if (compare(order[i - 1], order[i]) == 0)
      return out.s_fail_at(encoded[order[i]].line, QStringLiteral("the text of ID %1 is given twice in %2")
                                                       .arg(encoded[order[i]].id)
                                                       .arg(base_name(family.name)));
  std::vector<Record> key_entries;
  // The key index reuses the id index's entries, only reordered.
  for (std::size_t i : order) key_entries.push_back(entries[i]);
  return write_table(out, family.key_index, key_entries, 0);
}

}  // namespace mkdict
