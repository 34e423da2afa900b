/*
 * Cuts typed Russian text into RuToken records. f_split_text splits at blanks; a chunk that is a
 * stored word as a whole stays one token. Any other chunk goes through ChunkCutter, a state
 * machine that gathers letter, number and other runs and emits each punctuation mark alone.
 * s_hyphen_parts then appends the parts of unknown hyphenated tokens behind the text's tokens, and
 * f_token_label names those parts by position and letter.
 */
#include "lookup/text_tokens.h"

#include "data/key_modes.h"
#include "data/main_state.h"
#include "data/text_code.h"

namespace {

constexpr int kModeRuExact = 8;
constexpr int kModeCompound = 710;

const QString kLetters = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
const QString kJoiners = QStringLiteral("/:.,");
const QString kPunctuation = QStringLiteral(".,!?:;«»");
const QString kOrdinalEndings = QStringLiteral(
    "й я е ю м у х и ой ый го ое ье ые ьи ая ья ей ую ью му ом ем ми ым им ых их его ого ьей ему ому ими "
    "ыми");
const QString kLabelLetters = QStringLiteral(" 0123456789abcdefghijklmnopqrstuvwxyz");

bool f_letter(QChar c) { return kLetters.contains(c); }

// Blanks between words: besides the blank, the no-break space of pasted web text and the
// ideographic space a Japanese input method types.
bool f_word_blank(QChar c) { return c == u' ' || c == u'\u00A0' || c == u'\u3000'; }

qsizetype f_first_blank(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i)
    if (f_word_blank(text[i])) return i;
  return -1;
}

// The text without blanks, and the characters up to U+0020, at both ends.
QString f_trim_blanks(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && (text[first].unicode() <= 0x20 || f_word_blank(text[first]))) ++first;
  while (last > first && (text[last - 1].unicode() <= 0x20 || f_word_blank(text[last - 1]))) --last;
  return text.mid(first, last - first);
}
bool f_digit(QChar c) { return c >= u'0' && c <= u'9'; }

enum class Run { kNone, kLetters, kOther, kNumber };

// Cuts one chunk into runs, appending their tokens to `out`.
class ChunkCutter {
 public:
  // chunk_delim is what follows the whole chunk; only the token that ends the chunk takes it,
  // while inner tokens get none or a hyphen.
  ChunkCutter(data::MainState& m, std::vector<RuToken>& out, char16_t chunk_delim)
      : m_(m), out_(out), chunk_delim_(chunk_delim) {}

  void s_cut(const QString& chunk) {
    const int n = chunk.size();
    for (int i = 0; i < n; ++i) {
      const QChar c = chunk[i];
      const bool last = i == n - 1;
      const QChar next = last ? QChar() : chunk[i + 1];
      if (c == u'-') {
        s_hyphen(i, next);
      } else if (f_digit(c) || (c == u'+' && i == 0)) {
        s_digit(c, last);
      } else if (f_letter(c)) {
        s_letter(c, last);
      } else {
        s_other(c, last, next);
      }
    }
  }

 private:
  void s_close(char16_t delim) {
    if (state_ == Run::kNone) return;
    RuToken t;
    t.vtanj = run_;
    t.vs_delim = delim;
    if (state_ == Run::kLetters) {
      t.vpi_tan = data::f_key_find(m_, run_, kModeRuExact, 0, 0);
      t.vtan = data::f_ru_key(m_, run_);
    } else {
      // Number and other runs keep their text in both fields and get a negative id instead of a
      // lookup.
      t.vpi_tan = state_ == Run::kNumber ? kTokenNumber : kTokenOther;
      t.vtan = run_;
    }
    out_.push_back(t);
    last_closed_ = state_;
    run_.clear();
    state_ = Run::kNone;
  }
  void s_join(Run kind, QChar c) {
    state_ = kind;
    run_ += c;
  }
  // The number token closed last, when the previous token is it.
  RuToken* f_last_number() {
    // A punctuation token is pushed without s_close, so last_closed_ alone can name a number that
    // no longer stands last; the check on the last token covers that case.
    if (last_closed_ != Run::kNumber || out_.empty() || out_.back().vpi_tan != kTokenNumber) return nullptr;
    return &out_.back();
  }

