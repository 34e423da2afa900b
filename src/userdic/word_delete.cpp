/*
 * Removes one word pair of the current user dictionary from the user tables, following the
 * references the pair holds outward from its translation record. s_word_del takes the selected
 * rows out of both word lists and saves them, then runs s_pair_refs_del on one PairTables that is
 * written once at the end, all inside a UserFileOperation. Each group is handled the same way: the
 * pair's record in the _8 index (id first) and in the _9 index (dictionary first) is deleted. Only
 * when the _8 index no longer holds the id do its id-index and key entries go, and the id index is
 * reset. Ids below user_entry_base belong to the standard files and are left alone.
 */
#include "userdic/word_delete.h"

#include <vector>

#include "data/be_io.h"
#include "data/file_slots.h"
#include "data/key_modes.h"
#include "data/lang_msg.h"
#include "data/record_kinds.h"
#include "data/sorted_table.h"
#include "data/text_code.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/widgets.h"
#include "userdic/dic_catalogue.h"
#include "userdic/pair_tables.h"
#include "userdic/user_entries.h"
#include "userdic/user_operation.h"
#include "userdic/user_records.h"
#include "userdic/word_lists.h"
#include "userdic/word_register.h"

using data::NdxKey;
using platform::BinaryFile;
using userdic::PairTables;

