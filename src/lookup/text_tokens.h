// The tokens of a typed Russian text: its words, numbers, punctuation marks and other runs of
// characters, as the Russian lookup, the phrase search and the sample page take them. The token
// list grows as needed: a text with any number of tokens is cut whole.
#pragma once

#include <QChar>
#include <QString>
#include <vector>

namespace data {
struct MainState;
}

// Word-text ids of tokens that are no word.
inline constexpr int kTokenNumber = -1;
inline constexpr int kTokenPunctuation = -2;
inline constexpr int kTokenOther = -3;

// What follows a token in the text, and what the sample page writes after it.
inline constexpr char16_t kDelimNone = 0;
inline constexpr char16_t kDelimBlank = u' ';
inline constexpr char16_t kDelimHyphen = u'-';

struct RuToken {
  QString vtanj;    // as typed
  QString vtan;     // lookup form: small letters, ё as е
  int vpi_tan = 0;  // word-text id; 0 unknown; kTokenNumber, kTokenPunctuation, kTokenOther
  char16_t vs_delim = kDelimNone;
  int first_part = 0;    // index of the first hyphen part (parts stand behind the text's tokens)
  int part_count = 0;    // hyphens cut; 0 when the token has no parts
  bool unknown = false;  // the text's word tables did not hold it (set with the hyphen parts)

  // Left by the phrase search: the headwords of the token's word form, ascending, each once.
  std::vector<int> headwords;
  // Left by the word forms of the sample page.
  int kind = 0;        // analysis kind (bits as the word analysis leaves them)
  QString base;        // base form of the affix kinds
  int anal_mid = 0;    // first candidate of the word analysis
  int form_count = 0;  // form entries of the token
  int first_form = 0;  // index of its first form entry
};

// The first split: chunks between blanks (several blanks count as one; a no-break space and an
// ideographic space are blanks too); a chunk that is no stored word is cut into runs of letters,
// numbers, punctuation marks and other characters. A number run takes a leading minus, inner joiners
// ("12:30", "3.14", "1/2"), a second number after a hyphen ("10-20") and an ordinal or compound ending
// ("5-го", "3-летний").
std::vector<RuToken> f_split_text(data::MainState& m, const QString& text);

// The hyphen split of a single word (blanks at its ends dropped): the pieces between hyphens,
// each looked up as a word; the last one is followed by a blank, the others by a hyphen.
std::vector<RuToken> f_split_hyphens(data::MainState& m, const QString& text);

// The hyphen parts: every unknown token (word-text id 0) of the first `text_count` tokens that
// holds hyphens is cut there; its parts are appended behind the tokens, in token order.
void s_hyphen_parts(data::MainState& m, std::vector<RuToken>& tokens, int text_count);

// The 1-based position of the token in the text, and a part's letter behind it ("3a", "3b").
QString f_token_label(int index, int part_index = -1);