  // A hyphen at position 0 before a digit starts a negative number, and a hyphen between letters
  // stays in the word. Otherwise the hyphen closes the run with a hyphen delimiter and is itself
  // dropped.
  void s_hyphen(int i, QChar next) {
    if (i == 0 && !next.isNull() && f_digit(next)) {
      s_join(Run::kNumber, u'-');
    } else if (state_ == Run::kLetters && !next.isNull() && f_letter(next)) {
      run_ += u'-';
    } else {
      s_close(kDelimHyphen);
    }
  }

  void s_digit(QChar c, bool last) {
    if (state_ == Run::kLetters || state_ == Run::kOther) s_close(kDelimNone);
    s_join(Run::kNumber, c);
    // Merging happens only at the chunk's end. For 10-20, the run 10 was closed with a hyphen
    // delimiter, and at the final 0 the run 20 joins it: vtanj and vtan become 10-20, with the
    // chunk's delimiter.
    if (!last) return;
    RuToken* number = f_last_number();
    if (number && number->vs_delim == kDelimHyphen) {
      number->vtanj += u'-' + run_;
      number->vtan += u'-' + run_;
      number->vs_delim = chunk_delim_;
      run_.clear();
      state_ = Run::kNone;
    } else {
      s_close(chunk_delim_);
    }
  }

  void s_letter(QChar c, bool last) {
    if (state_ == Run::kOther || state_ == Run::kNumber) s_close(kDelimNone);
    s_join(Run::kLetters, c);
    if (!last) return;
    RuToken* number = f_last_number();
    if (number && (number->vs_delim == kDelimHyphen || number->vs_delim == kDelimNone) &&
        (kOrdinalEndings.contains(run_) || data::f_key_find(m_, run_, kModeCompound, 0, 0) > 0)) {
      const QString joint = number->vs_delim == kDelimHyphen ? QStringLiteral("-") : QString();
      number->vtanj += joint + run_;
      number->vtan += joint + data::f_ru_key(m_, run_);
      number->vs_delim = chunk_delim_;
      run_.clear();
      state_ = Run::kNone;
    } else {
      s_close(chunk_delim_);
    }
  }

  void s_other(QChar c, bool last, QChar next) {
    if (state_ == Run::kLetters) s_close(kDelimNone);
    if (state_ == Run::kNumber) {
      // A joiner with a digit after it stays in the number; 3. at the chunk's end closes the
      // number, and the dot becomes a punctuation token.
      if (kJoiners.contains(c) && !next.isNull() && f_digit(next)) {
        run_ += c;
        return;
      }
      s_close(kDelimNone);
    }
    if (!kPunctuation.contains(c)) {
      s_join(Run::kOther, c);
      if (last) s_close(chunk_delim_);
      return;
    }
    if (state_ == Run::kOther) s_close(kDelimNone);
    RuToken t;
    t.vtanj = c;
    t.vtan = c;
    t.vpi_tan = kTokenPunctuation;
    t.vs_delim = last ? chunk_delim_ : kDelimNone;
    out_.push_back(t);
  }

  data::MainState& m_;
  std::vector<RuToken>& out_;
  const char16_t chunk_delim_;
  Run state_ = Run::kNone;
  Run last_closed_ = Run::kNone;
  QString run_;
};

RuToken f_word_token(data::MainState& m, const QString& typed, char16_t delim) {
  RuToken t;
  t.vtanj = typed;
  t.vtan = data::f_ru_key(m, typed);
  // The whole chunk is looked up by its lookup form, so a stored word that holds a hyphen or
  // digits is never cut.
  t.vpi_tan = data::f_key_find(m, t.vtan, kModeRuExact, 0, 0);
  t.vs_delim = delim;
  return t;
}

}  // namespace