namespace {

void s_reset(PairTables& t, data::UserFile id_index) { t.s_reset(id_index); }

// True while the group's _8 index holds a record whose first field is `id`.
bool f_still_used(PairTables& t, data::UserFile index_8, int id, int record_width) {
  // f_find gives a positive record number on a hit. The key is only the 4-byte id, so a record of
  // any pair in any dictionary counts as a use.
  return t.f_find(index_8, NdxKey{{id, 4}}, record_width) > 0;
}

// Reports the Japanese word id through i_mid_jp. It is taken from the user translation record when
// du03_1 holds one, else from the standard d03_0 record found through d03_1, and is 0 when neither
// can be read. The user translation's index entries go only once no du03_8 record names (i_mid,
// r2j); a standard record is never removed.
void s_translation_refs_del(TfMain& f, PairTables& t, int i_mid, int r2j, int& i_mid_jp) {
  const int dic = f.user_dic_no;
  t.f_del(data::du03_8, {{i_mid, 4}, {r2j, 1}, {dic, 2}}, 7);
  t.f_del(data::du03_9, {{dic, 2}, {i_mid, 4}, {r2j, 1}}, 7);
  const int user_address = t.f_get(data::du03_1, i_mid, r2j, 4, 1, 4, data::TTransNdxRec::width);
  if (user_address > 0) {
    i_mid_jp = t.f_data_field(data::du03_0, std::int64_t{user_address} + data::TTranslationRec::i_mid_jp, 4);
  } else {
    const int address =
        data::f_ndx_get(i_mid, r2j, f.st.slot[data::d03_1], 4, 1, 4, data::TTransNdxRec::width, 0);
    BinaryFile& records = f.st.slot[data::d03_0];
    i_mid_jp = address > 0 && records.seek(std::int64_t{address} + data::TTranslationRec::i_mid_jp)
                   ? data::f_be_read(4, records)
                   : 0;
    // A failed seek or read leaves its failure state on the shared standard slot. Clearing it
    // keeps later reads of that slot from failing on it.
    records.clear_failure();
  }
  if (user_address > 0 && t.f_find(data::du03_8, NdxKey{{i_mid, 4}, {r2j, 1}}, 7) <= 0) {
    t.f_del(data::du03_1, {{i_mid, 4}, {r2j, 1}}, data::TTransNdxRec::width);
    // du03_2 is keyed by i_mid_jp and the record address, which is why i_mid_jp had to be read
    // above before this deletion.
    t.f_del(data::du03_2, {{i_mid_jp, 4}, {user_address, 4}}, data::TTransJpNdxRec::width);
    s_reset(t, data::du03_1);
  }
}

// n_tan, the phrase's word count, is read before any index is touched, because the du1b_1 entry
// leading to the phrase record may be deleted below.
void s_phrase_refs_del(TfMain& f, PairTables& t, int i_mid, int r2j) {
  const int dic = f.user_dic_no;
  int n_tan = 0;
  const int phrase = t.f_get(data::du1b_1, i_mid, 0, 4, 0, 4, data::TIdAddrRec::width);
  if (phrase > 0)
    n_tan = std::max(t.f_data_field(data::du1b_0, std::int64_t{phrase} + data::TPhraseRec::n_tan, 1), 0);
  t.f_del(data::du1b_8, {{i_mid, 4}, {r2j, 1}, {dic, 2}}, 7);
  t.f_del(data::du1b_9, {{dic, 2}, {i_mid, 4}, {r2j, 1}}, 7);
  std::vector<int> words(static_cast<size_t>(n_tan) + 1, 0);
  // While another dictionary still uses the phrase, its phrase-word records stay and are only
  // read. Otherwise each place's du1c_1 entry is deleted (f_del_adrs returns the address it held),
  // along with the du1c_3 entry keyed by word id, phrase id and place.
  if (f_still_used(t, data::du1b_8, i_mid, 7)) {
    for (int n = 1; n <= n_tan; ++n) {
      const int address = t.f_get(data::du1c_1, i_mid, n, 4, 1, 4, data::TPhraseWordNdxRec::width);
      if (address > 0)
        words[n] = t.f_data_field(data::du1c_0, std::int64_t{address} + data::TPhraseWordRec::i_tan, 4);
    }
  } else {
    t.f_del(data::du1b_1, {{i_mid, 4}}, data::TIdAddrRec::width);
    s_reset(t, data::du1b_1);
    for (int n = 1; n <= n_tan; ++n) {
      const int address = t.f_del_adrs(data::du1c_1, i_mid, n, 4, 1, 4, data::TPhraseWordNdxRec::width);
      if (address <= 0) continue;
      words[n] = t.f_data_field(data::du1c_0, std::int64_t{address} + data::TPhraseWordRec::i_tan, 4);
      t.f_del(data::du1c_3, {{words[n], 4}, {i_mid, 4}, {n, 1}}, data::TPhraseNdxRec::width);
    }
  }
  // f.entry_words becomes n_tan followed by the word id of each place, 0 where a place had no
  // record. For example, n_tan 3 gives {3, w1, w2, w3}.
  f.entry_words = {n_tan};
  for (int n = 1; n <= n_tan; ++n) f.entry_words.push_back(words[n]);
  // This dictionary's membership at every place is removed. Each word's own reference at place n
  // is then dropped, which removes the word's keys once nothing else uses it.
  for (int n = 1; n <= n_tan; ++n) {
    t.f_del(data::du1c_8, {{i_mid, 4}, {r2j, 1}, {n, 1}, {dic, 2}}, 8);
    t.f_del(data::du1c_9, {{dic, 2}, {i_mid, 4}, {r2j, 1}, {n, 1}}, 8);
    s_reset(t, data::du1c_1);
    if (words[n] > 0) s_word_ref_del(f, t, words[n], i_mid, r2j, n);
  }
  s_reset(t, data::du1c_1);
}

// A standard phrase has phrase-word memberships of its own too (its words are standard texts).
void s_standard_phrase_refs_del(TfMain& f, PairTables& t, int i_mid, int r2j) {
  const int dic = f.user_dic_no;
  // Places are deleted from 1 upward, and the walk stops at the first place with no record for
  // this dictionary.
  for (int n = 1; n <= kMaxPhraseTokens; ++n) {
    if (t.f_find(data::du1c_8, NdxKey{{i_mid, 4}, {r2j, 1}, {n, 1}, {dic, 2}}, 8) <= 0) break;
    t.f_del(data::du1c_8, {{i_mid, 4}, {r2j, 1}, {n, 1}, {dic, 2}}, 8);
    t.f_del(data::du1c_9, {{dic, 2}, {i_mid, 4}, {r2j, 1}, {n, 1}}, 8);
  }
  s_reset(t, data::du1c_1);
}

// The entry of `id` in a user id index: its record number (0 when absent) and address (-1).
void s_id_entry(PairTables& t, data::UserFile index, int id, int& n, int& address) {
  // A negative f_find result becomes 0 and the address stays -1, so callers test address > 0
  // before reading data.
  n = std::max(t.f_find(index, NdxKey{{id, 4}}, data::TIdAddrRec::width), 0);
  address = n > 0 ? t.f_field(index, n, data::TIdAddrRec::address, 4, data::TIdAddrRec::width) : -1;
}

void s_headword_refs_del(TfMain& f, PairTables& t, int i_mid, int r2j) {
  const int dic = f.user_dic_no;
  t.f_del(data::du1_8, {{i_mid, 4}, {r2j, 1}, {dic, 2}}, 7);
  t.f_del(data::du1_9, {{dic, 2}, {i_mid, 4}, {r2j, 1}}, 7);
  int n = 0;
  int address = -1;
  s_id_entry(t, data::du1_1, i_mid, n, address);
  // i_gen is read before the id entry may go. The headword's word reference at place 0 is dropped
  // whether or not the headword itself stays.
  const int i_gen =
      address > 0 ? t.f_data_field(data::du1_0, std::int64_t{address} + data::THeadwordRec::i_gen, 4) : 0;
  if (!f_still_used(t, data::du1_8, i_mid, 7) && n > 0) {
    t.s_rec_del(data::du1_1, n, data::TIdAddrRec::width);
    t.f_del(data::du1_2, {{i_gen, 4}, {i_mid, 4}}, data::TGenNdxRec::width);
    s_reset(t, data::du1_1);
  }
  if (i_gen > 0) s_word_ref_del(f, t, i_gen, i_mid, r2j, 0);
}

void s_jp_word_refs_del(TfMain& f, PairTables& t, int i_mid_jp, int i_mid, int r2j) {
  const int dic = f.user_dic_no;
  t.f_del(data::du61_8, {{i_mid_jp, 4}, {i_mid, 4}, {r2j, 1}, {dic, 2}}, 11);
  t.f_del(data::du61_9, {{dic, 2}, {i_mid, 4}, {r2j, 1}, {i_mid_jp, 4}}, 11);
  int n = 0;
  int address = -1;
  s_id_entry(t, data::du61_1, i_mid_jp, n, address);
  const auto field = [&](int offset) {
    return address > 0 ? t.f_data_field(data::du61_0, std::int64_t{address} + offset, 4) : 0;
  };
  // Both text ids are read before the id entry is deleted, because du61_2 and du61_3 are keyed by
  // them together with the record address.
  const int i_tan_h = field(data::TJpWordRec::i_tan_h);
  const int i_tan_f = field(data::TJpWordRec::i_tan_f);
  if (!f_still_used(t, data::du61_8, i_mid_jp, 11) && n > 0) {
    t.s_rec_del(data::du61_1, n, data::TIdAddrRec::width);
    t.f_del(data::du61_2, {{i_tan_h, 4}, {address, 4}}, data::TIdAddrRec::width);
    t.f_del(data::du61_3, {{i_tan_f, 4}, {address, 4}}, data::TIdAddrRec::width);
    s_reset(t, data::du61_1);
  }
  // The Japanese text is dropped as kind 22 and the reading as kind 21.
  if (i_tan_h > 0) s_text_ref_del(f, t, i_tan_h, i_mid, r2j, data::kKindJpText);
  if (i_tan_f > 0) s_text_ref_del(f, t, i_tan_f, i_mid, r2j, data::kKindKanaReading);
}

// Removes a user text's id-index entry and key-order entry by its id. The text is not read and
// searched again: a damaged heap record would send that search to another text or to none, and
// the id's entries would stay behind with nothing using them.
void s_user_key_del(PairTables& t, data::UserFile id_index, data::UserFile key_index, int id) {
  t.f_del(id_index, NdxKey{{id, 4}}, data::TIdAddrRec::width);
  // The entry is located by its id field, since the key-order index is not ordered by id.
  const int n = t.f_first_with(key_index, id, data::TIdAddrRec::id, data::TIdAddrRec::width);
  if (n > 0) t.s_rec_del(key_index, n, data::TIdAddrRec::width);
}

// Writes what one call changed, for the callers outside a deletion.
template <typename Change>
void s_tables_change(TfMain& f, const QString& operation, Change change) {
  // The changes made inside change are written only after it returns.
  PairTables t(f.st, operation);
  change(t);
  t.s_write();
}

}  // namespace

