#include "userdic/word_delete.h"

#include <vector>

#include "data/be_io.h"
#include "data/file_slots.h"
#include "data/key_modes.h"
#include "data/lang_msg.h"
#include "data/record_kinds.h"
#include "data/sorted_table.h"
#include "data/table_by_path.h"
#include "data/text_code.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/widgets.h"
#include "userdic/dic_catalogue.h"
#include "userdic/user_entries.h"
#include "userdic/user_operation.h"
#include "userdic/user_records.h"
#include "userdic/word_lists.h"
#include "userdic/word_register.h"

using data::NdxKey;
using platform::BinaryFile;

namespace {

const QString& f_path(const TfMain& f, data::UserFile file) { return f.st.user_file_path[file]; }

// True while the group's _8 index holds a record whose first field is `id`.
bool f_still_used(const TfMain& f, data::UserFile index_8, int id, int record_width) {
  return data::f_ndx_ins_f(f_path(f, index_8), NdxKey{{id, 4}}, record_width) > 0;
}

void s_reset(TfMain& f, data::UserFile id_index) { data::s_file_reset(f.st, f_path(f, id_index)); }

void s_open_failed(const QString& function, const QString& path) {
  platform::dialogs().message(function + QStringLiteral(": File ") + path +
                              QStringLiteral(" cannot be opened."));
}

// Reads `width` bytes at `offset` of the file in `slot` after switching it to its user twin.
int f_user_field(TfMain& f, data::Slot slot, std::int64_t offset, int width) {
  userdic::s_slot_user(f.st, slot);
  BinaryFile& file = f.st.slot[slot];
  int value = -1;
  if (file.seek(offset)) {
    value = data::f_be_read(width, file);
    if (file.failed()) value = -1;
  }
  file.clear_failure();
  userdic::s_slot_standard(f.st, slot);
  return value;
}

// Opens a user id index "rb+" and finds the entry of `id`: its record number (0 when absent)
// and address. False when the index cannot be opened (reported by s_word_del).
bool f_id_entry(TfMain& f, data::UserFile index_kind, int id, BinaryFile& index, int& n, int& address) {
  if (!index.open(f_path(f, index_kind), "rb+")) {
    s_open_failed(QStringLiteral("s_word_del"), f_path(f, index_kind));
    return false;
  }
  n = std::max(data::f_ndx_find(index, NdxKey{{id, 4}}, data::TIdAddrRec::width), 0);
  address = -1;
  if (n > 0 && index.seek(4 + static_cast<std::int64_t>(n - 1) * data::TIdAddrRec::width + 4)) {
    address = data::f_be_read(4, index);
    if (index.failed()) address = -1;
  }
  return true;
}

void s_translation_refs_del(TfMain& f, int i_mid, int r2j, int& i_mid_jp) {
  const int dic = f.user_dic_no;
  data::f_ndx_del1(f_path(f, data::du03_8), {{i_mid, 4}, {r2j, 1}, {dic, 2}}, 7);
  data::f_ndx_del1(f_path(f, data::du03_9), {{dic, 2}, {i_mid, 4}, {r2j, 1}}, 7);
  userdic::s_slot_user(f.st, data::d03_1);
  const int user_address =
      data::f_ndx_get(i_mid, r2j, f.st.slot[data::d03_1], 4, 1, 4, data::TTransNdxRec::width, 0);
  userdic::s_slot_standard(f.st, data::d03_1);
  if (user_address > 0) {
    i_mid_jp = f_user_field(f, data::d03_0, std::int64_t{user_address} + data::TTranslationRec::i_mid_jp, 4);
  } else {
    const int address =
        data::f_ndx_get(i_mid, r2j, f.st.slot[data::d03_1], 4, 1, 4, data::TTransNdxRec::width, 0);
    BinaryFile& records = f.st.slot[data::d03_0];
    i_mid_jp = address > 0 && records.seek(std::int64_t{address} + data::TTranslationRec::i_mid_jp)
                   ? data::f_be_read(4, records)
                   : 0;
    records.clear_failure();
  }
  if (user_address > 0 && data::f_ndx_ins_f(f_path(f, data::du03_8), NdxKey{{i_mid, 4}, {r2j, 1}}, 7) <= 0) {
    data::f_ndx_del_chg(f.st, f_path(f, data::du03_1), f.st.file_path[data::d03_1], data::d03_1,
                        {{i_mid, 4}, {r2j, 1}}, data::TTransNdxRec::width);
    data::f_ndx_del_chg(f.st, f_path(f, data::du03_2), f.st.file_path[data::d03_2], data::d03_2,
                        {{i_mid_jp, 4}, {user_address, 4}}, data::TTransJpNdxRec::width);
    s_reset(f, data::du03_1);
  }
}

void s_phrase_refs_del(TfMain& f, int i_mid, int r2j) {
  const int dic = f.user_dic_no;
  int n_tan = 0;
  {
    BinaryFile index;
    if (!index.open(f_path(f, data::du1b_1), "rb")) {
      s_open_failed(QStringLiteral("s_word_del"), f_path(f, data::du1b_1));
    } else {
      const int address = data::f_ndx_get(i_mid, 0, index, 4, 0, 4, data::TIdAddrRec::width, 0);
      if (address > 0)
        n_tan = std::max(f_user_field(f, data::d1b_0, std::int64_t{address} + data::TPhraseRec::n_tan, 1), 0);
    }
  }
  data::f_ndx_del1(f_path(f, data::du1b_8), {{i_mid, 4}, {r2j, 1}, {dic, 2}}, 7);
  data::f_ndx_del1(f_path(f, data::du1b_9), {{dic, 2}, {i_mid, 4}, {r2j, 1}}, 7);
  std::vector<int> words(static_cast<size_t>(n_tan) + 1, 0);
  if (f_still_used(f, data::du1b_8, i_mid, 7)) {
    BinaryFile index;
    if (!index.open(f_path(f, data::du1c_1), "rb")) {
      s_open_failed(QStringLiteral("s_word_del"), f_path(f, data::du1c_1));
    } else {
      for (int n = 1; n <= n_tan; ++n) {
        const int address = data::f_ndx_get(i_mid, n, index, 4, 1, 4, data::TPhraseWordNdxRec::width, 0);
        if (address > 0)
          words[n] = f_user_field(f, data::d1c_0, std::int64_t{address} + data::TPhraseWordRec::i_tan, 4);
      }
    }
  } else {
    data::f_ndx_del1(f_path(f, data::du1b_1), {{i_mid, 4}}, data::TIdAddrRec::width);
    s_reset(f, data::du1b_1);
    for (int n = 1; n <= n_tan; ++n) {
      const int address =
          data::f_ndx_del_adrs(f_path(f, data::du1c_1), i_mid, n, 4, 1, 4, data::TPhraseWordNdxRec::width);
      if (address <= 0) continue;
      words[n] = f_user_field(f, data::d1c_0, std::int64_t{address} + data::TPhraseWordRec::i_tan, 4);
      data::f_ndx_del_chg(f.st, f_path(f, data::du1c_3), f.st.file_path[data::d1c_3], data::d1c_3,
                          {{words[n], 4}, {i_mid, 4}, {n, 1}}, data::TPhraseNdxRec::width);
    }
  }
  f.entry_words = {n_tan};
  for (int n = 1; n <= n_tan; ++n) f.entry_words.push_back(words[n]);
  for (int n = 1; n <= n_tan; ++n) {
    data::f_ndx_del1(f_path(f, data::du1c_8), {{i_mid, 4}, {r2j, 1}, {n, 1}, {dic, 2}}, 8);
    data::f_ndx_del1(f_path(f, data::du1c_9), {{dic, 2}, {i_mid, 4}, {r2j, 1}, {n, 1}}, 8);
    s_reset(f, data::du1c_1);
    if (words[n] > 0) s_word_ref_del(f, words[n], i_mid, r2j, n);
  }
  s_reset(f, data::du1c_1);
}

// A standard phrase has phrase-word memberships of its own too (its words are standard texts).
void s_standard_phrase_refs_del(TfMain& f, int i_mid, int r2j) {
  const int dic = f.user_dic_no;
  for (int n = 1; n <= kMaxPhraseTokens; ++n) {
    if (data::f_ndx_ins_f(f_path(f, data::du1c_8), NdxKey{{i_mid, 4}, {r2j, 1}, {n, 1}, {dic, 2}}, 8) <= 0)
      break;
    data::f_ndx_del1(f_path(f, data::du1c_8), {{i_mid, 4}, {r2j, 1}, {n, 1}, {dic, 2}}, 8);
    data::f_ndx_del1(f_path(f, data::du1c_9), {{dic, 2}, {i_mid, 4}, {r2j, 1}, {n, 1}}, 8);
  }
  s_reset(f, data::du1c_1);
}

void s_headword_refs_del(TfMain& f, int i_mid, int r2j) {
  const int dic = f.user_dic_no;
  data::f_ndx_del1(f_path(f, data::du1_8), {{i_mid, 4}, {r2j, 1}, {dic, 2}}, 7);
  data::f_ndx_del1(f_path(f, data::du1_9), {{dic, 2}, {i_mid, 4}, {r2j, 1}}, 7);
  BinaryFile index;
  int n = 0;
  int address = -1;
  if (!f_id_entry(f, data::du1_1, i_mid, index, n, address)) return;
  const int i_gen =
      address > 0 ? f_user_field(f, data::d1_0, std::int64_t{address} + data::THeadwordRec::i_gen, 4) : 0;
  const bool used = f_still_used(f, data::du1_8, i_mid, 7);
  if (!used && n > 0) data::s_rec_del(index, n, data::TIdAddrRec::width);
  index.close();
  if (!used && n > 0) {
    data::f_ndx_del_chg(f.st, f_path(f, data::du1_2), f.st.file_path[data::d1_2], data::d1_2,
                        {{i_gen, 4}, {i_mid, 4}}, data::TGenNdxRec::width);
    s_reset(f, data::du1_1);
  }
  if (i_gen > 0) s_word_ref_del(f, i_gen, i_mid, r2j, 0);
}

void s_jp_word_refs_del(TfMain& f, int i_mid_jp, int i_mid, int r2j) {
  const int dic = f.user_dic_no;
  data::f_ndx_del1(f_path(f, data::du61_8), {{i_mid_jp, 4}, {i_mid, 4}, {r2j, 1}, {dic, 2}}, 11);
  data::f_ndx_del1(f_path(f, data::du61_9), {{dic, 2}, {i_mid, 4}, {r2j, 1}, {i_mid_jp, 4}}, 11);
  BinaryFile index;
  int n = 0;
  int address = -1;
  if (!f_id_entry(f, data::du61_1, i_mid_jp, index, n, address)) return;
  const int i_tan_h =
      address > 0 ? f_user_field(f, data::d61_0, std::int64_t{address} + data::TJpWordRec::i_tan_h, 4) : 0;
  const int i_tan_f =
      address > 0 ? f_user_field(f, data::d61_0, std::int64_t{address} + data::TJpWordRec::i_tan_f, 4) : 0;
  const bool used = f_still_used(f, data::du61_8, i_mid_jp, 11);
  if (!used && n > 0) data::s_rec_del(index, n, data::TIdAddrRec::width);
  index.close();
  if (!used && n > 0) {
    data::f_ndx_del_chg(f.st, f_path(f, data::du61_2), f.st.file_path[data::d61_2], data::d61_2,
                        {{i_tan_h, 4}, {address, 4}}, data::TIdAddrRec::width);
    data::f_ndx_del_chg(f.st, f_path(f, data::du61_3), f.st.file_path[data::d61_3], data::d61_3,
                        {{i_tan_f, 4}, {address, 4}}, data::TIdAddrRec::width);
    s_reset(f, data::du61_1);
  }
  if (i_tan_h > 0) s_text_ref_del(f, i_tan_h, i_mid, r2j, data::kKindJpText);
  if (i_tan_f > 0) s_text_ref_del(f, i_tan_f, i_mid, r2j, data::kKindKanaReading);
}

// Removes a user text's id-index entry and key-order entry by its id. The text is not read and
// searched again: a damaged heap record would send that search to another text or to none, and
// the id's entries would stay behind with nothing using them.
void s_user_key_del(TfMain& f, data::UserFile id_index, data::UserFile key_index, int id) {
  data::f_ndx_del1(f_path(f, id_index), NdxKey{{id, 4}}, data::TIdAddrRec::width);
  BinaryFile keys;
  if (!keys.open(f_path(f, key_index), "rb+")) {
    s_open_failed(QStringLiteral("s_word_del"), f_path(f, key_index));
    return;
  }
  const int count = data::f_be_read(4, keys);
  for (int n = 1; n <= count && !keys.failed(); ++n) {
    if (!keys.seek(4 + static_cast<std::int64_t>(n - 1) * data::TIdAddrRec::width + data::TIdAddrRec::id))
      return;
    if (data::f_be_read(4, keys) == id && !keys.failed()) {
      data::s_rec_del(keys, n, data::TIdAddrRec::width);
      return;
    }
  }
}

}  // namespace

