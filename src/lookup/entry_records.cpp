/*
 * Reads headword and phrase records for the entry pages. Standard ids are found through a search
 * of the sorted record file. User ids first look up an address in a separate id and address index,
 * then read the user twin at that address. The user path is set in the data slot before reading,
 * and the standard path is set back on every exit. f_read_fields reads the remaining fields in
 * sequence, and one short read zeroes all of them.
 */
#include "lookup/entry_records.h"

#include "data/file_slots.h"
#include "data/headword_text.h"
#include "data/lang_msg.h"
#include "data/record_kinds.h"
#include "data/sorted_table.h"
#include "mainwin/tf_main.h"

using namespace data;

namespace {

void s_cannot_open(TfMain& f, const QString& prefix, const QString& path) {
  const QString text = prefix + QStringLiteral("File ") + path + QStringLiteral(" cannot be opened.");
  f_lang_msg(f.st, 0, text, QString(), text, QString());
}

// Reads the fields in order; any short read makes them all 0.
bool f_read_fields(BinaryFile& file, std::initializer_list<std::pair<int*, int>> fields) {
  file.clear_failure();
  for (auto [target, width] : fields) {
    // A null target skips its width, for fields the callers do not keep.
    if (target == nullptr) {
      file.skip(width);
    } else {
      *target = f_be_read(width, file);
    }
  }
  // Failure is checked once, after all the reads.
  if (!file.failed()) return true;
  for (auto [target, width] : fields)
    if (target != nullptr) *target = 0;
  file.clear_failure();
  return false;
}

}  // namespace

bool f_user_index_address(TfMain& f, int user_file, int id, int& address) {
  // A local file opened for this one search and closed before returning.
  BinaryFile index;
  if (!index.open(f.st.user_file_path[user_file], "rb")) return false;
  address = f_ndx_get(id, 0, index, 4, 0, 4, TIdAddrRec::width, 0);
  index.close();
  return true;
}

bool f_headword_read(TfMain& f, int id, HeadwordFields& h) {
  h = HeadwordFields{};
  MainState& m = f.st;
  BinaryFile& file = m.slot[d1_0];
  const bool user = id >= m.user_entry_base;
  // Only a positive i_gen marks a headword; -1 and 0 both leave the fields zeroed.
  int i_gen = -1;
  if (user) {
    s_fp_chg(m, m.user_file_path[du1_0]);
    int address = -1;
    if (!f_user_index_address(f, du1_1, id, address)) {
      s_cannot_open(f, QStringLiteral("i_mid2tan1: "), m.user_file_path[du1_1]);
      // The slot is set back to the standard path before the early return.
      s_fp_chg(m, m.file_path[d1_0]);
      return false;
    }
    // The user read seeks to i_gen, and the standard search reads i_gen; either way the fields
    // below are read in sequence after it.
    if (address >= 0 && file.seek(std::int64_t{address} + THeadwordRec::i_gen)) i_gen = f_be_read(4, file);
  } else {
    i_gen = f_ndx_get(id, 0, file, 4, 0, 4, THeadwordRec::width, 0);
  }
  if (i_gen > 0) {
    h.i_gen = i_gen;
    // 41 bytes in all. A short read zeroes them and sets i_gen to 0, so the caller treats the id
    // as no headword.
    if (!f_read_fields(file, {{&h.c_hin, 1},
                              {&h.s_pt, 2},
                              {&h.s_pt_h, 2},
                              {&h.s_rik, 1},
                              {&h.s_rik2, 1},
                              {&h.i_hyj, 4},
                              {&h.c_live, 1},
                              {&h.keimei_ptn, 1},
                              {&h.i_mid_impf, 4},
                              {&h.i_mid_pf, 4},
                              {&h.i_mid_gen, 4},
                              {&h.i_abbrev, 4},
                              {&h.i_dsc, 4},
                              {&h.i_voice, 4},
                              {&h.i_yomi, 4}}))
      h.i_gen = 0;
  }
  if (user) s_fp_chg(m, m.file_path[d1_0]);
  // True even when the id is absent; false only when the user index cannot be opened.
  return true;
}

bool f_phrase_read(TfMain& f, int id, PhraseFields& p) {
  p = PhraseFields{};
  MainState& m = f.st;
  BinaryFile& file = m.slot[d1b_0];
  bool found = false;
  if (id >= m.user_phrase_base) {
    s_fp_chg(m, m.user_file_path[du1b_0]);
    int address = -1;
    if (!f_user_index_address(f, du1b_1, id, address)) {
      s_cannot_open(f, QString(), m.user_file_path[du1b_1]);
      s_fp_chg(m, m.file_path[d1b_0]);
      return false;
    }
    found = address >= 0 && file.seek(std::int64_t{address} + TPhraseRec::c_hin);
    if (found) p.c_hin = f_be_read(1, file);
  } else {
    // The search returns the 1-byte c_hin; a negative value means the id was not found.
    p.c_hin = f_ndx_get(id, 0, file, 4, 0, 1, TPhraseRec::width, 0);
    found = p.c_hin >= 0;
  }
  if (found) {
    // 19 bytes after c_hin: 2 skipped, abbrev 4, dsc 4, 1 skipped, yomi 4, voice 4.
    found = f_read_fields(
        file, {{nullptr, 2}, {&p.i_abbrev, 4}, {&p.i_dsc, 4}, {nullptr, 1}, {&p.i_yomi, 4}, {&p.i_voice, 4}});
  }
  // Also clears a user record whose c_hin reads negative.
  if (!found || p.c_hin < 0) p = PhraseFields{};
  if (id >= m.user_phrase_base) s_fp_chg(m, m.file_path[d1b_0]);
  return true;
}

QString f_headword_html(MainState& m, int id) {
  // The returned text is not used; the kind-38 HTML is taken from m.headword.
  i_mid2tan1(m, id, 38);
  return m.headword.html;
}
