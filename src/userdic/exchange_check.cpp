/*
 * Checks an exchange file's structure: its header fields, its directory of block offsets, each
 * group's data and index block, and the references between groups. f_exchange_fault first makes
 * sure the directory starts right after the header and that its offsets never go backwards or past
 * the end of the file. It then runs f_group_scan on every group in directory order; the scan walks
 * the records, checks the index against them and keeps the sorted index ids in a GroupScan. A
 * final pass looks up, by binary search in those scans, every user id a record names. Every check
 * returns an empty ExchangeFault when it passes, or the first fault in English and Japanese.
 */
#include "userdic/exchange_check.h"

#include <QStringList>
#include <algorithm>
#include <climits>
#include <vector>

#include "data/record_kinds.h"
#include "userdic/exchange_reader.h"

namespace {

// The checked shape of one group: record starts and the keys each record begins with, in file
// order, and the index keys in index order. Offsets and ids are 4-byte fields of the file; an
// index id is below 2^31 once checked. Memory: 18 bytes a record, the file's data stays on disk.
struct GroupScan {
  std::vector<quint32> starts;
  // Holds 0 for groups whose records do not begin with their keys; those values are never
  // compared.
  std::vector<quint32> record_ids;
  std::vector<quint8> record_keys2;
  std::vector<qint32> ids;
  std::vector<quint8> keys2;
};

bool f_has_control(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Prefixes both texts with the group, as in "group 03: ...".
ExchangeFault f_group_fault(const char* group, const ExchangeFault& what) {
  return {QStringLiteral("group %1: %2").arg(QLatin1String(group), what.en),
          QStringLiteral("グループ%1: %2").arg(QLatin1String(group), what.jp)};
}

// The fewest bytes a record of the group takes.
qint64 f_smallest_record(const ExchangeGroup& group) {
  // The result only divides the block size when reserving memory. Text1 and Text2 records fall
  // back to one byte.
  switch (group.rec) {
    case ExchangeRec::Fixed:
      return group.fixed_width;
    case ExchangeRec::Translation:
      return 15;
    case ExchangeRec::Description:
      return 3;
    case ExchangeRec::Text2:
    case ExchangeRec::Text1:
      break;
  }
  return 1;
}

// Checks group g's data and index block and fills `scan`; the fault or empty.
ExchangeFault f_group_scan(ExchangeReader& file, const ExchangeDir& dir, int g, GroupScan& scan) {
  const ExchangeGroup& group = kExchangeGroups[g];
  // Group g owns dir[2g], its data block, and dir[2g + 1], its index block. The index runs up to
  // the next group's data block, or to the end of the file for the last group.
  const qint64 data_at = dir[2 * g];
  const qint64 index_at = dir[2 * g + 1];
  const qint64 next = g + 1 < kExchangeGroupCount ? dir[2 * g + 2] : file.size();
  // A negative result from f_be_at is taken as the 4 bytes not being there before next.
  const qint64 count = file.f_be_at(index_at, 4, next);
  if (count < 0)
    return f_group_fault(
        group.name, {QStringLiteral("the index count is missing"), QStringLiteral("索引の件数がありません")});
  // The index must hold the 4-byte count and exactly count entries. With width 9 and count 2, it
  // must take 4 + 18 = 22 bytes up to next.
  if (4 + count * group.entry_width != next - index_at)
    return f_group_fault(group.name, {QStringLiteral("the index does not hold its %1 entries").arg(count),
                                      QStringLiteral("索引の長さが%1件分ではありません").arg(count)});
  qint64 pos = data_at;
  // Counted groups repeat the count at the start of their data block, and the records follow it.
  if (group.counted) {
    if (file.f_be_at(pos, 4, index_at) != count)
      return f_group_fault(group.name, {QStringLiteral("the record count differs from the index count"),
                                        QStringLiteral("レコード数が索引の件数と異なります")});
    pos += 4;
  }
  // An entry is the 4-byte id, one more byte in two-key groups, then the 4-byte record address.
  // That makes 9 bytes with the second key and 8 without.
  const bool two_keys = group.entry_width == 9;
  // Only one-key groups need strictly rising ids; two-key groups may repeat an id.
  const bool unique = !two_keys;
  // Records that begin with their own keys: translations, headwords, phrases, phrase words and
  // Japanese words.
  const bool keyed = group.rec == ExchangeRec::Translation || group.rec == ExchangeRec::Fixed;
  // Room for as many records as the index names and the block can hold, so that a large group
  // takes no more memory than its records need.
  const qint64 room = std::min(count, (index_at - pos) / f_smallest_record(group));
  // All five vectors get the same capacity, since each takes one element per record or per index
  // entry.
  scan.starts.reserve(static_cast<std::size_t>(std::max<qint64>(room, 0)));
  scan.record_ids.reserve(scan.starts.capacity());
  scan.record_keys2.reserve(scan.starts.capacity());
  scan.ids.reserve(scan.starts.capacity());
  scan.keys2.reserve(scan.starts.capacity());
  while (pos < index_at) {
    // Checked before each record is read, so a block with too many records stops as soon as record
    // count + 1 begins.
    if (static_cast<qint64>(scan.starts.size()) == count)
      return f_group_fault(group.name, {QStringLiteral("more records than index entries"),
                                        QStringLiteral("レコードが索引の件数より多くあります")});
    const qint64 size = f_exchange_rec_size(file, pos, index_at, group);
    if (size < 0)
      return f_group_fault(group.name,
                           {QStringLiteral("a record runs past its block at %1").arg(pos),
                            QStringLiteral("位置%1のレコードがブロックの終わりを越えています").arg(pos)});
    // Starts never decrease because pos only grows, so the vector stays sorted for the lower_bound
    // below.
    scan.starts.push_back(static_cast<quint32>(pos));
    // A keyed record's keys lie inside it (a fixed record is wider than five bytes, a translation
    // at least fifteen), read now, while the walk through the block passes them.
    scan.record_ids.push_back(keyed ? static_cast<quint32>(file.f_be_at(pos, 4, index_at)) : 0);
    scan.record_keys2.push_back(keyed && two_keys ? static_cast<quint8>(file.f_be_at(pos + 4, 1, index_at))
                                                  : 0);
    pos += size;
  }
  // Together with the check at the top of the loop, the record count now matches the index count
  // exactly.
  if (static_cast<qint64>(scan.starts.size()) != count)
    return f_group_fault(group.name, {QStringLiteral("fewer records than index entries"),
                                      QStringLiteral("レコードが索引の件数より少なくなっています")});
  for (qint64 n = 0; n < count; ++n) {
    const qint64 at = index_at + 4 + n * group.entry_width;
    const qint64 id = file.f_be_at(at, 4, next);
    const int key2 = two_keys ? static_cast<int>(file.f_be_at(at + 4, 1, next)) : 0;
    const qint64 address = file.f_be_at(at + group.entry_width - 4, 4, next);
    // Ids above INT_MAX are refused, so every id stored below fits a qint32.
    if (id > INT_MAX)
      return f_group_fault(group.name, {QStringLiteral("id %1 is out of range").arg(id),
                                        QStringLiteral("番号%1が範囲外です").arg(id)});
    // Ids must never fall, and in one-key groups they must also rise. This keeps them sorted for
    // the binary searches in f_holds and f_holds_word.
    if (!scan.ids.empty() && (id < scan.ids.back() || (unique && id == scan.ids.back())))
      return f_group_fault(group.name,
                           {QStringLiteral("index entry %1 is out of order").arg(n + 1),
                            QStringLiteral("索引の%1番目の項目の順序が正しくありません").arg(n + 1)});
    // The address must be exactly a record start found during the walk. An address inside a record
    // or outside the block finds a different start, or none, and fails.
    const auto record = std::lower_bound(scan.starts.begin(), scan.starts.end(), address);
    if (record == scan.starts.end() || *record != address)
      return f_group_fault(
          group.name,
          {QStringLiteral("index entry %1 points at no record (%2)").arg(n + 1).arg(address),
           QStringLiteral("索引の%1番目の項目がレコードの先頭を指していません(%2)").arg(n + 1).arg(address)});
    const std::size_t r = static_cast<std::size_t>(record - scan.starts.begin());
    // In keyed groups, the index id and second key must equal the ones the record begins with. For
    // example, an entry (7, 2) that points at a record beginning (7, 3) fails.
    if (keyed && (scan.record_ids[r] != id || (two_keys && scan.record_keys2[r] != key2)))
      return f_group_fault(group.name,
                           {QStringLiteral("index entry %1 names another record").arg(n + 1),
                            QStringLiteral("索引の%1番目の項目が別のレコードを指しています").arg(n + 1)});
    scan.ids.push_back(static_cast<qint32>(id));
    scan.keys2.push_back(static_cast<quint8>(key2));
  }
  return {};
}

bool f_holds(const GroupScan& scan, qint64 id) {
  // Relies on the ids being in index order, which f_group_scan enforces.
  return std::binary_search(scan.ids.begin(), scan.ids.end(), id);
}

// Whether the phrase-word group holds word n of phrase id.
bool f_holds_word(const GroupScan& scan, qint64 id, int n) {
  // Two-key ids may repeat, so every entry with this id is scanned for second key n; their second
  // keys are not checked for order.
  const auto range = std::equal_range(scan.ids.begin(), scan.ids.end(), id);
  for (auto it = range.first; it != range.second; ++it)
    if (scan.keys2[it - scan.ids.begin()] == n) return true;
  return false;
}

}  // namespace

ExchangeFault f_exchange_header_fault(const ExchangeHeader& header) {
  // Any 14 ASCII digits pass; the length is counted in QChar units.
  if (header.stamp.size() != 14 ||
      !std::all_of(header.stamp.begin(), header.stamp.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
    return {QStringLiteral("the update stamp is not 14 digits"),
            QStringLiteral("更新日時が14桁の数字ではありません")};
  // The 99 counts QChar units, so a character outside the Basic Multilingual Plane counts twice.
  if (header.owner.size() > 99)
    return {QStringLiteral("the owner is longer than 99 characters"),
            QStringLiteral("所有者名が99文字を超えています")};
  if (f_has_control(header.name) || f_has_control(header.owner) || f_has_control(header.identity))
    return {QStringLiteral("the name, owner or identity holds a control character"),
            QStringLiteral("辞書名、所有者名または識別子に制御文字が含まれています")};
  return {};
}

ExchangeFault f_exchange_fault(ExchangeReader& file, const ExchangeHeader& header, const ExchangeDir& dir,
                               int user_entry_base, int user_phrase_base) {
  // The directory must follow the header directly, so the first group's data starts at header.size
  // plus the directory's size.
  if (dir[0] != header.size + kExchangeDirSize)
    return {QStringLiteral("the first group does not follow the directory"),
            QStringLiteral("最初のグループがディレクトリの直後にありません")};
  // Offsets may be equal, which gives an empty block, but must not fall. With dir[17] inside the
  // file, every block then lies inside it too.
  for (int i = 1; i < 18; ++i)
    if (dir[i] < dir[i - 1])
      return {QStringLiteral("directory offset %1 is smaller than the one before").arg(i + 1),
              QStringLiteral("ディレクトリの%1番目の位置がその前の位置より小さくなっています").arg(i + 1)};
  if (dir[17] > file.size())
    return {QStringLiteral("the directory points past the end of the file"),
            QStringLiteral("ディレクトリがファイルの終わりより先を指しています")};
  // The first fault stops the check, and every scan is kept for the reference pass.
  GroupScan scans[kExchangeGroupCount];
  for (int g = 0; g < kExchangeGroupCount; ++g)
    if (const ExchangeFault fault = f_group_scan(file, dir, g, scans[g]); !fault.isEmpty()) return fault;

  // References: a user id a record names must be held by its group, or the readers would find
  // nothing for it.
  const auto user = [user_entry_base](qint64 id) { return id >= user_entry_base; };
  // Fields are read with the whole file as the limit; the record walk has already bounded each
  // record.
  const auto field = [&file](qint64 at, int width) { return file.f_be_at(at, width, file.size()); };
  // What a record names, by kind.
  struct Named {
    const char* en;
    const char* jp;
  };
  const Named headword{"headword", "見出し語"}, jp_word{"Japanese word", "日本語の単語"},
      description{"description", "説明"}, word_text{"word text", "単語の文字列"},
      phrase_word{"phrase word", "熟語の単語"}, jp_text{"Japanese text", "日本語の文字列"},
      reading{"reading", "読み"};
  const auto missing = [](const char* group, qint64 at, const Named& what) {
    return f_group_fault(
        group,
        {QStringLiteral("the record at %1 names a %2 the file lacks").arg(at).arg(QLatin1String(what.en)),
         QStringLiteral("位置%1のレコードが指す%2がファイルにありません")
             .arg(at)
             .arg(QString::fromUtf8(what.jp))});
  };
  // A translation begins with i_mid (4 bytes) and a 1-byte field, with i_mid_jp at +5 and i_dsc at
  // +9. Its headword is looked up in group 1 below user_phrase_base and in group 1b from there on.
  for (qint64 at : scans[kX03].starts) {
    const qint64 i_mid = field(at, 4), i_mid_jp = field(at + 5, 4), i_dsc = field(at + 9, 4);
    if (user(i_mid) && !f_holds(scans[i_mid < user_phrase_base ? kX1 : kX1b], i_mid))
      return missing("03", at, headword);
    if (user(i_mid_jp) && !f_holds(scans[kX61], i_mid_jp)) return missing("03", at, jp_word);
    if (user(i_dsc) && !f_holds(scans[kX04], i_dsc)) return missing("03", at, description);
  }
  for (qint64 at : scans[kX1].starts) {
    if (user(field(at + data::THeadwordRec::i_gen, 4)) &&
        !f_holds(scans[kX8], field(at + data::THeadwordRec::i_gen, 4)))
      return missing("1", at, word_text);
    if (user(field(at + data::THeadwordRec::i_dsc, 4)) &&
        !f_holds(scans[kX04], field(at + data::THeadwordRec::i_dsc, 4)))
      return missing("1", at, description);
  }
  for (qint64 at : scans[kX1b].starts) {
    const qint64 id = field(at, 4);
    if (user(field(at + data::TPhraseRec::i_dsc, 4)) &&
        !f_holds(scans[kX04], field(at + data::TPhraseRec::i_dsc, 4)))
      return missing("1b", at, description);
    // Every phrase word from 1 to n_tan must exist in group 1c under this phrase's id, whether or
    // not that id is a user id. An n_tan of 0 needs none.
    const qint64 n_tan = field(at + data::TPhraseRec::n_tan, 1);
    for (int n = 1; n <= n_tan; ++n)
      if (!f_holds_word(scans[kX1c], id, n)) return missing("1b", at, phrase_word);
  }
  for (qint64 at : scans[kX1c].starts)
    if (user(field(at + data::TPhraseWordRec::i_tan, 4)) &&
        !f_holds(scans[kX8], field(at + data::TPhraseWordRec::i_tan, 4)))
      return missing("1c", at, word_text);
  // A Japanese word's text id and reading id are checked against groups 681 and 682.
  for (qint64 at : scans[kX61].starts) {
    if (user(field(at + data::TJpWordRec::i_tan_h, 4)) &&
        !f_holds(scans[kX681], field(at + data::TJpWordRec::i_tan_h, 4)))
      return missing("61", at, jp_text);
    if (user(field(at + data::TJpWordRec::i_tan_f, 4)) &&
        !f_holds(scans[kX682], field(at + data::TJpWordRec::i_tan_f, 4)))
      return missing("61", at, reading);
  }
  return {};
}

QString f_exchange_name_clean(const QString& name) {
  // Drops control characters and both slash kinds, so a name made only of these comes back empty.
  QString clean;
  for (QChar c : name)
    if (c.category() != QChar::Other_Control && c != u'/' && c != u'\\') clean.append(c);
  return clean;
}