// du04_9 records are 11 bytes: dic (2), i_mid (4), number (1) and the description id (4, at offset
// 7). The matching du04_8 record is removed. The description's id entry goes only for a user id
// that no du04_8 record names any more.
void f_ndx_del3(TfMain& f, PairTables& t, int i_mid, int number) {
  const int dic = f.user_dic_no;
  constexpr int kWidth = 11;
  const int n = t.f_find(data::du04_9, NdxKey{{dic, 2}, {i_mid, 4}, {number, 1}}, kWidth);
  if (n <= 0) return;
  const auto field = [&t](int record, int offset, int width) {
    return t.f_field(data::du04_9, record, offset, width, kWidth);
  };
  const int count = std::max(t.f_count(data::du04_9), 0);
  // The headword's entry (number 0) stays while the next record has the same dic and i_mid, that
  // is, while this dictionary still refers to a translation's description of that entry. For
  // example, with (5, 100, 0, d1) followed by (5, 100, 2, d2), deleting number 0 returns here.
  if (number == 0 && n < count && field(n + 1, 0, 2) == dic && field(n + 1, 2, 4) == i_mid) return;
  const int id = field(n, 7, 4);
  t.s_rec_del(data::du04_9, n, kWidth);
  if (id <= 0) return;
  t.f_del(data::du04_8, {{id, 4}, {i_mid, 4}, {number, 1}, {dic, 2}}, kWidth);
  if (id >= f.st.user_entry_base && !f_still_used(t, data::du04_8, id, kWidth))
    t.f_del(data::du04_1, {{id, 4}}, data::TIdAddrRec::width);
}

