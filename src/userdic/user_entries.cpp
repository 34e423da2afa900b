/*
 * Finds or creates the dictionary entry a registration attaches to, searching the standard files
 * first and then the user files. The user search switches shared slots of f.st to the user files
 * and switches them back afterwards. Text is cut into blank-separated tokens. One token is matched
 * as a headword by word text, part of speech, stresses and capital mask; several are matched as a
 * phrase, narrowed word by word and then by word count. Creating appends a record through a slot
 * and inserts it into a user id index and a by-word index, and a failed step gives 0. Japanese
 * words are matched by written form through its index, then by reading.
 */
#include "userdic/user_entries.h"

#include <QComboBox>
#include <vector>

#include "data/be_io.h"
#include "data/file_slots.h"
#include "data/key_modes.h"
#include "data/lang_msg.h"
#include "data/part_of_speech.h"
#include "data/record_kinds.h"
#include "data/sorted_table.h"
#include "data/text_code.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "userdic/user_records.h"

using data::Slot;
using platform::BinaryFile;
using userdic::RecordBytes;

namespace {

struct Token {
  QString text;
  // Used to turn whole-text stress positions into positions inside the token.
  int start = 0;  // characters of the text before the token
};

// Blank-separated pieces; a trailing , ! ? : ; becomes a token of its own. Empty pieces (two
// blanks in a row) are no tokens.
std::vector<Token> f_tokens(const QString& text) {
  // Example: "ab  cd," splits into "ab", "" and "cd,", giving tokens {ab, 0}, {cd, 4} and {",",
  // 6}.
  std::vector<Token> tokens;
  int start = 0;
  for (const QString& piece : text.split(QLatin1Char(' '))) {
    if (!piece.isEmpty()) {
      const QChar last = piece.back();
      // A lone mark stays one token, and only the last character is split off: "a?!" gives "a?"
      // and "!".
      if (piece.size() > 1 && QStringLiteral(",!?:;").contains(last)) {
        tokens.push_back({piece.chopped(1), start});
        tokens.push_back({QString(last), start + static_cast<int>(piece.size()) - 1});
      } else {
        tokens.push_back({piece, start});
      }
    }
    // Adds 1 for the blank that split consumed, also after empty pieces, so starts stay right
    // after double blanks.
    start += static_cast<int>(piece.size()) + 1;
  }
  return tokens;
}

// The punctuation ids of phrase word lists: position in ".!?4,:;8-" (4 and 8 are no marks).
int f_punctuation_id(const QString& token) {
  static const QString kMarks = QString::fromLatin1(data::kPunctuationWords);
  // The id is the index plus 1: a one-character token that is not in the list gives -1 + 1 = 0,
  // and "4" and "8" are excluded because they would otherwise get an id.
  if (token.size() != 1 || token == QStringLiteral("4") || token == QStringLiteral("8")) return 0;
  return static_cast<int>(kMarks.indexOf(token)) + 1;
}

void s_open_failed(const QString& function, const QString& path) {
  platform::dialogs().message(function + QStringLiteral(": File ") + path +
                              QStringLiteral(" cannot be opened."));
}

// The word-text id of a lookup key, appended to the user word texts when missing and `create`;
// 0 on failure or when missing.
int f_word_id(TfMain& f, const QString& key, bool create) {
  const int id = data::f_key_find(f.st, key, 8, 0, 0);
  // A negative lookup result is clamped to 0; the second call differs only in the fourth argument
  // and is made only when `create` is set.
  if (id > 0 || !create) return std::max(id, 0);
  return std::max(data::f_key_find(f.st, key, 8, 1, 0), 0);
}

// Reads `width` bytes at `offset` of `file`; -1 when the file ends short.
int f_field_at(BinaryFile& file, std::int64_t offset, int width) {
  if (!file.seek(offset)) return -1;
  const int value = data::f_be_read(width, file);
  // The failure flag is cleared so that later reads of the same shared slot file are not blocked.
  if (file.failed()) {
    file.clear_failure();
    return -1;
  }
  return value;
}

// The headword of this word text with the same part of speech, stresses and capitals, in the
// files the d1_0 / d1_2 slots hold now; 0 when none.
int f_headword_match(TfMain& f, int word_id, int c_hin, int s1, int s2, int mask) {
  BinaryFile& records = f.st.slot[data::d1_0];
  const int n = data::f_ndx_range(f.st, f.st.slot[data::d1_2], 0, word_id, 4, data::TGenNdxRec::width,
                                  data::TGenNdxRec::address, 0);
  // f_ndx_range leaves the matching addresses in the shared f.st.range_address; the loop reads a
  // copy and is bounded by both the count and the copy's size.
  const std::vector<int> addresses = f.st.range_address;
  for (int k = 0; k < n && k < static_cast<int>(addresses.size()); ++k) {
    const std::int64_t a = addresses[k];
    const int i_mid = f_field_at(records, a + data::THeadwordRec::i_mid, 4);
    if (i_mid <= 0) continue;
    if (f_field_at(records, a + data::THeadwordRec::c_hin, 1) == c_hin &&
        f_field_at(records, a + data::THeadwordRec::s_rik, 1) == s1 &&
        f_field_at(records, a + data::THeadwordRec::s_rik2, 1) == s2 &&
        f_field_at(records, a + data::THeadwordRec::i_hyj, 4) == mask)
      return i_mid;
  }
  return 0;
}

// Searches the standard files, then switches d1_0 and d1_2 to the user files, searches again and,
// if allowed, appends a user headword. Both slots are switched back before every return after the
// switch. f.entry_words becomes the single word id.
int f_headword(TfMain& f, const QString& token, int c_hin, int s1, int s2, int i_dsc, bool create) {
  const QString key = data::f_ru_key(f.st, token);
  const int mask = data::f_cap_mask(token);
  const int word_id = f_word_id(f, key, create);
  if (word_id <= 0) return 0;
  f.entry_words = {word_id};
  if (const int i_mid = f_headword_match(f, word_id, c_hin, s1, s2, mask)) return i_mid;

  userdic::s_slot_user(f.st, data::d1_0);
  userdic::s_slot_user(f.st, data::d1_2);
  int i_mid = f_headword_match(f, word_id, c_hin, s1, s2, mask);
  if (i_mid == 0 && create) {
    const QString index_path = f.st.user_file_path[data::du1_1];
    BinaryFile index;
    // A user index that cannot be opened is reported, and i_mid stays 0.
    if (!index.open(index_path, "rb+")) {
      s_open_failed(QStringLiteral("f_ud_i_mid"), index_path);
    } else if (const int id = userdic::f_next_id(index, f.st.user_entry_base + 1); id > 0) {
      RecordBytes r;
      // The put order and widths lay out the record that f_headword_match reads through the
      // THeadwordRec offsets (i_mid, c_hin, s_rik, s_rik2, i_hyj), so the two must agree.
      r.put(id, 4).put(word_id, 4).put(c_hin, 1).put(0, 2).put(0, 2).put(s1, 1).put(s2, 1).put(mask, 4);
      r.put(0, 1).put(0, 1).put(0, 4).put(0, 4).put(0, 4).put(0, 4).put(i_dsc, 4).put(0, 4).put(0, 4);
      const int address =
          userdic::f_record_append(f.st.slot[data::d1_0], r.bytes(), data::THeadwordRec::width);
      // The id is returned only when the append and both index inserts succeed; otherwise i_mid
      // stays 0.
      if (address > 0 && userdic::s_index_insert(f.st, index, id, 0, 0, address, data::TIdAddrRec::width) &&
          userdic::s_index_insert(f.st, f.st.slot[data::d1_2], word_id, id, 0, address,
                                  data::TGenNdxRec::width))
        i_mid = id;
    }
    index.close();
  }
  userdic::s_slot_standard(f.st, data::d1_0);
  userdic::s_slot_standard(f.st, data::d1_2);
  return i_mid;
}

// The stresses are positions inside the token's key, plus 100 for a stress above 100. For a mark,
// word_id holds its punctuation id.
struct PhraseToken {
  int word_id = 0;
  int s1 = 0;
  int s2 = 0;
  int mask = 0;
};

// Phrases with a word of this id at place n with these stresses (either order), in the files the
// d1c_0 / d1c_3 slots hold now.
std::vector<int> f_phrases_with(TfMain& f, const PhraseToken& t, int n) {
  BinaryFile& words = f.st.slot[data::d1c_0];
  const int count = data::f_ndx_range(f.st, f.st.slot[data::d1c_3], 0, t.word_id, 4,
                                      data::TPhraseNdxRec::width, data::TPhraseNdxRec::address, 0);
  const std::vector<int> addresses = f.st.range_address;
  std::vector<int> phrases;
  for (int k = 0; k < count && k < static_cast<int>(addresses.size()); ++k) {
    const std::int64_t a = addresses[k];
    // The word must sit at place n; an unreadable field gives -1 and does not match.
    if (f_field_at(words, a + data::TPhraseWordRec::n_ser, 1) != n) continue;
    const int r1 = f_field_at(words, a + data::TPhraseWordRec::s_rik, 1);
    const int r2 = f_field_at(words, a + data::TPhraseWordRec::s_rik2, 1);
    // The stresses are compared in either order, so a token with (3, 0) matches a stored (0, 3).
    if ((r1 == t.s1 && r2 == t.s2) || (r1 == t.s2 && r2 == t.s1))
      phrases.push_back(f_field_at(words, a + data::TPhraseWordRec::i_mid_m, 4));
  }
  return phrases;
}

// Both passes, standard first.
std::vector<int> f_phrases_with_both(TfMain& f, const PhraseToken& t, int n) {
  // Standard phrases come first, so the caller's front() prefers a standard phrase over a user
  // one.
  std::vector<int> found = f_phrases_with(f, t, n);
  userdic::s_slot_user(f.st, data::d1c_0);
  userdic::s_slot_user(f.st, data::d1c_3);
  const std::vector<int> user = f_phrases_with(f, t, n);
  userdic::s_slot_standard(f.st, data::d1c_0);
  userdic::s_slot_standard(f.st, data::d1c_3);
  found.insert(found.end(), user.begin(), user.end());
  return found;
}

constexpr int kLastPunctuation = 9;

// The word id at place n of a standard or user phrase; -1 when it cannot be read.
int f_phrase_word_at(TfMain& f, int i_mid_m, int n) {
  // Ids below user_entry_base are standard phrases; a user phrase's word record is found through
  // the user word index, then read from the user file.
  if (i_mid_m < f.st.user_entry_base)
    return data::f_ndx_get(i_mid_m, n, f.st.slot[data::d1c_0], 4, 1, 4, data::TPhraseWordRec::width, 0);
  BinaryFile index;
  if (!index.open(f.st.user_file_path[data::du1c_1], "rb")) return -1;
  const int address = data::f_ndx_get(i_mid_m, n, index, 4, 1, 4, data::TPhraseWordNdxRec::width, 0);
  if (address <= 0) return -1;
  userdic::s_slot_user(f.st, data::d1c_0);
  const int word = f_field_at(f.st.slot[data::d1c_0], std::int64_t{address} + data::TPhraseWordRec::i_tan, 4);
  userdic::s_slot_standard(f.st, data::d1c_0);
  return word;
}

// The word count of a standard or user phrase; -1 when it cannot be read.
int f_phrase_word_count(TfMain& f, int i_mid_m) {
  if (i_mid_m < f.st.user_entry_base) {
    BinaryFile& phrases = f.st.slot[data::d1b_0];
    const int n = data::f_ndx_find(phrases, data::NdxKey{{i_mid_m, 4}}, data::TPhraseRec::width);
    if (n <= 0) return -1;
    // Records start at byte 4: the 1-based record number 3 reads the record at 4 + 2 × width.
    return f_field_at(
        phrases, 4 + static_cast<std::int64_t>(n - 1) * data::TPhraseRec::width + data::TPhraseRec::n_tan, 1);
  }
  BinaryFile index;
  if (!index.open(f.st.user_file_path[data::du1b_1], "rb")) return -1;
  const int address = data::f_ndx_get(i_mid_m, 0, index, 4, 0, 4, data::TIdAddrRec::width, 0);
  index.close();
  if (address <= 0) return -1;
  userdic::s_slot_user(f.st, data::d1b_0);
  const int n_tan = f_field_at(f.st.slot[data::d1b_0], std::int64_t{address} + data::TPhraseRec::n_tan, 1);
  userdic::s_slot_standard(f.st, data::d1b_0);
  return n_tan;
}

// Opens both user indexes first; either failing returns 0 before any slot is switched. It then
// writes the phrase record and one word record per token, each indexed by (id, place) and by word
// id. The first failure stops the loop, and the id is returned only if all steps succeeded.
int f_phrase_create(TfMain& f, const std::vector<PhraseToken>& tokens, int i_dsc) {
  const QString index_path = f.st.user_file_path[data::du1b_1];
  const QString word_index_path = f.st.user_file_path[data::du1c_1];
  BinaryFile index;
  BinaryFile word_index;
  if (!index.open(index_path, "rb+")) {
    s_open_failed(QStringLiteral("f_ud_i_mid"), index_path);
    return 0;
  }
  if (!word_index.open(word_index_path, "rb+")) {
    s_open_failed(QStringLiteral("f_ud_i_mid"), word_index_path);
    return 0;
  }
  const int id = userdic::f_next_id(index, f.st.user_phrase_base + 1);
  if (id <= 0) return 0;
  const int n_tan = static_cast<int>(tokens.size());
  userdic::s_slot_user(f.st, data::d1b_0);
  userdic::s_slot_user(f.st, data::d1c_0);
  userdic::s_slot_user(f.st, data::d1c_3);
  bool ok = true;
  RecordBytes phrase;
  // n_tan takes one byte; the callers allow at most kMaxPhraseTokens tokens, and 40 fits.
  phrase.put(id, 4).put(0, 1).put(0, 1).put(0, 1).put(0, 4).put(i_dsc, 4).put(n_tan, 1).put(0, 4).put(0, 4);
  const int address =
      userdic::f_record_append(f.st.slot[data::d1b_0], phrase.bytes(), data::TPhraseRec::width);
  ok = address > 0 && userdic::s_index_insert(f.st, index, id, 0, 0, address, data::TIdAddrRec::width);
  for (int n = 1; ok && n <= n_tan; ++n) {
    const PhraseToken& t = tokens[n - 1];
    RecordBytes word;
    word.put(id, 4).put(n, 1).put(t.word_id, 4).put(0, 4).put(t.mask, 4).put(0, 2).put(t.s1, 1).put(t.s2, 1);
    const int word_address =
        userdic::f_record_append(f.st.slot[data::d1c_0], word.bytes(), data::TPhraseWordRec::width);
    ok = word_address > 0 &&
         userdic::s_index_insert(f.st, word_index, id, 0, n, word_address, data::TPhraseWordNdxRec::width) &&
         userdic::s_index_insert(f.st, f.st.slot[data::d1c_3], t.word_id, id, n, word_address,
                                 data::TPhraseNdxRec::width);
  }
  userdic::s_slot_standard(f.st, data::d1b_0);
  userdic::s_slot_standard(f.st, data::d1c_0);
  userdic::s_slot_standard(f.st, data::d1c_3);
  return ok ? id : 0;
}

int f_phrase(TfMain& f, const std::vector<Token>& tokens, int c_hin, int stress1, int stress2, int i_dsc,
             bool create) {
  // The stresses are positions in the whole text, counted from 1; a value above 100 carries the
  // flag, which is put back onto the token's stress below.
  const int p1 = stress1 > 100 ? stress1 - 100 : stress1;
  const int p2 = stress2 > 100 ? stress2 - 100 : stress2;
  std::vector<PhraseToken> words;
  for (const Token& token : tokens) {
    PhraseToken t;
    // A mark is no word text: phrases hold it as its punctuation id, as the standard phrases do.
    if (const int mark = f_punctuation_id(token.text); mark > 0) {
      t.word_id = mark;
      words.push_back(t);
      continue;
    }
    const QString key = data::f_ru_key(f.st, token.text);
    for (const auto& [position, value] : {std::pair{p1, stress1}, {p2, stress2}}) {
      const int d = position - token.start;
      // Example: in "ab cd", stress1 5 lies in "cd" (start 3), so d = 2; with stress1 105 the
      // token's s1 becomes 102.
      if (position == 0 || d < 1 || d > key.size()) continue;
      (t.s1 == 0 ? t.s1 : t.s2) = d + (value > 100 ? 100 : 0);
    }
    t.mask = data::f_cap_mask(token.text);
    t.word_id = f_word_id(f, key, create);
    // An unknown word, when `create` is false, or a failed append ends here with 0, and
    // f.entry_words stays as the caller cleared it.
    if (t.word_id <= 0) return 0;
    words.push_back(t);
  }

  // Candidates start as the phrases with the first word at place 1; each later word keeps only the
  // phrases that also hold it at its place.
  std::vector<int> candidates = f_phrases_with_both(f, words[0], 1);
  for (int n = 2; n <= static_cast<int>(words.size()) && !candidates.empty(); ++n) {
    const int mark = words[n - 1].word_id <= kLastPunctuation ? words[n - 1].word_id : 0;
    if (mark > 0) {
      // Marks are not in the by-text index: the candidate's own word n tells.
      std::erase_if(candidates, [&](int id) { return f_phrase_word_at(f, id, n) != mark; });
      continue;
    }
    const std::vector<int> with = f_phrases_with_both(f, words[n - 1], n);
    std::erase_if(candidates, [&](int id) { return std::find(with.begin(), with.end(), id) == with.end(); });
  }
  // Removes longer phrases that begin with the same words: stored "a b c" does not match the text
  // "a b".
  std::erase_if(candidates,
                [&](int id) { return f_phrase_word_count(f, id) != static_cast<int>(words.size()); });

  int answer = candidates.empty() ? 0 : candidates.front();
  if (answer == 0 && create) {
    // Only a message; the phrase record written below holds no part of speech.
    if (c_hin != 0)
      data::f_lang_msg(
          f.st, 0,
          QStringLiteral("In case of hyphen word, phrase, or sentence Part of speech shall not be "
                         "registered to user dictionary."),
          QString(), QStringLiteral("ハイフン単語および熟語、文の場合、品詞はユーザ辞書に登録されません。"),
          QString());
    answer = f_phrase_create(f, words, i_dsc);
  }
  // Set whether or not an entry was found: 3 words give {3, id1, id2, id3}, unlike the single
  // {word_id} of a headword.
  f.entry_words = {static_cast<int>(words.size())};
  for (const PhraseToken& t : words) f.entry_words.push_back(t.word_id);
  return answer;
}

}  // namespace

