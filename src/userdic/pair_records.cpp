/*
 * Reads one user word pair by switching shared file slots of f.st to their user files around each
 * read and back again. A translation is tried in the user files first and then in the standard
 * ones. A Japanese word is read from the standard slot directly, or through a separately opened
 * user index and then the user word file.
 */
#include "userdic/pair_records.h"

#include "data/be_io.h"
#include "data/file_kinds.h"
#include "data/record_kinds.h"
#include "data/sorted_table.h"
#include "data/translation_record.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "userdic/user_records.h"

namespace {

// Reads the record of (i_mid, r2j) from the files the d03_0 / d03_1 slots hold now.
bool f_slot_translation(TfMain& f, int i_mid, int r2j, data::TranslationFields& out) {
  const int address =
      data::f_ndx_get(i_mid, r2j, f.st.slot[data::d03_1], 4, 1, 4, data::TTransNdxRec::width, 0);
  // The index on d03_1 gives an address into d03_0, and only a positive address is read.
  return address > 0 && data::f_translation_read(f.st, f.st.slot[data::d03_0], address, out);
}

}  // namespace

bool f_pair_translation(TfMain& f, int i_mid, int r2j, data::TranslationFields& out) {
  userdic::s_slot_user(f.st, data::d03_0);
  userdic::s_slot_user(f.st, data::d03_1);
  const bool found = f_slot_translation(f, i_mid, r2j, out);
  userdic::s_slot_standard(f.st, data::d03_0);
  userdic::s_slot_standard(f.st, data::d03_1);
  // The slots are standard again, so the fallback reads the standard files, and only after the
  // user lookup failed.
  return found || f_slot_translation(f, i_mid, r2j, out);
}

bool f_pair_jp_word(TfMain& f, int i_mid_jp, int& i_tan_h, int& i_tan_f) {
  if (i_mid_jp < f.st.user_entry_base) {
    platform::BinaryFile& words = f.st.slot[data::d61_0];
    i_tan_h = data::f_ndx_get(i_mid_jp, 0, words, 4, 0, 4, data::TJpWordRec::width, 0);
    if (i_tan_h < 0) return false;
    // i_tan_f is read on from where the lookup left the word file. The failure flag is cleared so
    // it does not carry into later reads of the shared slot.
    i_tan_f = data::f_be_read(4, words);
    const bool ok = !words.failed();
    words.clear_failure();
    return ok;
  }
  const QString path = f.st.user_file_path[data::du61_1];
  platform::BinaryFile index;
  if (!index.open(path, "rb")) {
    platform::dialogs().message(QStringLiteral("f_exp: File ") + path + QStringLiteral(" cannot be opened."));
    return false;
  }
  const int address = data::f_ndx_get(i_mid_jp, 0, index, 4, 0, 4, data::TIdAddrRec::width, 0);
  index.close();
  if (address <= 0) return false;
  userdic::s_slot_user(f.st, data::d61_0);
  platform::BinaryFile& words = f.st.slot[data::d61_0];
  // The two ids are consecutive fields from i_tan_h on. A failed seek or read gives false only
  // after the slot is restored.
  bool ok = words.seek(std::int64_t{address} + data::TJpWordRec::i_tan_h);
  i_tan_h = data::f_be_read(4, words);
  i_tan_f = data::f_be_read(4, words);
  ok = ok && !words.failed();
  words.clear_failure();
  userdic::s_slot_standard(f.st, data::d61_0);
  return ok;
}
