/*
 * Writes and looks up the current user dictionary's membership records for one pair. For each
 * group the pair reaches, s_dic_refs_write builds two keys: one led by the group's own id for the
 * _8 file, and one with the same fields led by the dictionary number for the _9 file. It passes
 * each list of keys to s_refs_insert, which opens that one file, inserts the keys and closes it.
 * s_dic_ref_add does the same for a single group, and f_dic_holds reads the du03_9 record back.
 * Keys are lists of (value, width) fields: the dictionary number is always 2 wide, i_mid 4 and r2j
 * 1.
 */
#include "userdic/dic_refs.h"

#include <vector>

#include "data/sorted_table.h"
#include "data/table_by_path.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"

using data::NdxKey;

namespace {

// Opens one membership file, inserts the keys that are missing, closes it.
void s_refs_insert(TfMain& f, data::UserFile file_kind, const std::vector<NdxKey>& keys) {
  // An empty list opens nothing and reports nothing, so groups the pair does not reach leave their
  // files untouched.
  if (keys.empty()) return;
  const QString path = f.st.user_file_path[file_kind];
  platform::BinaryFile file;
  // Each call opens and closes its own file, so an _8 file that cannot be opened does not stop its
  // _9 file from being written.
  if (!file.open(path, "rb+")) {
    platform::dialogs().message(QStringLiteral("s_word_reg: File ") + path +
                                QStringLiteral(" cannot be opened."));
    return;
  }
  for (const NdxKey& key : keys) data::f_ndx_find(file, key, 0);
  if (!file.close())
    platform::dialogs().message(QStringLiteral("s_word_reg: File ") + path +
                                QStringLiteral(" cannot be opened."));
}

}  // namespace

void s_dic_refs_write(TfMain& f, const PairRefs& p) {
  const int dic = f.user_dic_no;
  const int user = f.st.user_entry_base;
  const int i_mid = p.i_mid;
  const int r2j = p.s_r2j;
  // The du03 pair is written for every pair, whatever its ids; f_dic_holds reads this _9 record
  // back.
  s_refs_insert(f, data::du03_8, {{{i_mid, 4}, {r2j, 1}, {dic, 2}}});
  s_refs_insert(f, data::du03_9, {{{dic, 2}, {i_mid, 4}, {r2j, 1}}});

  std::vector<NdxKey> dsc8, dsc9;
  // The Russian description is filed with 0 in the r2j field and the other with the pair's r2j, so
  // both can sit under the same i_mid and dictionary.
  if (p.i_dsc_ru != 0) {
    dsc8.push_back({{p.i_dsc_ru, 4}, {i_mid, 4}, {0, 1}, {dic, 2}});
    dsc9.push_back({{dic, 2}, {i_mid, 4}, {0, 1}, {p.i_dsc_ru, 4}});
  }
  if (p.i_dsc != 0) {
    dsc8.push_back({{p.i_dsc, 4}, {i_mid, 4}, {r2j, 1}, {dic, 2}});
    dsc9.push_back({{dic, 2}, {i_mid, 4}, {r2j, 1}, {p.i_dsc, 4}});
  }
  s_refs_insert(f, data::du04_8, dsc8);
  s_refs_insert(f, data::du04_9, dsc9);

  const std::vector<int>& words = f.entry_words;
  std::vector<NdxKey> word8, word9;
  // Phrases, whose i_mid is at or above the phrase base, get their du1b records here, before
  // either branch below runs.
  if (i_mid >= f.st.user_phrase_base) {
    s_refs_insert(f, data::du1b_8, {{{i_mid, 4}, {r2j, 1}, {dic, 2}}});
    s_refs_insert(f, data::du1b_9, {{{dic, 2}, {i_mid, 4}, {r2j, 1}}});
  }
  // entry_words is a series when its first element counts the rest. For example, {3, 101, 102,
  // 103} has size 4 = 3 + 1, so words 101 to 103 take positions 1 to 3. Anything else, such as
  // {500}, is treated as one word at position 0.
  if (!words.empty() && words.size() > 1 && static_cast<int>(words.size()) == words[0] + 1) {
    const int count = words[0];
    std::vector<NdxKey> ser8, ser9;
    for (int n = 1; n <= count; ++n) {
      ser8.push_back({{i_mid, 4}, {r2j, 1}, {n, 1}, {dic, 2}});
      ser9.push_back({{dic, 2}, {i_mid, 4}, {r2j, 1}, {n, 1}});
      // Every position gets its du1c record, but only word ids at or above the user entry base get
      // a du8 record.
      if (words[n] >= user) {
        word8.push_back({{words[n], 4}, {i_mid, 4}, {r2j, 1}, {n, 1}, {dic, 2}});
        word9.push_back({{dic, 2}, {i_mid, 4}, {r2j, 1}, {n, 1}, {words[n], 4}});
      }
    }
    s_refs_insert(f, data::du1c_8, ser8);
    s_refs_insert(f, data::du1c_9, ser9);
  } else {
    // du1 takes only user headwords below the phrase base.
    if (i_mid >= user && i_mid < f.st.user_phrase_base) {
      s_refs_insert(f, data::du1_8, {{{i_mid, 4}, {r2j, 1}, {dic, 2}}});
      s_refs_insert(f, data::du1_9, {{{dic, 2}, {i_mid, 4}, {r2j, 1}}});
    }
    if (!words.empty() && words[0] >= user) {
      word8.push_back({{words[0], 4}, {i_mid, 4}, {r2j, 1}, {0, 1}, {dic, 2}});
      word9.push_back({{dic, 2}, {i_mid, 4}, {r2j, 1}, {0, 1}, {words[0], 4}});
    }
  }
  s_refs_insert(f, data::du8_8, word8);
  s_refs_insert(f, data::du8_9, word9);

  // Each id that reaches the user entry base gets one record in its group's _8 file and one in its
  // _9 file.
  const std::pair<int, std::pair<data::UserFile, data::UserFile>> groups[] = {
      {p.i_mid_jp, {data::du61_8, data::du61_9}},
      {p.i_tan_h, {data::du681_8, data::du681_9}},
      {p.i_tan_f, {data::du682_8, data::du682_9}}};
  for (const auto& [id, files] : groups) {
    if (id < user) continue;
    s_refs_insert(f, files.first, {{{id, 4}, {i_mid, 4}, {r2j, 1}, {dic, 2}}});
    s_refs_insert(f, files.second, {{{dic, 2}, {i_mid, 4}, {r2j, 1}, {id, 4}}});
  }
}

void s_dic_ref_add(TfMain& f, int index_8, int index_9, int id, int i_mid, int r2j) {
  const int dic = f.user_dic_no;
  // The int indexes are cast straight to data::UserFile, so callers must pass values that name a
  // file kind.
  s_refs_insert(f, static_cast<data::UserFile>(index_8), {{{id, 4}, {i_mid, 4}, {r2j, 1}, {dic, 2}}});
  s_refs_insert(f, static_cast<data::UserFile>(index_9), {{{dic, 2}, {i_mid, 4}, {r2j, 1}, {id, 4}}});
}

bool f_dic_holds(TfMain& f, int i_mid, int r2j) {
  // The 7 equals the summed widths of the key's fields (2 + 4 + 1). A positive result counts as
  // held.
  return data::f_ndx_ins_f(f.st.user_file_path[data::du03_9],
                           NdxKey{{f.user_dic_no, 2}, {i_mid, 4}, {r2j, 1}}, 7) > 0;
}