int f_ud_token_count(const QString& text) { return static_cast<int>(f_tokens(text).size()); }

int f_ud_i_mid(TfMain& f, const QString& text, int stress1, int stress2, int i_dsc_ru, bool create) {
  const int c_hin = data::f_hin_index(f.cb_hin->currentText());
  const std::vector<Token> tokens = f_tokens(text);
  // Cleared first so that every early return leaves an empty word list.
  f.entry_words.clear();
  if (tokens.empty()) return 0;
  // Marks count as tokens, so "a, b" is 3 of the 40.
  if (tokens.size() > static_cast<size_t>(kMaxPhraseTokens)) {
    data::f_lang_msg(f.st, 0, QStringLiteral("A phrase of more than 40 words cannot be registered."),
                     QString(), QStringLiteral("40語を超える熟語は登録できません。"), QString());
    return 0;
  }
  if (tokens.size() == 1) return f_headword(f, tokens[0].text, c_hin, stress1, stress2, i_dsc_ru, create);
  return f_phrase(f, tokens, c_hin, stress1, stress2, i_dsc_ru, create);
}

namespace {

// Japanese words with this written form and reading, in the files the d61_0 / d61_2 slots hold.
std::vector<int> f_jp_words_with(TfMain& f, int i_tan_h, int i_tan_f) {
  BinaryFile& words = f.st.slot[data::d61_0];
  const int n = data::f_ndx_range(f.st, f.st.slot[data::d61_2], 0, i_tan_h, 4, data::TIdAddrRec::width,
                                  data::TIdAddrRec::address, 0);
  const std::vector<int> addresses = f.st.range_address;
  std::vector<int> found;
  for (int k = 0; k < n && k < static_cast<int>(addresses.size()); ++k) {
    const int id = f_field_at(words, addresses[k], 4);
    // Reads the id at byte 0 and the reading at byte 8, the places where f_ud_i_mid_jp's put order
    // writes them.
    if (id > 0 && f_field_at(words, static_cast<std::int64_t>(addresses[k]) + 8, 4) == i_tan_f)
      found.push_back(id);
  }
  return found;
}

}  // namespace

