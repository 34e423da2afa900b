/*
 * Resolves a headword or phrase id to its Russian display text and leaves that headword's HTML and
 * RTF forms, stress values and description id in m.headword. i_mid2tan1 picks the source by id
 * range. Ids below m.user_phrase_base first try a single-word record, read from the standard slot,
 * the exchange file or the user twin. Standard ids without an i_gen, and every id from
 * m.user_phrase_base up, go to f_phrase_read, and f_assemble joins the phrase's words. A slot
 * switched to its user path by s_fp_chg is switched back on each way out, including failures.
 */
#include "data/headword_text.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "data/file_slots.h"
#include "data/lang_msg.h"
#include "data/record_kinds.h"
#include "data/ru_markup.h"
#include "data/sorted_table.h"
#include "data/text_code.h"

namespace data {
namespace {

// The number of words read is capped here even when the record's n_tan is larger.
constexpr int kMaxPhraseWords = 50;
// An i_tan of 1 through this value is a position in kPunctuationWords rather than a text id.
constexpr int kLastPunctuation = 9;
constexpr int kYoValue = 100;
constexpr int kMaxStress = 255;  // stress members are bytes

// One word of a phrase record. i_tan is 0 when the files do not hold the word. The stress values
// are as stored, not yet shifted by position.
struct PhraseWord {
  int i_tan = 0;
  int i_hyj = 0;
  int s_rik = 0;
  int s_rik2 = 0;
};

void s_index_fail(MainState& m, const QString& path) {
  const QString text = QStringLiteral("i_mid2tan1: File ") + path + QStringLiteral(" cannot be opened.");
  f_lang_msg(m, 0, text, QString(), text, QString());
}

// Address of `id` (and place `n`, when not 0) in a per-use user index, opened "rb" and closed
// again; -1 when absent; nullopt, reported, when the index cannot be opened.
std::optional<int> f_user_address(MainState& m, int user_file, int id, int n, int record_width) {
  const QString& path = m.user_file_path[user_file];
  BinaryFile index;
  if (!index.open(path, "rb")) {
    s_index_fail(m, path);
    return std::nullopt;
  }
  // The index is closed right after this one lookup, so each call opens it again.
  const int address = f_ndx_get(id, n, index, 4, n != 0 ? 1 : 0, 4, record_width, 0);
  index.close();
  return address;
}

// Positions `file` at `offset` and reads a field; -1 when absent, 0 when unreadable.
int f_read_at(BinaryFile& file, int address, int offset, int width) {
  // The 64-bit sum keeps a large address plus offset from overflowing int. A negative address
  // returns -1 before any seek.
  if (address < 0 || !file.seek(std::int64_t{address} + offset)) return -1;
  return f_be_read(width, file);
}

// Raises a word's stress value by its position in the phrase; 0 when the result would not fit
// a byte or a plain value would turn into a ё value.
int f_phrase_stress(int value, int position) {
  // For example, value 3 at position 7 gives 10. Value 98 at position 5 gives 103, which is 0
  // because a plain value may not pass 100. Value 150 at position 110 gives 260, which is 0
  // because it passes 255.
  const int shifted = value + position;
  if (shifted > kMaxStress || (value <= kYoValue && shifted > kYoValue)) return 0;
  return shifted;
}

QString f_single_word(MainState& m, BinaryFile& file, int i_gen, int kind) {
  const int mask = f_mid_rec(m, file);
  const QString text = f_text_read(m, i_gen, kind);
  // These are read only after f_mid_rec, so they are this record's stress values, not a previous
  // headword's.
  const int s1 = m.headword.s_rik, s2 = m.headword.s_rik2;
  if (kind != 38 && kind != kKindRuImport)
    m.headword.rtf = f_ru_rtf(text, s1, s2, 0, mask, kind == kKindRu ? kRtfColour : kRtfAcute);
  if (kind == kKindRu || kind == 38) m.headword.html = f_ru_html(text, s1, s2, 0, mask);
  return f_word_case(text, mask, s1, s2);
}

// Builds the plain text, HTML and RTF together. p is the position in the plain result where the
// next word would start, which turns each stored stress value into a phrase position. For example,
// a 4-letter first word with s_rik 2 gives 2. The next word starts at p = 5, so its s_rik 3 gives
// 8.
QString f_assemble(MainState& m, const std::vector<PhraseWord>& words, int hyphen, int kind) {
  const bool importing = kind == kKindRuImport;
  const bool html = kind == 38;
  const bool rtf = !html && !importing;
  const QString separator = hyphen == 1 ? QStringLiteral("-") : QStringLiteral(" ");
  const QString html_separator = hyphen == 1 ? QStringLiteral("-") : QStringLiteral("&nbsp;");
  const QByteArray rtf_separator = hyphen == 1 ? QByteArray("-") : QByteArray("\\'20");
  QString result;
  // Cleared first so that nothing from the previous headword mixes into the phrase's forms.
  m.headword.html.clear();
  m.headword.rtf.clear();
  m.headword.s_rik = m.headword.s_rik2 = 0;
  int p = 0;
  bool first = true;
  // Only the first two non-zero values that fit are kept, in order, in s_rik and then s_rik2.
  auto s_stress = [&](int value) {
    if (value == 0) return;
    const int shifted = f_phrase_stress(value, p);
    if (shifted == 0) return;
    if (m.headword.s_rik == 0)
      m.headword.s_rik = shifted;
    else if (m.headword.s_rik2 == 0)
      m.headword.s_rik2 = shifted;
  };
  for (const PhraseWord& w : words) {
    // i_tan of 0 is skipped by the continue below, and first stays true, so no separator comes
    // before the next real word.
    if (w.i_tan > kLastPunctuation) {
      const QString text = f_text_read(m, w.i_tan, importing ? kKindRuImport : kKindRu);
      if (!first) {
        result += separator;
        if (html) m.headword.html += html_separator;
        if (rtf) m.headword.rtf += rtf_separator;
      }
      if (html) m.headword.html += f_ru_html(text, w.s_rik, w.s_rik2, 0, w.i_hyj);
      if (rtf)
        m.headword.rtf +=
            f_ru_rtf(text, w.s_rik, w.s_rik2, 0, w.i_hyj, kind == kKindRu ? kRtfColour : kRtfAcute);
      result += f_word_case(text, w.i_hyj, w.s_rik, w.s_rik2);
      s_stress(w.s_rik);
      s_stress(w.s_rik2);
      // The + 1 counts the separator that will come before the next word.
      p += static_cast<int>(text.size()) + 1;
    } else if (w.i_tan >= 1) {
      const QChar token = QLatin1Char(kPunctuationWords[w.i_tan - 1]);
      // A dash also gets the separator in the text and a space in the HTML and RTF, and p counts
      // that extra character.
      if (token == u'-') {
        result += separator;
        if (html) m.headword.html += QStringLiteral("&nbsp;");
        if (rtf) m.headword.rtf += "\\'20";
        p += 1;
      }
      result += token;
      if (html) m.headword.html += token;
      if (rtf) m.headword.rtf += f_rtf_uchar(token.unicode());
      p += 1;
    } else {
      continue;  // a word the files do not hold
    }
    first = false;
  }
  return result;
}

// Resets every field to its default, leaving zeros and empty forms.
void s_clear(MainState& m) { m.headword = CurrentHeadword{}; }

// The phrase record's fields behind c_hin (hyphen, i_dsc, n_tan) and its words; false when the
// phrase is not there or its user index cannot be opened (reported).
bool f_phrase_read(MainState& m, int i_mid, int kind, int& hyphen, std::vector<PhraseWord>& words) {
  const bool user = i_mid >= m.user_phrase_base;
  const bool importing = user && kind == kKindRuImport;
  BinaryFile* file = &m.slot[d1b_0];
  bool found = false;
  if (!user) {
    // On success the file stands behind c_hin.
    found = f_ndx_get(i_mid, 0, *file, 4, 0, 1, TPhraseRec::width, 0) >= 0;
  } else if (importing) {
    file = &m.exchange_file;
    const int address = f_ndx_get(i_mid, 0, *file, 4, 0, 4, TIdAddrRec::width, m.exchange_index_1b);
    found = f_read_at(*file, address, TPhraseRec::c_hin, 1) >= 0;
  } else {
    s_fp_chg(m, m.user_file_path[du1b_0]);
    const auto address = f_user_address(m, du1b_1, i_mid, 0, TIdAddrRec::width);
    found = address && f_read_at(*file, *address, TPhraseRec::c_hin, 1) >= 0;
    // A failed index open is reported in f_user_address. Here the slot only needs to be switched
    // back.
    if (!address) {
      s_fp_chg(m, m.file_path[d1b_0]);
      return false;
    }
  }
  int n_tan = 0;
  if (found) {
    // A phrase has no part of speech, so c_hin is 0 whatever byte is stored.
    m.headword.c_hin = 0;
    hyphen = f_be_read(1, *file);
    file->skip(TPhraseRec::i_dsc - TPhraseRec::n_main);
    m.headword.i_dsc = f_be_read(4, *file);
    n_tan = f_be_read(1, *file);
    found = hyphen >= 0 && n_tan >= 0;
  }
  // Switched back before the words are read, because the words come from the d1c family.
  if (user && !importing) s_fp_chg(m, m.file_path[d1b_0]);
  if (!found) return false;

  BinaryFile* word_file = &m.slot[d1c_0];
  if (importing) word_file = &m.exchange_file;
  if (user && !importing) s_fp_chg(m, m.user_file_path[du1c_0]);
  BinaryFile user_index;
  if (user && !importing && !user_index.open(m.user_file_path[du1c_1], "rb")) {
    s_index_fail(m, m.user_file_path[du1c_1]);
    s_fp_chg(m, m.file_path[d1c_0]);
    return false;
  }
  // Place numbers start at 1.
  for (int n = 1; n <= std::min(n_tan, kMaxPhraseWords); ++n) {
    PhraseWord w;
    if (!user) {
      w.i_tan = f_ndx_get(i_mid, n, *word_file, 4, 1, 4, TPhraseWordRec::width, 0);
    } else {
      BinaryFile& index = importing ? m.exchange_file : user_index;
      const int base = importing ? m.exchange_index_1c : 0;
      const int address = f_ndx_get(i_mid, n, index, 4, 1, 4, TPhraseWordNdxRec::width, base);
      // Both branches leave the word file right behind i_tan. The relative skips below depend on
      // that.
      w.i_tan = f_read_at(*word_file, address, TPhraseWordRec::i_tan, 4);
    }
    if (w.i_tan < 0) {
      // An empty placeholder keeps the word's place, and f_assemble skips it.
      words.push_back(PhraseWord{});  // a word the files do not hold
      continue;
    }
    word_file->skip(TPhraseWordRec::i_hyj - TPhraseWordRec::i_mid);
    w.i_hyj = f_be_read(4, *word_file);
    word_file->skip(TPhraseWordRec::s_rik - TPhraseWordRec::s_hen);
    // A negative read becomes 0, which f_assemble treats as no stress.
    w.s_rik = std::max(0, f_be_read(1, *word_file));
    w.s_rik2 = std::max(0, f_be_read(1, *word_file));
    words.push_back(w);
  }
  if (user && !importing) {
    user_index.close();
    s_fp_chg(m, m.file_path[d1c_0]);
  }
  return true;
}

}  // namespace

int f_mid_rec(MainState& m, BinaryFile& file) {
  m.headword.c_hin = f_be_read(1, file);
  // Each skip is relative, so it assumes the previous read consumed exactly its width.
  file.skip(THeadwordRec::s_rik - THeadwordRec::s_pt);
  m.headword.s_rik = f_be_read(1, file);
  m.headword.s_rik2 = f_be_read(1, file);
  const int mask = f_be_read(4, file);
  file.skip(THeadwordRec::i_dsc - THeadwordRec::c_live);
  m.headword.i_dsc = f_be_read(4, file);
  return mask;
}

// User-ness is decided by m.user_entry_base, but only ids below m.user_phrase_base take the
// single-word path. A user id with no single-word record gives the empty text instead of trying
// the phrase files.
QString i_mid2tan1(MainState& m, int i_mid, int kind) {
  const bool user = i_mid >= m.user_entry_base;
  const bool importing = user && kind == kKindRuImport;
  if (i_mid < m.user_phrase_base) {
    BinaryFile* file = &m.slot[d1_0];
    int i_gen = -1;
    if (!user) {
      i_gen = f_ndx_get(i_mid, 0, *file, 4, 0, 4, THeadwordRec::width, 0);
    } else if (importing) {
      file = &m.exchange_file;
      const int address = f_ndx_get(i_mid, 0, *file, 4, 0, 4, TIdAddrRec::width, m.exchange_index_1);
      i_gen = f_read_at(*file, address, THeadwordRec::i_gen, 4);
    } else {
      s_fp_chg(m, m.user_file_path[du1_0]);
      const auto address = f_user_address(m, du1_1, i_mid, 0, TIdAddrRec::width);
      if (!address) {
        s_fp_chg(m, m.file_path[d1_0]);
        return QString();
      }
      i_gen = f_read_at(*file, *address, THeadwordRec::i_gen, 4);
    }
    QString result;
    // The text is read before the slot is switched back, because f_single_word reads from that
    // same file.
    if (i_gen >= 1) result = f_single_word(m, *file, i_gen, kind);
    if (user && !importing) s_fp_chg(m, m.file_path[d1_0]);
    if (i_gen >= 1) return result;
    if (user) {
      s_clear(m);
      return QString();
    }
  }
  int hyphen = 0;
  std::vector<PhraseWord> words;
  if (!f_phrase_read(m, i_mid, kind, hyphen, words)) {
    // Clearing here keeps a failed lookup from leaving the previous headword's fields behind.
    s_clear(m);
    return QString();
  }
  return f_assemble(m, words, hyphen, kind);
}

}  // namespace data