void f_ndx_del3(TfMain& f, int i_mid, int number) {
  const int dic = f.user_dic_no;
  const QString path = f_path(f, data::du04_9);
  BinaryFile file;
  if (!file.open(path, "rb+")) {
    s_open_failed(QStringLiteral("f_ndx_del3"), path);
    return;
  }
  constexpr int kWidth = 11;
  const int n = data::f_ndx_find(file, NdxKey{{dic, 2}, {i_mid, 4}, {number, 1}}, kWidth);
  if (n <= 0) return;
  const auto field = [&file](int record, int offset, int width) {
    if (!file.seek(4 + static_cast<std::int64_t>(record - 1) * kWidth + offset)) return -1;
    const int v = data::f_be_read(width, file);
    return file.failed() ? -1 : v;
  };
  file.seek(0);
  const int count = data::f_be_read(4, file);
  if (number == 0 && n < count && field(n + 1, 0, 2) == dic && field(n + 1, 2, 4) == i_mid) return;
  const int id = field(n, 7, 4);
  data::s_rec_del(file, n, kWidth);
  file.close();
  if (id <= 0) return;
  data::f_ndx_del1(f_path(f, data::du04_8), {{id, 4}, {i_mid, 4}, {number, 1}, {dic, 2}}, kWidth);
  if (id >= f.st.user_entry_base && !f_still_used(f, data::du04_8, id, kWidth))
    data::f_ndx_del_chg(f.st, f_path(f, data::du04_1), f.st.file_path[data::d04_1], data::d04_1, {{id, 4}},
                        data::TIdAddrRec::width);
}

