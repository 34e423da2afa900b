// The soundness check of the user tables run before every operation that changes them: the
// data layer and the deletion trust counts, addresses and the ids records hold.
#include <QByteArray>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/be_io.h"
#include "data/file_kinds.h"
#include "data/lang_msg.h"
#include "data/record_kinds.h"
#include "platform/core/binary_file.h"
#include "platform/core/error_text.h"
#include "userdic/user_records.h"

namespace userdic {

namespace {

// Record widths of the counted user files; 0 for the variable translation records (at least
// 14 bytes each), -1 for the text heaps, which have no count.
int f_user_record_width(data::UserFile file) {
  switch (file) {
    case data::du03_0:
      return 0;
    case data::du03_1:
    case data::du1c_1:
      return 9;
    case data::du03_8:
    case data::du03_9:
    case data::du1_8:
    case data::du1_9:
    case data::du1b_8:
    case data::du1b_9:
      return 7;
    case data::du1c_8:
    case data::du1c_9:
      return 8;
    case data::du04_8:
    case data::du04_9:
    case data::du61_8:
    case data::du61_9:
    case data::du681_8:
    case data::du681_9:
    case data::du682_8:
    case data::du682_9:
      return 11;
    case data::du8_8:
    case data::du8_9:
    case data::du1_2:
      return 12;
    case data::du1c_2:
    case data::du1c_3:
      return 13;
    case data::du1_0:
      return 49;
    case data::du1b_0:
      return 24;
    case data::du1c_0:
      return 21;
    case data::du61_0:
      return 23;
    case data::du04_0:
    case data::du681_0:
    case data::du682_0:
    case data::du8_0:
      return -1;
    default:
      return 8;
  }
}

// The data files of fixed-width records.
bool f_appended_fixed(data::UserFile file) {
  return file == data::du1_0 || file == data::du1b_0 || file == data::du1c_0 || file == data::du61_0;
}

// An index whose entries hold addresses into a data file: where in an entry the address
// stands, and the least bytes a record there has.
struct AddressIndex {
  data::UserFile index;
  int entry_width;
  int address_at;
  data::UserFile records;
  int least;
};

constexpr int kTextLeast = data::TTextRec::text;
constexpr AddressIndex kAddressIndexes[] = {
    {data::du03_1, data::TTransNdxRec::width, data::TTransNdxRec::address, data::du03_0,
     data::TTranslationRec::fixed_part},
    {data::du03_2, data::TTransJpNdxRec::width, data::TTransJpNdxRec::address, data::du03_0,
     data::TTranslationRec::fixed_part},
    {data::du04_1, data::TIdAddrRec::width, data::TIdAddrRec::address, data::du04_0, data::TDscRec::text},
    {data::du1_1, data::TIdAddrRec::width, data::TIdAddrRec::address, data::du1_0, data::THeadwordRec::width},
    {data::du1_2, data::TGenNdxRec::width, data::TGenNdxRec::address, data::du1_0, data::THeadwordRec::width},
    {data::du1b_1, data::TIdAddrRec::width, data::TIdAddrRec::address, data::du1b_0, data::TPhraseRec::width},
    {data::du1c_1, data::TPhraseWordNdxRec::width, data::TPhraseWordNdxRec::address, data::du1c_0,
     data::TPhraseWordRec::width},
    {data::du1c_2, data::TPhraseNdxRec::width, data::TPhraseNdxRec::address, data::du1c_0,
     data::TPhraseWordRec::width},
    {data::du1c_3, data::TPhraseNdxRec::width, data::TPhraseNdxRec::address, data::du1c_0,
     data::TPhraseWordRec::width},
    {data::du61_1, data::TIdAddrRec::width, data::TIdAddrRec::address, data::du61_0, data::TJpWordRec::width},
    {data::du61_2, data::TIdAddrRec::width, data::TIdAddrRec::address, data::du61_0, data::TJpWordRec::width},
    {data::du61_3, data::TIdAddrRec::width, data::TIdAddrRec::address, data::du61_0, data::TJpWordRec::width},
    {data::du681_1, data::TIdAddrRec::width, data::TIdAddrRec::address, data::du681_0, kTextLeast},
    {data::du681_2, data::TIdAddrRec::width, data::TIdAddrRec::address, data::du681_0, kTextLeast},
    {data::du682_1, data::TIdAddrRec::width, data::TIdAddrRec::address, data::du682_0, kTextLeast},
    {data::du682_2, data::TIdAddrRec::width, data::TIdAddrRec::address, data::du682_0, kTextLeast},
    {data::du8_1, data::TIdAddrRec::width, data::TIdAddrRec::address, data::du8_0, kTextLeast},
    {data::du8_2, data::TIdAddrRec::width, data::TIdAddrRec::address, data::du8_0, kTextLeast},
};

// True when every address of the index (whose count already fits its file) points at a whole
// record of its data file: past the data file's count, when it has one, and not past its end.
bool f_addresses_fit(const data::MainState& m, const AddressIndex& a) {
  platform::BinaryFile index;
  platform::BinaryFile records;
  if (!index.open(m.user_file_path[a.index], "rb") || !records.open(m.user_file_path[a.records], "rb"))
    return false;
  const std::int64_t size = records.size();
  const std::int64_t first = f_user_record_width(a.records) < 0 ? 0 : 4;
  const int count = data::f_be_read(4, index);
  for (int n = 0; n < count && !index.failed(); ++n) {
    if (!index.seek(4 + static_cast<std::int64_t>(n) * a.entry_width + a.address_at)) return false;
    const std::int64_t address = static_cast<std::uint32_t>(data::f_be_read(4, index));
    if (address < first || address + a.least > size) return false;
  }
  return !index.failed();
}

// A field of an index entry that must equal a field of the record the entry points at: deletion
// reads ids from the record and removes index entries named by them, so a record that disagrees
// with its entries would leave references to what it removes.
struct SameField {
  int entry_at;
  int width;
  int record_at;
};

struct AgreeingIndex {
  data::UserFile index;
  int entry_width;
  int address_at;
  data::UserFile records;
  std::array<SameField, 3> fields;
  int field_count;
};

constexpr AgreeingIndex kAgreeingIndexes[] = {
    {data::du03_1,
     data::TTransNdxRec::width,
     data::TTransNdxRec::address,
     data::du03_0,
     {{{0, 4, data::TTranslationRec::i_mid}, {4, 1, data::TTranslationRec::s_r2j}}},
     2},
    {data::du03_2,
     data::TTransJpNdxRec::width,
     data::TTransJpNdxRec::address,
     data::du03_0,
     {{{0, 4, data::TTranslationRec::i_mid_jp}}},
     1},
    {data::du1_1,
     data::TIdAddrRec::width,
     data::TIdAddrRec::address,
     data::du1_0,
     {{{0, 4, data::THeadwordRec::i_mid}}},
     1},
    {data::du1_2,
     data::TGenNdxRec::width,
     data::TGenNdxRec::address,
     data::du1_0,
     {{{0, 4, data::THeadwordRec::i_gen}, {4, 4, data::THeadwordRec::i_mid}}},
     2},
    {data::du1b_1,
     data::TIdAddrRec::width,
     data::TIdAddrRec::address,
     data::du1b_0,
     {{{0, 4, data::TPhraseRec::i_mid_m}}},
     1},
    {data::du1c_1,
     data::TPhraseWordNdxRec::width,
     data::TPhraseWordNdxRec::address,
     data::du1c_0,
     {{{0, 4, data::TPhraseWordRec::i_mid_m}, {4, 1, data::TPhraseWordRec::n_ser}}},
     2},
    {data::du1c_3,
     data::TPhraseNdxRec::width,
     data::TPhraseNdxRec::address,
     data::du1c_0,
     {{{0, 4, data::TPhraseWordRec::i_tan},
       {4, 4, data::TPhraseWordRec::i_mid_m},
       {8, 1, data::TPhraseWordRec::n_ser}}},
     3},
    {data::du61_1,
     data::TIdAddrRec::width,
     data::TIdAddrRec::address,
     data::du61_0,
     {{{0, 4, data::TJpWordRec::i_mid_jp}}},
     1},
    {data::du61_2,
     data::TIdAddrRec::width,
     data::TIdAddrRec::address,
     data::du61_0,
     {{{0, 4, data::TJpWordRec::i_tan_h}}},
     1},
    {data::du61_3,
     data::TIdAddrRec::width,
     data::TIdAddrRec::address,
     data::du61_0,
     {{{0, 4, data::TJpWordRec::i_tan_f}}},
     1},
};

// Through the file layer: within an operation the files as the operation holds them.
QByteArray f_whole_file(const QString& path, bool& ok) {
  platform::BinaryFile file;
  QByteArray bytes;
  const std::int64_t size = file.open(path, "rb") ? file.size() : -1;
  ok = size >= 0 && size <= std::numeric_limits<qsizetype>::max() && file.seek(0);
  if (ok) bytes.resize(static_cast<qsizetype>(size));
  ok = ok && file.read(bytes.data(), static_cast<std::size_t>(bytes.size()));
  return ok ? bytes : QByteArray();
}

std::int64_t f_field_at(const QByteArray& bytes, std::int64_t at, int width) {
  std::int64_t v = 0;
  for (int i = 0; i < width; ++i)
    v = (v << 8) | static_cast<unsigned char>(bytes.at(static_cast<qsizetype>(at + i)));
  return v;
}

// True when every entry of the index (whose count and addresses already fit) names the record
// it points at by that record's own fields.
bool f_records_agree(const data::MainState& m, const AgreeingIndex& a) {
  bool index_ok = false;
  bool records_ok = false;
  const QByteArray index = f_whole_file(m.user_file_path[a.index], index_ok);
  const QByteArray records = f_whole_file(m.user_file_path[a.records], records_ok);
  if (!index_ok || !records_ok || index.size() < 4) return false;
  const std::int64_t count = f_field_at(index, 0, 4);
  for (std::int64_t n = 0; n < count; ++n) {
    const std::int64_t entry = 4 + n * a.entry_width;
    if (entry + a.entry_width > index.size()) return false;
    const std::int64_t address = f_field_at(index, entry + a.address_at, 4);
    for (int k = 0; k < a.field_count; ++k) {
      const SameField& s = a.fields[k];
      if (address + s.record_at + s.width > records.size() ||
          f_field_at(index, entry + s.entry_at, s.width) !=
              f_field_at(records, address + s.record_at, s.width))
        return false;
    }
  }
  return true;
}

// True when the word count of every user phrase record is the number of its words in du1c_1, and
// those words are numbered 1 to that count: the deletion takes the words from the count.
bool f_phrase_counts_agree(const data::MainState& m) {
  bool ids_ok = false;
  bool phrases_ok = false;
  bool words_ok = false;
  const QByteArray ids = f_whole_file(m.user_file_path[data::du1b_1], ids_ok);
  const QByteArray phrases = f_whole_file(m.user_file_path[data::du1b_0], phrases_ok);
  const QByteArray words = f_whole_file(m.user_file_path[data::du1c_1], words_ok);
  if (!ids_ok || !phrases_ok || !words_ok || ids.size() < 4 || words.size() < 4) return false;
  std::map<std::int64_t, std::set<std::int64_t>> numbers;
  const std::int64_t word_count = f_field_at(words, 0, 4);
  for (std::int64_t n = 0; n < word_count; ++n) {
    const std::int64_t entry = 4 + n * data::TPhraseWordNdxRec::width;
    if (entry + data::TPhraseWordNdxRec::width > words.size()) return false;
    numbers[f_field_at(words, entry + data::TPhraseWordNdxRec::i_mid_m, 4)].insert(
        f_field_at(words, entry + data::TPhraseWordNdxRec::n_ser, 1));
  }
  const std::int64_t count = f_field_at(ids, 0, 4);
  for (std::int64_t n = 0; n < count; ++n) {
    const std::int64_t entry = 4 + n * data::TIdAddrRec::width;
    if (entry + data::TIdAddrRec::width > ids.size()) return false;
    const std::int64_t address = f_field_at(ids, entry + data::TIdAddrRec::address, 4);
    if (address + data::TPhraseRec::width > phrases.size()) return false;
    const std::int64_t n_tan = f_field_at(phrases, address + data::TPhraseRec::n_tan, 1);
    const std::set<std::int64_t>& held = numbers[f_field_at(ids, entry + data::TIdAddrRec::id, 4)];
    if (static_cast<std::int64_t>(held.size()) != n_tan ||
        (n_tan > 0 && (*held.begin() != 1 || *held.rbegin() != n_tan)))
      return false;
  }
  return true;
}

void s_record_mismatch_report(data::MainState& m, data::UserFile records) {
  const QString& path = m.user_file_path[records];
  data::f_lang_msg(m, 0, "File " + path + " is damaged: a record in it does not match its index.", {},
                   "ファイル" + path + "が壊れています。(レコードが索引と一致しません)", {});
}

// Entries of an index whose records fit (checked before) read as (fields..., address), and the
// record fields at that address; -1 stands for a field that does not fit. At most five fields, held
// in place: the tables hold a row for each pair of the installation.
struct Fields {
  std::array<std::int64_t, 5> v{};
  std::size_t n = 0;
  Fields() = default;
  Fields(std::initializer_list<std::int64_t> fields) : n(fields.size()) {
    std::copy(fields.begin(), fields.end(), v.begin());
  }
  std::int64_t operator[](std::size_t i) const { return v[i]; }
  void push_back(std::int64_t field) { v[n++] = field; }
  bool operator==(const Fields& o) const { return n == o.n && v == o.v; }
};

struct FieldsHash {
  std::size_t operator()(const Fields& f) const {
    std::size_t h = f.n;
    for (std::size_t i = 0; i < f.n; ++i) h = h * 1000003u ^ std::hash<std::int64_t>{}(f.v[i]);
    return h;
  }
};

template <typename Value>
using FieldsMap = std::unordered_map<Fields, Value, FieldsHash>;

std::vector<Fields> f_entries(const QByteArray& index, const std::vector<int>& widths, bool& ok) {
  std::vector<Fields> rows;
  int width = 0;
  for (int w : widths) width += w;
  ok = index.size() >= 4;
  if (!ok) return rows;
  const std::int64_t count = f_field_at(index, 0, 4);
  ok = 4 + count * width <= index.size();
  if (ok) rows.reserve(static_cast<std::size_t>(count));
  for (std::int64_t n = 0; ok && n < count; ++n) {
    std::int64_t at = 4 + n * width;
    Fields row;
    for (int w : widths) {
      row.push_back(f_field_at(index, at, w));
      at += w;
    }
    rows.push_back(row);
  }
  return rows;
}

std::int64_t f_record_field(const QByteArray& records, std::int64_t address, int at, int width) {
  return address + at + width <= records.size() ? f_field_at(records, address + at, width) : -1;
}

QByteArray f_user_bytes(const data::MainState& m, data::UserFile file, bool& ok) {
  bool read = false;
  const QByteArray bytes = f_whole_file(m.user_file_path[file], read);
  ok = ok && read;
  return bytes;
}

// The first reference file holding a record that the deletion could not follow back: the ids a
// deletion reads from the pair's translation, headword, phrase words and Japanese word must be
// the ones the references name, or it removes other references and leaves these behind.
// kUserFileCount when every reference agrees.
data::UserFile f_reference_disagreeing(const data::MainState& m) {
  bool ok = true;
  const QByteArray translations = f_user_bytes(m, data::du03_0, ok);
  const QByteArray headwords = f_user_bytes(m, data::du1_0, ok);
  const QByteArray phrase_words = f_user_bytes(m, data::du1c_0, ok);
  const QByteArray jp_words = f_user_bytes(m, data::du61_0, ok);
  FieldsMap<std::int64_t> jp_of_pair;                     // (i_mid, r2j) -> i_mid_jp
  std::unordered_map<std::int64_t, std::int64_t> gen_of;  // headword i_mid -> i_gen
  FieldsMap<std::int64_t> word_of;                        // (phrase i_mid, n) -> i_tan
  std::unordered_map<std::int64_t, Fields> texts_of;      // i_mid_jp -> (i_tan_h, i_tan_f)
  for (const Fields& e : f_entries(f_user_bytes(m, data::du03_1, ok), {4, 1, 4}, ok))
    jp_of_pair[{e[0], e[1]}] = f_record_field(translations, e[2], data::TTranslationRec::i_mid_jp, 4);
  for (const Fields& e : f_entries(f_user_bytes(m, data::du1_1, ok), {4, 4}, ok))
    gen_of[e[0]] = f_record_field(headwords, e[1], data::THeadwordRec::i_gen, 4);
  for (const Fields& e : f_entries(f_user_bytes(m, data::du1c_1, ok), {4, 1, 4}, ok))
    word_of[{e[0], e[1]}] = f_record_field(phrase_words, e[2], data::TPhraseWordRec::i_tan, 4);
  for (const Fields& e : f_entries(f_user_bytes(m, data::du61_1, ok), {4, 4}, ok))
    texts_of[e[0]] = {f_record_field(jp_words, e[1], data::TJpWordRec::i_tan_h, 4),
                      f_record_field(jp_words, e[1], data::TJpWordRec::i_tan_f, 4)};
  if (!ok) return data::du03_1;

  const auto held = [](const auto& map, const auto& key) { return map.find(key) != map.end(); };
  const auto user_headword = [&m](std::int64_t i_mid) {
    return i_mid >= m.user_entry_base && i_mid < m.user_phrase_base;
  };
  for (const Fields& r : f_entries(f_user_bytes(m, data::du61_8, ok), {4, 4, 1, 2}, ok)) {
    const Fields pair{r[1], r[2]};
    if (!held(jp_of_pair, pair) || jp_of_pair[pair] != r[0] || !held(texts_of, r[0])) return data::du61_8;
  }
  for (const data::UserFile refs : {data::du681_8, data::du682_8}) {
    const std::size_t which = refs == data::du681_8 ? 0 : 1;
    for (const Fields& r : f_entries(f_user_bytes(m, refs, ok), {4, 4, 1, 2}, ok)) {
      const Fields pair{r[1], r[2]};
      if (!held(jp_of_pair, pair) || !held(texts_of, jp_of_pair[pair]) ||
          texts_of[jp_of_pair[pair]][which] != r[0])
        return refs;
    }
  }
  for (const Fields& r : f_entries(f_user_bytes(m, data::du1_8, ok), {4, 1, 2}, ok))
    if (!held(gen_of, r[0])) return data::du1_8;
  for (const Fields& r : f_entries(f_user_bytes(m, data::du1c_8, ok), {4, 1, 1, 2}, ok))
    if (r[0] >= m.user_phrase_base && !held(word_of, Fields{r[0], r[2]})) return data::du1c_8;
  for (const Fields& r : f_entries(f_user_bytes(m, data::du8_8, ok), {4, 4, 1, 1, 2}, ok)) {
    const bool from_headword = r[3] == 0 && user_headword(r[1]);
    const bool from_phrase = r[3] > 0 && r[1] >= m.user_phrase_base;
    if (from_headword && (!held(gen_of, r[1]) || gen_of[r[1]] != r[0])) return data::du8_8;
    if (from_phrase && (!held(word_of, Fields{r[1], r[3]}) || word_of[Fields{r[1], r[3]}] != r[0]))
      return data::du8_8;
    if (!from_headword && !from_phrase) return data::du8_8;
  }
  if (!ok) return data::du03_1;
  // A description's id is taken from its du04_9 record, and the du04_8 record is removed by it:
  // each must have its twin, or the deletion leaves the du04_8 one behind.
  std::unordered_multiset<Fields, FieldsHash> descriptions;  // du04_8 records as (id, i_mid, number, s_dic)
  for (const Fields& r : f_entries(f_user_bytes(m, data::du04_8, ok), {4, 4, 1, 2}, ok))
    descriptions.insert(r);
  if (!ok) return data::du04_8;
  for (const Fields& r : f_entries(f_user_bytes(m, data::du04_9, ok), {2, 4, 1, 4}, ok)) {
    const auto twin = descriptions.find(Fields{r[3], r[1], r[2], r[0]});
    if (twin == descriptions.end()) return data::du04_9;
    descriptions.erase(twin);
  }
  if (!ok) return data::du04_9;
  if (!descriptions.empty()) return data::du04_8;
  return data::kUserFileCount;
}

// Reads the whole file through `file`, in pieces: the system's error when a read failed, 0 when
// every byte could be read. A file the disk cannot read is not damaged, and its count is no
// evidence either way.
int f_read_error(platform::BinaryFile& file) {
  std::vector<char> piece(std::size_t{1} << 16);
  const std::int64_t size = file.size();
  if (size < 0 || !file.seek(0)) return file.read_error();
  for (std::int64_t at = 0; at < size && file.read_error() == 0; at += static_cast<std::int64_t>(piece.size()))
    file.read(piece.data(), static_cast<std::size_t>(std::min<std::int64_t>(size - at, static_cast<std::int64_t>(piece.size()))));
  const int error = file.read_error();
  file.clear_failure();
  return error;
}

void s_unreadable_msg(data::MainState& m, const QString& path, int error) {
  const UnreadableText t = f_unreadable_text(path, error);
  data::f_lang_msg(m, 0, t.en, {}, t.jp, {});
}

}  // namespace

UnreadableText f_unopenable_text(const QString& path, int error) {
  if (error == 0) return {"File " + path + " cannot be opened.", "ファイル" + path + "を開けません。"};
  return {"File " + path + " cannot be opened: " + platform::f_error_text_en(error) + ".",
          "ファイル" + path + "を開けません。(" + platform::f_error_text_jp(error) + ")"};
}

UnreadableText f_unwritable_text(const QString& path, int error) {
  if (error == 0) return {"File " + path + " cannot be written.", "ファイル" + path + "に書き込めません。"};
  return {"File " + path + " cannot be written: " + platform::f_error_text_en(error) + ".",
          "ファイル" + path + "に書き込めません。(" + platform::f_error_text_jp(error) + ")"};
}

UnreadableText f_unreadable_text(const QString& path, int error) {
  return {"File " + path + " cannot be read: " + platform::f_error_text_en(error) + ".",
          "ファイル" + path + "を読み込めません。(" + platform::f_error_text_jp(error) + ")"};
}

bool f_user_files_sound(data::MainState& m) {
  for (int i = 0; i < data::kUserFileCount; ++i) {
    const auto file = static_cast<data::UserFile>(i);
    const QString& path = m.user_file_path[i];
    platform::BinaryFile f;
    const bool opened = f.open(path, "rb+");
    const int error = opened ? f_read_error(f) : f.read_error();
    if (error != 0) {
      s_unreadable_msg(m, path, error);
      return false;
    }
    if (!opened) {
      const UnreadableText t = f_unopenable_text(path, f.open_error());
      data::f_lang_msg(m, 0, t.en, {}, t.jp, {});
      return false;
    }
    const int width = f_user_record_width(file);
    if (width < 0) continue;
    const std::int64_t size = f.size();
    f.seek(0);
    const int count = data::f_be_read(4, f);
    const std::int64_t used = 4 + static_cast<std::int64_t>(count) * (width > 0 ? width : 14);
    // Records of fixed width are only ever appended, at the file's end: bytes behind the last one
    // would put the next record off their grid. An index keeps its length when entries go.
    if (!f.failed() && count >= 0 && (f_appended_fixed(file) ? used == size : used <= size)) continue;
    data::f_lang_msg(m, 0, "File " + path + " is damaged: its record count does not fit the file.", {},
                     "ファイル" + path + "が壊れています。(レコード数がファイルの長さに合いません)", {});
    return false;
  }
  for (const AddressIndex& a : kAddressIndexes) {
    if (f_addresses_fit(m, a)) continue;
    const QString& path = m.user_file_path[a.index];
    data::f_lang_msg(m, 0, "File " + path + " is damaged: an address in it points outside its records.", {},
                     "ファイル" + path + "が壊れています。(レコードの範囲外を指すアドレスがあります)", {});
    return false;
  }
  for (const AgreeingIndex& a : kAgreeingIndexes) {
    if (f_records_agree(m, a)) continue;
    s_record_mismatch_report(m, a.records);
    return false;
  }
  if (!f_phrase_counts_agree(m)) {
    s_record_mismatch_report(m, data::du1b_0);
    return false;
  }
  const data::UserFile refs = f_reference_disagreeing(m);
  if (refs != data::kUserFileCount) {
    const QString& path = m.user_file_path[refs];
    data::f_lang_msg(m, 0,
                     "File " + path + " is damaged: a reference in it does not match the records it names.",
                     {}, "ファイル" + path + "が壊れています。(参照が指すレコードと一致しません)", {});
    return false;
  }
  return true;
}

}  // namespace userdic
