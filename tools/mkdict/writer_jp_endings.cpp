#include <algorithm>
#include <set>
#include <utility>

#include "data/key_search.h"
#include "data/record_kinds.h"
#include "data/text_code.h"
#include "mkdict/lexicon_writers.h"
#include "mkdict/record_writer.h"
#include "mkdict/writers.h"

namespace mkdict {

namespace {

// Sizes of the ending family that stands at byte 0 of the three d7 files.
struct EndingFamilySize {
  int heap = 0;
  int index = 0;  // each of the two indexes
};

EndingFamilySize f_ending_family_size(const Source& source) {
  // An empty heap still takes one dead byte (f_d7_heap_pad): no sub-table may start at byte 0,
  // where an offset of 0 would read as "absent".
  EndingFamilySize size{1, 4};
  const auto found = source.texts.find(QStringLiteral("d7"));
  if (found == source.texts.end() || found->second.texts.empty()) return size;
  size.heap = 0;
  for (const SourceText& t : found->second.texts) size.heap += 1 + static_cast<int>(t.text.size());
  size.index += 8 * static_cast<int>(found->second.texts.size());
  return size;
}

struct JpEndingTables {
  std::vector<Record> paradigms;  // sorted by (class, form)
  QByteArray heap;
  std::vector<Record> ids;          // (id, address in heap) sorted by id
  std::vector<Record> key_order;    // the same entries in key order
  std::vector<Record> class_index;  // (ending id, 0, offset relative to member 5) sorted by ending id
};

JpEndingTables f_jp_tables(const Source& source) {
  JpEndingTables t;
  for (const EntryLine& p : source.lexicon.jp_paradigms)
    t.paradigms.push_back({{p.values[0], 2}, {p.values[1], 2}, {p.values[2], 4}});
  s_sort_records(t.paradigms, 2);
  for (std::size_t n = 0; n < t.paradigms.size(); ++n)
    t.class_index.push_back(
        {t.paradigms[n][2], {0, 4}, {static_cast<int>(f_record_offset(0, static_cast<int>(n) + 1, 8)), 4}});
  s_sort_records(t.class_index, 1);

  struct Coded {
    Record entry;
    QByteArray codes;
  };
  std::vector<Coded> coded;
  for (const JpEndingLine& e : source.lexicon.jp_endings) {
    QByteArray codes;
    data::f_text_encode(e.text, data::kKindJpEnding, codes);  // checked when the line was read
    const int address = static_cast<int>(t.heap.size());
    t.heap.append(static_cast<char>(codes.size()));
    t.heap.append(codes);
    coded.push_back({{{e.id, 4}, {address, 4}}, codes});
    t.ids.push_back(coded.back().entry);
  }
  s_sort_records(t.ids, 1);
  std::stable_sort(coded.begin(), coded.end(), [](const Coded& a, const Coded& b) {
    return data::f_key_cmp(a.codes.constData(), static_cast<int>(a.codes.size()), b.codes.constData(),
                           static_cast<int>(b.codes.size()), 1) < 0;
  });
  for (const Coded& c : coded) t.key_order.push_back(c.entry);
  return t;
}

// Appends to a file already written; `parts` are written one behind the other.
bool s_append(OutputFolder& out, const QString& name, const std::vector<QByteArray>& parts) {
  platform::BinaryFile file;
  if (!file.open(out.f_path(name), "rb+") || !file.seek(file.size()))
    return out.s_fail(name + QStringLiteral(": cannot be reopened"));
  for (const QByteArray& part : parts)
    if (!part.isEmpty() && !file.write(part.constData(), static_cast<std::size_t>(part.size())))
      return out.s_fail(name + QStringLiteral(": write failed"));
  if (!file.close()) return out.s_fail(name + QStringLiteral(": write failed"));
  return true;
}

// The bytes of a sorted table, count first.
QByteArray f_table_bytes(const std::vector<Record>& records) {
  QByteArray bytes;
  auto put = [&bytes](int value, int width) {
    for (int i = width - 1; i >= 0; --i)
      bytes.append(static_cast<char>((static_cast<unsigned>(value) >> (8 * i)) & 0xFF));
  };
  put(static_cast<int>(records.size()), 4);
  for (const Record& r : records)
    for (const Field& f : r) put(f.value, f.width);
  return bytes;
}

bool f_has_jp_endings(const Source& source) {
  return !source.lexicon.jp_endings.empty() || !source.lexicon.jp_paradigms.empty();
}

}  // namespace

bool s_d7_heap_pad(OutputFolder& out) {
  const QString name = QStringLiteral("d7_0");
  platform::BinaryFile file;
  if (!file.open(out.f_path(name), "rb+")) return out.s_fail(name + QStringLiteral(": cannot be reopened"));
  const char pad = 0;
  if (file.size() == 0 && !file.write(&pad, 1)) return out.s_fail(name + QStringLiteral(": write failed"));
  if (!file.close()) return out.s_fail(name + QStringLiteral(": write failed"));
  return true;
}

std::optional<std::array<int, 17>> f_d7_jp_members(const Source& source) {
  if (!f_has_jp_endings(source)) return std::nullopt;
  const EndingFamilySize size = f_ending_family_size(source);
  const int paradigms = static_cast<int>(source.lexicon.jp_paradigms.size());
  std::array<int, 17> member{};
  member[4] = size.heap;                         // 5: paradigm table in d7_0
  member[5] = size.heap + 4 + 8 * paradigms;     // 6: Japanese ending heap in d7_0
  member[10] = size.index;                       // 11: their id index in d7_1
  member[14] = size.index;                       // 15: ending-class table in d7_2
  member[15] = size.index + 4 + 12 * paradigms;  // 16: the endings' key-order index in d7_2
  return member;
}

bool s_write_d7(const Source& source, OutputFolder& out) {
  if (!s_write_d7_endings(source, out)) return false;
  if (!f_has_jp_endings(source)) return true;
  std::set<std::pair<int, int>> pairs;
  for (const EntryLine& p : source.lexicon.jp_paradigms)
    if (!pairs.insert({p.values[0], p.values[1]}).second)
      return out.s_fail_at(
          p.line, QStringLiteral("CLASS %1 FORM %2 is given twice").arg(p.values[0]).arg(p.values[1]));
  const JpEndingTables t = f_jp_tables(source);
  return s_d7_heap_pad(out) && s_append(out, QStringLiteral("d7_0"), {f_table_bytes(t.paradigms), t.heap}) &&
         s_append(out, QStringLiteral("d7_1"), {f_table_bytes(t.ids)}) &&
         s_append(out, QStringLiteral("d7_2"), {f_table_bytes(t.class_index), f_table_bytes(t.key_order)});
}

}  // namespace mkdict