int f_ud_i_mid_jp(TfMain& f, int i_tan_h, int i_tan_f, bool create) {
  std::vector<int> found = f_jp_words_with(f, i_tan_h, i_tan_f);
  // d61_0 and d61_2 are switched to the user files even when nothing is written, and both are
  // restored at the end of every path.
  userdic::s_slot_user(f.st, data::d61_0);
  userdic::s_slot_user(f.st, data::d61_2);
  const std::vector<int> user = f_jp_words_with(f, i_tan_h, i_tan_f);
  found.insert(found.end(), user.begin(), user.end());
  int answer = found.empty() ? 0 : found.front();
  if (answer == 0 && create) {
    const QString index_path = f.st.user_file_path[data::du61_1];
    BinaryFile index;
    if (!index.open(index_path, "rb+")) {
      s_open_failed(QStringLiteral("f_ud_i_mid_jp"), index_path);
    } else if (const int id = userdic::f_next_id(index, f.st.user_entry_base + 1); id > 0) {
      // Only creation switches d61_3, so that the reading index gets the address too; it is
      // restored before the id index is closed.
      userdic::s_slot_user(f.st, data::d61_3);
      RecordBytes r;
      r.put(id, 4)
          .put(i_tan_h, 4)
          .put(i_tan_f, 4)
          .put(0, 1)
          .put(0, 2)
          .put(0, 4)
          .put(0, 2)
          .put(0, 1)
          .put(0, 1);
      const int address =
          userdic::f_record_append(f.st.slot[data::d61_0], r.bytes(), data::TJpWordRec::width);
      if (address > 0 && userdic::s_index_insert(f.st, index, id, 0, 0, address, data::TIdAddrRec::width) &&
          userdic::s_index_insert(f.st, f.st.slot[data::d61_2], i_tan_h, 0, 0, address,
                                  data::TIdAddrRec::width) &&
          userdic::s_index_insert(f.st, f.st.slot[data::d61_3], i_tan_f, 0, 0, address,
                                  data::TIdAddrRec::width))
        answer = id;
      userdic::s_slot_standard(f.st, data::d61_3);
    }
    index.close();
  }
  userdic::s_slot_standard(f.st, data::d61_0);
  userdic::s_slot_standard(f.st, data::d61_2);
  return answer;
}