void s_text_ref_del(TfMain& f, int id, int i_mid, int r2j, int kind) {
  if (id < f.st.user_entry_base) return;
  const bool jp_text = kind == data::kKindJpText;
  const data::UserFile index_8 = jp_text ? data::du681_8 : data::du682_8;
  const int dic = f.user_dic_no;
  data::f_ndx_del1(f_path(f, index_8), {{id, 4}, {i_mid, 4}, {r2j, 1}, {dic, 2}}, 11);
  data::f_ndx_del1(f_path(f, jp_text ? data::du681_9 : data::du682_9),
                   {{dic, 2}, {i_mid, 4}, {r2j, 1}, {id, 4}}, 11);
  if (f_still_used(f, index_8, id, 11)) return;
  s_user_key_del(f, jp_text ? data::du681_1 : data::du682_1, jp_text ? data::du681_2 : data::du682_2, id);
  s_reset(f, jp_text ? data::du681_1 : data::du682_1);
}

void s_word_ref_del(TfMain& f, int id, int i_mid, int r2j, int n_ser) {
  if (id < f.st.user_entry_base) return;
  const int dic = f.user_dic_no;
  data::f_ndx_del1(f_path(f, data::du8_8), {{id, 4}, {i_mid, 4}, {r2j, 1}, {n_ser, 1}, {dic, 2}}, 12);
  data::f_ndx_del1(f_path(f, data::du8_9), {{dic, 2}, {i_mid, 4}, {r2j, 1}, {n_ser, 1}, {id, 4}}, 12);
  if (f_still_used(f, data::du8_8, id, 12)) return;
  s_user_key_del(f, data::du8_1, data::du8_2, id);
}