std::vector<RuToken> f_split_text(data::MainState& m, const QString& text) {
  std::vector<RuToken> tokens;
  QString rest = text;
  for (int round = 0; round < text.size() && !rest.isEmpty(); ++round) {
    const qsizetype blank = f_first_blank(rest);
    QString chunk;
    char16_t delim = kDelimNone;
    if (blank < 0) {
      chunk = rest;
      rest.clear();
    } else {
      chunk = rest.left(blank);
      // A chunk followed by a blank, even a trailing one, ends with a blank delimiter; the last
      // chunk of a text without a trailing blank ends with none.
      delim = kDelimBlank;
      // Trimming rest after the blank makes a run of blanks count as one; a leading blank gives an
      // empty chunk, which is skipped.
      rest = f_trim_blanks(rest.mid(blank + 1));
    }
    if (chunk.isEmpty()) continue;
    RuToken whole = f_word_token(m, chunk, delim);
    if (whole.vpi_tan > 0) {
      tokens.push_back(whole);
      continue;
    }
    ChunkCutter(m, tokens, delim).s_cut(chunk);
  }
  return tokens;
}

std::vector<RuToken> f_split_hyphens(data::MainState& m, const QString& text) {
  std::vector<RuToken> tokens;
  // The typed text comes trimmed of blanks, but not of the wider ones.
  QString rest = f_trim_blanks(text);
  // An empty text runs no round and yields no tokens; кто-то gives кто (hyphen) and то (blank).
  for (int round = 0; round < text.size(); ++round) {
    const int hyphen = rest.indexOf(u'-');
    if (hyphen < 0) {
      tokens.push_back(f_word_token(m, rest, kDelimBlank));
      break;
    }
    tokens.push_back(f_word_token(m, rest.left(hyphen), kDelimHyphen));
    rest = rest.mid(hyphen + 1);
  }
  return tokens;
}

void s_hyphen_parts(data::MainState& m, std::vector<RuToken>& tokens, int text_count) {
  for (int k = 0; k < text_count; ++k) {
    // Each of the first text_count tokens gets its unknown flag here; number, punctuation and
    // other tokens have negative ids, so they are never unknown and never cut.
    tokens[k].unknown = tokens[k].vpi_tan == 0;
    if (!tokens[k].unknown || !tokens[k].vtanj.contains(u'-')) continue;
    // Copies are taken because push_back below can reallocate tokens and move tokens[k].
    const QString typed = tokens[k].vtanj;
    const QString key = tokens[k].vtan;
    const char16_t delim = tokens[k].vs_delim;
    const int first = static_cast<int>(tokens.size());
    int count = 0;
    int start = 0;
    for (int hyphen = typed.indexOf(u'-'); hyphen >= 0; hyphen = typed.indexOf(u'-', start)) {
      RuToken part;
      part.vtanj = typed.mid(start, hyphen - start);
      part.vtan = key.mid(start, hyphen - start);
      part.vpi_tan = data::f_key_find(m, part.vtan, kModeRuExact, 0, 0);
      part.vs_delim = kDelimHyphen;
      part.unknown = true;
      tokens.push_back(part);
      ++count;
      start = hyphen + 1;
    }
    RuToken last;
    last.vtanj = typed.mid(start);
    last.vtan = key.mid(start);
    last.vpi_tan = data::f_key_find(m, last.vtan, kModeRuExact, 0, 0);
    last.vs_delim = delim;
    last.unknown = true;
    tokens.push_back(last);
    // For example, token 2 пол-литра among 5 tokens gives the parts пол (hyphen) at index 5 and
    // литра (its own delimiter) at index 6, with first_part 5 and part_count 1.
    tokens[k].first_part = first;
    tokens[k].part_count = count;
  }
}

QString f_token_label(int index, int part_index) {
  QString label = QString::number(index + 1);
  // Part letters run out after "z"; later parts share its letter.
  if (part_index >= 0) label += kLabelLetters[std::min(part_index + 11, int(kLabelLetters.size()) - 1)];
  return label;
}
