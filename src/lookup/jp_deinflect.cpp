/*
 * Finds Japanese headwords for a typed text, first as a stored key and then by splitting it into a
 * stem and an ending and rebuilding dictionary forms. f_jp_deinflect drives both paths. Direct
 * hits go through f_jp_list_hits, once on the standard files and, while the user switch is on,
 * again with the word and index slots on their user twins. Rebuilt forms go through
 * f_deinflected_hits, which keeps only headwords of the matching conjugation class. Each lister
 * copies m.range_address, filled by f_ndx_range, before reading records. Each hit is appended to
 * lbWordSelect and lbSelect together, and the hit list is cleared only before the first hit of the
 * lookup.
 */
#include "lookup/jp_deinflect.h"

#include <QListWidget>

#include "data/file_slots.h"
#include "data/key_modes.h"
#include "data/record_kinds.h"
#include "data/sorted_table.h"
#include "data/text_code.h"
#include "lookup/entry_pages.h"
#include "lookup/result_lists.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

using namespace data;

namespace {

// The kind value for a kana reading; any other kind is handled as a written form.
constexpr int kReading = 21;

// The okurigana alphabet: a written form is split only inside its trailing run of these.
const QString& f_hiragana_list() {
  // A function-local static, built on the first call.
  static const QString list = QStringLiteral(
      "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをんがぎぐげご"
      "ざじずぜぞだぢづでどばびぶべぼぱぴぷぺぽぁぃぅぇぉっゃゅょ－");
  return list;
}

// The dictionary-form numbers of a conjugation class, in the order they are tried.
std::vector<int> f_dictionary_forms(int jp_class) {
  // A class with no listed forms yields an empty list, so endings of that class produce nothing.
  if (jp_class == 21 || jp_class == 22) return {2080, 2320, 2136};
  if (jp_class == 23 || jp_class == 24) return {2080};
  if (jp_class >= 101 && jp_class <= 199) return {3096};
  if (jp_class >= 201 && jp_class <= 299) return {7092};
  return {};
}

// Sub-table members are numbered from 1: member k is element k - 1.
int f_member(const MainState& m, int k) { return m.sub_table[static_cast<std::size_t>(k - 1)]; }

// The first split position: 1 for a reading; for a written form the first character of its
// trailing okurigana run. A written form made only of okurigana splits from 1, as a reading does.
int f_first_split(const QString& text, int kind) {
  // Example: for 4 characters ending in 2 okurigana, last stops at 2 and the first split is 3, so
  // the first stem is the 2 leading characters.
  if (kind == kReading) return 1;
  qsizetype last = text.size();
  while (last > 0 && f_hiragana_list().contains(text[last - 1])) --last;
  return static_cast<int>(last) + 1;
}

void s_hit_add(TfMain& f, const QString& line, int id) {
  f.lbWordSelect->addItem(line);
  f.lbSelect->addItem(QString::number(id));
}

// Lists the headwords of the dictionary form `id` whose class is `jp_class`; the count added.
int f_deinflected_hits(TfMain& f, int text_id, const QString& dictionary_form, int kind, int jp_class,
                       int already) {
  MainState& m = f.st;
  BinaryFile& words = m.slot[d61_0];
  // Both indexes give addresses of records in the d61_0 word file.
  BinaryFile& index = m.slot[kind == kReading ? d61_3 : d61_2];
  f_ndx_range(m, index, 0, text_id, 4, TIdAddrRec::width, TIdAddrRec::address, 0);
  const std::vector<int> addresses = m.range_address;
  int added = 0;
  for (const int address : addresses) {
    // already counts the hits listed earlier in this lookup, so the list is cleared only before
    // the very first hit.
    if (already + added == 0) s_select_clear(f, 1);
    words.clear_failure();
    if (!words.seek(address)) continue;
    const int id = f_be_read(4, words);
    int i_tan_h = 0, i_tan_f = 0, word_class = 0, pt_jp = 0;
    // After the id, a reading record gives the written-form id and then the class at byte 13. A
    // written-form record gives the reading id at byte 8, a 2-byte value at byte 13 and the class
    // at byte 19.
    if (kind == kReading) {
      i_tan_h = f_be_read(4, words);
      words.skip(5);
      word_class = f_be_read(2, words);
    } else {
      words.skip(4);
      i_tan_f = f_be_read(4, words);
      words.skip(1);
      pt_jp = f_be_read(2, words);
      words.skip(4);
      word_class = f_be_read(2, words);
    }
    // A short read drops only this record.
    if (words.failed()) {
      words.clear_failure();
      continue;
    }
    // This is set before the class and duplicate checks, so it ends up holding the value from the
    // last record read.
    if (kind != kReading) f.entry.jp_class = pt_jp;
    // Checking lbSelect skips ids already listed by the direct lookup, the user pass or another
    // rebuilt form.
    if (word_class != jp_class || f_select_has(f, id)) continue;
    const QString line = kind == kReading
                             ? f_text_read(m, i_tan_h, kKindJpText) + QStringLiteral(" [") + dictionary_form +
                                   QStringLiteral("]")
                             : dictionary_form + QStringLiteral(" [") +
                                   f_text_read(m, i_tan_f, kKindKanaReading) + QStringLiteral("]");
    s_hit_add(f, line, id);
    ++added;
  }
  return added;
}

}  // namespace

