#include "data/key_modes.h"

#include <algorithm>
#include <array>

#include "data/alphabet_table.h"
#include "data/key_search.h"
#include "data/text_code.h"
#include "platform/core/dialogs.h"

namespace data {

namespace {

enum class Search { Exact, Prefix, Compound };

struct ModeFiles {
  Search search;
  Slot heap;
  int heap_member;  // member of the sub-table offset table, 0 for byte 0
  Slot id_index;
  Slot key_index;
  int index_member;
  int width;
  int side;
  bool twins;  // the family has user twins that join while the switch is on
};

ModeFiles mode_files(int key_mode) {
  switch (key_mode) {
    case 8:
      return {Search::Exact, d8_0, 0, d8_1, d8_2, 0, 1, 1, true};
    case 81:
      return {Search::Prefix, d8_0, 0, d8_1, d8_2, 0, 1, 1, true};
    case 83:
      return {Search::Prefix, d8_0, 0, d8_1, d7_2, 17, 1, 1, false};
    case 21:
      return {Search::Exact, d682_0, 0, d682_1, d682_2, 0, 1, 2, true};
    case 211:
      return {Search::Prefix, d682_0, 0, d682_1, d682_2, 0, 1, 2, true};
    case 22:
      return {Search::Exact, d681_0, 0, d681_1, d681_2, 0, 2, 2, true};
    case 221:
      return {Search::Prefix, d681_0, 0, d681_1, d681_2, 0, 2, 2, true};
    case 67:
      return {Search::Exact, d7_0, 6, d7_1, d7_2, 16, 1, 2, false};
    case 810:
      return {Search::Exact, d7_0, 2, d7_1, d7_2, 12, 1, 1, false};
    case 710:
      return {Search::Compound, d7_0, 3, d7_1, d7_1, 9, 1, 1, false};
    case 720:
      return {Search::Compound, d7_0, 4, d7_1, d7_1, 10, 1, 1, false};
    default:
      return {Search::Exact, d7_0, 0, d7_1, d7_2, 0, 1, 1, false};
  }
}

bool is_jp_side(int key_mode) { return key_mode == 21 || key_mode == 211 || key_mode == 67; }
bool is_two_byte(int key_mode) { return key_mode == 22 || key_mode == 221; }

int member(const MainState& m, int k) { return k == 0 ? 0 : m.sub_table[k - 1]; }

// The user twins of a family, opened for one search. They are opened beside the slots rather
// than into them: the slots keep their standard files (and their memory maps), which reopening
// would cost more than the search itself. A twin that does not open is reported as a slot
// switch would report it, and the search of the twins finds nothing.
class UserTwins {
 public:
  UserTwins(const MainState& m, std::initializer_list<Slot> which) {
    for (Slot s : which) {
      const QString& path = m.user_file_path[kSlotTwin[s]];
      BinaryFile& file = files_[count_++];
      if (!file.open(path, "rb+")) {
        platform::dialogs().message(QStringLiteral("s_fp_chg: File ") + path +
                                    QStringLiteral(" cannot be opened."));
        ok_ = false;
      }
    }
  }
  bool ok() const { return ok_; }
  BinaryFile& operator[](int i) { return files_[i]; }

 private:
  std::array<BinaryFile, 3> files_;
  int count_ = 0;
  bool ok_ = true;
};

// What a search over a missing sub-table gives in `mode` (that of f_key_range): nothing found,
// an empty form list, an empty and hidden look-ahead list.
int f_key_absent(MainState& m, int mode) {
  if (mode == 2) m.scratch.assign(1, 0);
  if (mode == 1) {
    m.assist.items.clear();
    s_assist_show(m, 0);
  }
  return 0;
}

}  // namespace

bool f_key_bytes(const MainState& m, const QString& text, int key_mode, QByteArray& key, int& early) {
  key.clear();
  if (is_two_byte(key_mode)) {
    f_key_enc(m, text, key);
    return true;
  }
  if (is_jp_side(key_mode)) {
    const QString& alphabet = f_alphabet_jp();
    for (const QChar c : text) {
      qsizetype p = alphabet.indexOf(c);
      if (p < 0) {
        const QChar narrow = f_jp_narrow_of_wide(c);
        if (!narrow.isNull()) p = alphabet.indexOf(narrow);
      }
      if (p < 0) {
        early = -1;
        return false;
      }
      key.append(static_cast<char>(p + 1));
    }
    return true;
  }
  const QString& alphabet = f_alphabet_ru();
  for (const QChar c : text) {
    if (c == alphabet[0]) {
      early = 0;
      return false;
    }
    key.append(static_cast<char>(alphabet.indexOf(c) + 1));  // not in the alphabet: 0, matches nothing
  }
  return true;
}

int f_key_find(MainState& m, const QString& text, int key_mode, int operation, int look_ahead) {
  QByteArray key;
  int early = 0;
  if (!f_key_bytes(m, text, key_mode, key, early)) return early;
  if (key.isEmpty()) return 0;
  const ModeFiles f = mode_files(key_mode);
  const int heap_base = member(m, f.heap_member);
  const int index_base = member(m, f.index_member);
  const bool twins = f.twins && m.user_dic_switch != 0;
  // A sub-table offset of 0 means the files do not hold that sub-table: searching from byte 0
  // would read the family that stands there instead.
  if ((f.heap_member != 0 && heap_base <= 0) || (f.index_member != 0 && index_base <= 0))
    return f_key_absent(m, f.search == Search::Compound ? 2 : (look_ahead == 1 ? 1 : 0));

  if (f.search == Search::Exact) {
    // Standard files are read-only: the caller's operation applies to the user twins alone.
    int id = f_key_seek(m, m.slot[f.heap], heap_base, m.slot[f.id_index], m.slot[f.key_index], index_base,
                        key, f.width, 0);
    if (id == 0 && twins) {
      UserTwins user(m, {f.heap, f.id_index, f.key_index});
      if (user.ok()) id = f_key_seek(m, user[0], 0, user[1], user[2], 0, key, f.width, operation);
    }
    return id;
  }
  if (f.search == Search::Compound)
    return f_key_range(m, m.slot[f.heap], heap_base, m.slot[f.key_index], index_base, 14, key, f.side,
                       f.width, 0, 2);

  const int mode = look_ahead == 1 ? 1 : 0;
  const int standard = f_key_range(m, m.slot[f.heap], heap_base, m.slot[f.key_index], index_base, 8, key,
                                   f.side, f.width, 0, mode);
  if (!twins) return standard;
  UserTwins user_files(m, {f.heap, f.key_index});
  const int user = user_files.ok() ? f_key_range(m, user_files[0], 0, user_files[1], 0, 8, key, f.side,
                                                 f.width, standard, mode)
                                   : 0;
  // The look-ahead count is the length of the list, which the user pass already includes.
  return mode == 1 ? std::max(standard, user) : standard + user;
}

}  // namespace data