void f_ndx_del3(TfMain& f, int i_mid, int number) {
  s_tables_change(f, QStringLiteral("f_ndx_del3"), [&](PairTables& t) { f_ndx_del3(f, t, i_mid, number); });
}

void s_text_ref_del(TfMain& f, PairTables& t, int id, int i_mid, int r2j, int kind) {
  // Standard texts have no user keys to remove.
  if (id < f.st.user_entry_base) return;
  const bool jp_text = kind == data::kKindJpText;
  const data::UserFile index_8 = jp_text ? data::du681_8 : data::du682_8;
  const int dic = f.user_dic_no;
  t.f_del(index_8, {{id, 4}, {i_mid, 4}, {r2j, 1}, {dic, 2}}, 11);
  t.f_del(jp_text ? data::du681_9 : data::du682_9, {{dic, 2}, {i_mid, 4}, {r2j, 1}, {id, 4}}, 11);
  if (f_still_used(t, index_8, id, 11)) return;
  s_user_key_del(t, jp_text ? data::du681_1 : data::du682_1, jp_text ? data::du681_2 : data::du682_2, id);
  s_reset(t, jp_text ? data::du681_1 : data::du682_1);
}

void s_text_ref_del(TfMain& f, int id, int i_mid, int r2j, int kind) {
  s_tables_change(f, QStringLiteral("s_word_del"),
                  [&](PairTables& t) { s_text_ref_del(f, t, id, i_mid, r2j, kind); });
}