bool f_select_has(TfMain& f, int id) {
  const QString text = QString::number(id);
  for (int i = 0; i < f.lbSelect->count(); ++i)
    if (f.lbSelect->item(i)->text() == text) return true;
  return false;
}

// Each record is read as id, written-form id and reading id, one after another in 4-byte fields.
int f_jp_list_hits(TfMain& f, BinaryFile& words, BinaryFile& index, int text_id, int keep) {
  MainState& m = f.st;
  const int n = f_ndx_range(m, index, 0, text_id, 4, TIdAddrRec::width, TIdAddrRec::address, 0);
  // The user pass passes the running count as keep, so its hits are appended to the standard ones;
  // with no earlier hits it clears the list itself.
  if (n > 0 && keep == 0) s_select_clear(f, 1);
  const std::vector<int> addresses = m.range_address;
  int listed = 0;
  for (const int address : addresses) {
    words.clear_failure();
    if (!words.seek(address)) continue;
    const int id = f_be_read(4, words);
    const int i_tan_h = f_be_read(4, words);
    const int i_tan_f = f_be_read(4, words);
    if (words.failed()) {
      words.clear_failure();
      continue;
    }
    s_hit_add(f,
              f_text_read(m, i_tan_h, kKindJpText) + QStringLiteral(" [") +
                  f_text_read(m, i_tan_f, kKindKanaReading) + QStringLiteral("]"),
              id);
    ++listed;
  }
  return listed;
}

int f_jp_deinflect(TfMain& f, const QString& text, int kind) {
  MainState& m = f.st;
  // kSlotTwin maps this slot to its user twin's path.
  const Slot index_slot = kind == kReading ? d61_3 : d61_2;
  int count = 0;

  // The direct lookup does not stop de-inflection, which runs in every case.
  const int found = f_key_find(m, text, kind, 0, 0);
  if (found > 0) {
    count = f_jp_list_hits(f, m.slot[d61_0], m.slot[index_slot], found, 0);
    if (m.user_dic_switch != 0) {
      s_fp_chg(m, m.user_file_path[du61_0]);
      s_fp_chg(m, m.user_file_path[kSlotTwin[index_slot]]);
      count += f_jp_list_hits(f, m.slot[d61_0], m.slot[index_slot], found, count);
      s_fp_chg(m, m.file_path[d61_0]);
      s_fp_chg(m, m.file_path[index_slot]);
    }
  }

  const int length = static_cast<int>(text.size());
  // An empty text starts at length + 1, so the loop does not run. Example: length 4 with first
  // split 3 tries a 2-character stem with a 2-character ending, then 3 with 1. The ending is never
  // empty.
  for (int e = text.isEmpty() ? length + 1 : f_first_split(text, kind); e <= length; ++e) {
    const QString stem = text.left(e - 1);
    const int ending = f_key_find(m, text.mid(e - 1), 67, 0, 0);
    // A member of 0 is a sub-table the files do not hold.
    if (ending <= 0 || f_member(m, 15) <= 0 || f_member(m, 5) <= 0) continue;
    f_ndx_range(m, m.slot[d7_2], f_member(m, 15), ending, 4, TEndingClassRec::width, TEndingClassRec::offset,
                0);
    const std::vector<int> offsets = m.range_address;  // grows with the records of the ending
    for (const int offset : offsets) {
      BinaryFile& d7 = m.slot[d7_0];
      d7.clear_failure();
      // The offset is widened as unsigned 32 bits and added to the base in 64 bits, so a large
      // offset does not turn negative.
      if (!d7.seek(static_cast<std::int64_t>(f_member(m, 5)) + static_cast<std::uint32_t>(offset))) continue;
      const int jp_class = f_be_read(2, d7);
      if (d7.failed()) {
        d7.clear_failure();
        continue;
      }
      for (const int form : f_dictionary_forms(jp_class)) {
        // Looks up the paradigm record of this class and form under the member-5 base; its value
        // is the id of the dictionary-form ending, and below 1 means none.
        const int ending_id = f_ndx_get(jp_class, form, d7, 2, 2, 4, TParadigmRec::width, f_member(m, 5));
        if (ending_id < 1) continue;
        const QString dictionary_form = stem + f_text_read(m, ending_id, kKindJpEnding);
        const int text_id = f_key_find(m, dictionary_form, kind, 0, 0);
        if (text_id <= 0) continue;
        // Passing count lets the first rebuilt hit clear the list only when the direct lookup
        // found nothing.
        count += f_deinflected_hits(f, text_id, dictionary_form, kind, jp_class, count);
      }
    }
  }

  if (count == 0) {
    f.lbSelA->setText(QStringLiteral("[0/0]"));
    return 0;
  }
  // Source -1 shows the entry of the current hit-list selection.
  s_jp_entry_show(f, -1);
  f.lbWordSelect->setCurrentRow(0);
  s_sel_count(f, count);
  return count;
}