void s_word_del(TfMain& f, int interactive) {
  const int row = f.lb_user_word->currentRow();
  if (f.lb_user_word->count() == 0 || row < 0 || row >= f.lb_user_word_ndx->count()) return;
  // Deletion follows the references the tables hold: a damaged table would leave some behind.
  if (!f_word_list_changeable(f) || !f_user_files_sound_once(f)) return;
  const QString key = f.lb_user_word_ndx->item(row)->text();
  const int i_mid = key.left(9).toInt();
  const int r2j = key.mid(9, 3).toInt();
  if (interactive != 0) {
    const QString line = f.lb_user_word->item(row)->text();
    if (data::f_lang_msg(
            f.st, 1, QStringLiteral("Do you delete Translation Word Pair (") + line + QStringLiteral(")?"),
            QStringLiteral("User Dictionary Word Pair Deletion"),
            QStringLiteral("ユーザ辞書翻訳ペア(") + line + QStringLiteral(")を削除しますか?"),
            QStringLiteral("ユーザ辞書翻訳ペアの削除")) != 6)
      return;
  }
  UserFileOperation op(f);
  if (!op.ok()) return;
  delete f.lb_user_word->takeItem(row);
  delete f.lb_user_word_ndx->takeItem(row);
  f.lb_user_word->set_item_index(std::min(row, f.lb_user_word->count() - 1));
  s_word_list_save(f);

  int i_mid_jp = 0;
  s_translation_refs_del(f, i_mid, r2j, i_mid_jp);
  f_ndx_del3(f, i_mid, r2j);
  f_ndx_del3(f, i_mid, 0);
  s_reset(f, data::du04_1);
  if (i_mid >= f.st.user_phrase_base) {
    s_phrase_refs_del(f, i_mid, r2j);
  } else {
    s_standard_phrase_refs_del(f, i_mid, r2j);
    if (i_mid >= f.st.user_entry_base) s_headword_refs_del(f, i_mid, r2j);
  }
  s_reset(f, data::du8_1);
  if (i_mid_jp >= f.st.user_entry_base) s_jp_word_refs_del(f, i_mid_jp, i_mid, r2j);
  s_dic_touch(f, 1);
  op.f_complete();
}

void b_word_delClick(TfMain& f) {
  s_ndx_ins_allow(f, 1);
  s_word_del(f, 1);
  s_ndx_ins_allow(f, 0);
}