void s_word_ref_del(TfMain& f, PairTables& t, int id, int i_mid, int r2j, int n_ser) {
  if (id < f.st.user_entry_base) return;
  const int dic = f.user_dic_no;
  // Word-text records carry the place n_ser in their 12-byte key, so a word used at two places of
  // one phrase has two records.
  t.f_del(data::du8_8, {{id, 4}, {i_mid, 4}, {r2j, 1}, {n_ser, 1}, {dic, 2}}, 12);
  t.f_del(data::du8_9, {{dic, 2}, {i_mid, 4}, {r2j, 1}, {n_ser, 1}, {id, 4}}, 12);
  if (f_still_used(t, data::du8_8, id, 12)) return;
  s_user_key_del(t, data::du8_1, data::du8_2, id);
}

// The translation is handled first so that i_mid_jp is known for the Japanese-word step at the
// end. Ids from user_phrase_base up are user phrases. Below that, the entry's phrase-word
// memberships are cleared, and it is handled as a user headword only from user_entry_base up.
void s_pair_refs_del(TfMain& f, PairTables& t, int i_mid, int r2j) {
  int i_mid_jp = 0;
  s_translation_refs_del(f, t, i_mid, r2j, i_mid_jp);
  f_ndx_del3(f, t, i_mid, r2j);
  f_ndx_del3(f, t, i_mid, 0);
  s_reset(t, data::du04_1);
  if (i_mid >= f.st.user_phrase_base) {
    s_phrase_refs_del(f, t, i_mid, r2j);
  } else {
    s_standard_phrase_refs_del(f, t, i_mid, r2j);
    if (i_mid >= f.st.user_entry_base) s_headword_refs_del(f, t, i_mid, r2j);
  }
  // The word-text id index is reset once, after every word reference of the pair has been dropped.
  s_reset(t, data::du8_1);
  if (i_mid_jp >= f.st.user_entry_base) s_jp_word_refs_del(f, t, i_mid_jp, i_mid, r2j);
}

void s_word_del(TfMain& f, int interactive) {
  const int row = f.lb_user_word->currentRow();
  // The row must exist in both lists, which are kept item for item.
  if (f.lb_user_word->count() == 0 || row < 0 || row >= f.lb_user_word_ndx->count()) return;
  // Deletion follows the references the tables hold: a damaged table would leave some behind.
  if (!f_word_list_changeable(f) || !f_user_files_sound_once(f)) return;
  // The key is read before the rows are taken out. It holds i_mid as 9 digits and r2j as 3, so
  // "000012345002" gives the pair (12345, 2).
  const QString key = f.lb_user_word_ndx->item(row)->text();
  if (interactive != 0) {
    const QString line = f.lb_user_word->item(row)->text();
    // Any answer but 6 cancels the deletion.
    if (data::f_lang_msg(
            f.st, 1, QStringLiteral("Do you delete Translation Word Pair (") + line + QStringLiteral(")?"),
            QStringLiteral("User Dictionary Word Pair Deletion"),
            QStringLiteral("ユーザ辞書翻訳ペア(") + line + QStringLiteral(")を削除しますか?"),
            QStringLiteral("ユーザ辞書翻訳ペアの削除")) != 6)
      return;
  }
  UserFileOperation op(f);
  if (!op.ok()) return;
  op.f_run([&] {
    delete f.lb_user_word->takeItem(row);
    delete f.lb_user_word_ndx->takeItem(row);
    // The selection moves to the row that took the deleted one's place, or to the new last row,
    // and becomes -1 when the list is empty.
    f.lb_user_word->set_item_index(std::min(row, f.lb_user_word->count() - 1));
    // The lists are saved before the tables change.
    s_word_list_save(f);
    s_tables_change(f, QStringLiteral("s_word_del"), [&](PairTables& t) {
      s_pair_refs_del(f, t, key.left(9).toInt(), key.mid(9, 3).toInt());
    });
    s_dic_touch(f, 1);
    return true;
  });
  op.f_complete();
}

void b_word_delClick(TfMain& f) {
  const UserDicEdit edit(f);
  s_word_del(f, 1);
}
