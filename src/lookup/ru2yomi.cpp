/*
 * Transcribes Russian text into katakana in one left-to-right pass with a one-character lag. At
 * each position the previous character is the pending consonant or syllable start, and the current
 * character decides how it is written. Transcriber keeps the output, the 1-based position and the
 * current, previous and one-before-previous characters. Its consonant rules can look ahead and
 * consume characters through s_skip, which moves the position and refreshes the current and
 * previous characters before the loop shifts them. The syllable, long-vowel and final-consonant
 * builders are free functions over the tables of ru2yomi_table.h and a Ru2YomiStress. s_ru2yomi
 * first splits each stress argument into a stress position and a ё position.
 */
#include "lookup/ru2yomi.h"

#include "lookup/ru2yomi_table.h"

namespace {

// A character in kBreak closes the pending consonant with its final form, and is itself written
// only when it is a blank.
const QString kBreak = QStringLiteral(" -.,!?ъ");
// After one of these, or after a blank, hyphen, ъ or no character, the current character goes to
// s_syllable_start instead of the previous character's consonant rules.
const QString kSyllableStart = QStringLiteral("аийьуэояыюе");
const QString kVoiceless = QStringLiteral("пткфсшхцчщ");
const QString kVoiced = QStringLiteral("бдгзж");
// A word opening with one of these keeps a lone в or the з of из before it voiced.
const QString kVoicing = QStringLiteral("абвгдежзийлмноруэюя");
const QString kWordEnd = QStringLiteral(" ,.!?:;");
// Only a previous character in kConsonants runs the consonant rules; a previous character in none
// of the sets writes nothing at that step.
const QString kConsonants = QStringLiteral("бвгджзклмнпрстфхцчшщ");

// A one-character text is in the set; the empty text is in none.
bool f_in(const QString& set, const QString& c) { return c.size() == 1 && set.contains(c); }

bool f_blank_or_none(const QString& c) { return c.isEmpty() || c == QStringLiteral(" "); }

const Ru2YomiRow* f_row(char16_t consonant) {
  for (const Ru2YomiRow& row : f_ru2yomi_rows())
    if (row.consonant == consonant) return &row;
  return nullptr;
}

// Characters at or below the blank, as the trimming of typed text takes them.
QString f_trim_controls(const QString& text) {
  // Only code units up to 0x20 are stripped, so a non-breaking space survives the trim.
  int first = 0;
  int last = text.size();
  while (first < last && text[first].unicode() <= 0x20) ++first;
  while (last > first && text[last - 1].unicode() <= 0x20) --last;
  return text.mid(first, last - first);
}

// One transcription: the text, the reading position and the three characters of the pass.
class Transcriber {
 public:
  Transcriber(const QString& text, const Ru2YomiStress& stress) : text_(text), stress_(stress) {}

  QString s_run() {
    const int length = text_.size();
    // pos_ is 1-based and is the number passed to the stress checks, so stress positions count
    // from 1 in the trimmed text.
    for (pos_ = 1; pos_ <= length; ++pos_) {
      cur_ = f_at(pos_);
      if (f_in(kBreak, cur_)) {
        s_break();
      } else if (f_blank_or_none(prev_) || prev_ == QStringLiteral("-") || prev_ == QStringLiteral("ъ") ||
                 f_in(kSyllableStart, prev_)) {
        s_syllable_start();
      } else if (f_in(kConsonants, prev_)) {
        // The consonant is written only once its follower is known. For "бт", at т the pending б
        // meets a voiceless letter and becomes プ; when no rule matches, s_syl joins the consonant
        // with the current character.
        if (!s_consonant_rule(prev_[0].unicode())) out_ += s_syl(prev_[0].unicode());
      }
      // The last character has no later step to close it, so its devoiced final form is added
      // here. A character missing from the finals table adds nothing.
      if (pos_ == length) out_ += s_ru2yomi_final(cur_, true);
      // Shifting after a rule's s_skip makes the last consumed character the previous one, so the
      // character after "ый" sees й and starts a syllable.
      prev2_ = prev_;
      prev_ = cur_;
    }
    return out_;
  }

 private:
  QString f_at(int position) const {
    return position >= 1 && position <= text_.size() ? QString(text_[position - 1]) : QString();
  }
  // The characters from the current position on are `s`.
  bool f_seq(const QString& s) const { return text_.mid(pos_ - 1, s.size()) == s; }
  // True at the last character or before a blank or punctuation in kWordEnd; a hyphen does not end
  // a word here.
  bool f_word_end(int position) const {
    return position == text_.size() || f_in(kWordEnd, f_at(position + 1));
  }
  bool f_stressed(int offset) const { return stress_.f_stressed(pos_ + offset); }
  bool f_yo(int offset) const { return stress_.f_yo(pos_ + offset); }

  // Reads k characters more: the current character is the last read, the previous the one before.
  void s_skip(int k) {
    // When k is one less than a matched sequence's length, the position lands on its last
    // character: "ься" matched at ь takes k 2 and lands on я. k 0 only refreshes the characters.
    pos_ += k;
    cur_ = f_at(pos_);
    prev_ = f_at(pos_ - 1);
  }
  bool s_take(const QString& katakana, int k) {
    out_ += katakana;
    s_skip(k);
    return true;
  }
  // Both consume the е after the vowel or soft sign at the current position, and the stress of
  // these two positions picks the ending.
  bool s_take_long(const QString& prefix) { return s_take(s_ru2yomi_long(pos_, stress_, prefix), 1); }
  bool s_take_long2(const QString& prefix) { return s_take(s_ru2yomi_long2(pos_, stress_, prefix), 1); }

  QString s_syl(char16_t row) const { return s_ru2yomi_syl(pos_, prev2_, prev_, cur_, stress_, row); }

  void s_break() {
    if (prev_ == QStringLiteral("щ")) {
      out_ += QStringLiteral("ッシ");
    } else if (f_blank_or_none(prev2_) && prev_ == QStringLiteral("в") && cur_ == QStringLiteral(" ") &&
               f_in(kVoicing, f_at(pos_ + 1))) {
      // A lone в before a blank and a word opening with a kVoicing letter is written voiced as ヴ
      // instead of with its devoiced final.
      out_ += QStringLiteral("ヴ");
    } else {
      // Before ъ the plain final is taken; before every other break the devoiced one.
      out_ += s_ru2yomi_final(prev_, cur_ != QStringLiteral("ъ"));
    }
    // Of the break characters only the blank is copied; punctuation, hyphen and ъ leave no mark.
    if (cur_ == QStringLiteral(" ")) out_ += QLatin1Char(' ');
  }

  void s_syllable_start() {
    // At the start of these stems я is written as イ alone, and the consonant after it then starts
    // its own syllable.
    if (f_seq(QStringLiteral("язык")) || f_seq(QStringLiteral("языч")) || f_seq(QStringLiteral("япон"))) {
      out_ += QStringLiteral("イ");
      return;
    }
    out_ += s_syl(0);
    // ズ is written, and ++pos_ passes over the з without refreshing cur_ and prev_. The next step
    // therefore meets the blank or hyphen with и as the previous character, and the з is never
    // devoiced.
    if ((f_seq(QStringLiteral("из ")) || f_seq(QStringLiteral("из-"))) && f_in(kVoicing, f_at(pos_ + 3))) {
      out_ += QStringLiteral("ズ");
      ++pos_;
    }
  }

  // The rules of the pending consonant; false when none applies.
  bool s_consonant_rule(char16_t consonant) {
    // Shared by several rules: the current и is followed by й and carries the stress.
    const bool i_stressed_ii = f_seq(QStringLiteral("ий")) && f_stressed(0);
    switch (consonant) {
      case u'б':
        if (i_stressed_ii) return s_take(QStringLiteral("ビー"), 1);
        if (f_seq(QStringLiteral("ый"))) return s_take(QStringLiteral("ブイ"), 1);
        if (f_seq(QStringLiteral("ые"))) return s_take_long(QStringLiteral("ブィ"));
        if (f_seq(QStringLiteral("ие"))) return s_take_long(QStringLiteral("ビ"));
        // With k 0 the voiceless letter stays unconsumed and is handled as the pending consonant
        // at the next step.
        if (f_in(kVoiceless, cur_)) return s_take(QStringLiteral("プ"), 0);
        if (cur_ == QStringLiteral("ь") && f_word_end(pos_)) return s_take(QStringLiteral("ピ"), 0);
        return false;
      case u'в':
        if (f_seq(QStringLiteral("ый"))) return s_take(QStringLiteral("ヴイ"), 1);
        if (f_seq(QStringLiteral("ые"))) return s_take_long(QStringLiteral("ヴィ"));
        if (f_seq(QStringLiteral("ие"))) return s_take_long(QStringLiteral("ヴィ"));
        if (f_seq(QStringLiteral("ье"))) return s_take_long2(QStringLiteral("ヴィ"));
        if (i_stressed_ii) return s_take(QStringLiteral("ヴィー"), 1);
        if (f_seq(QStringLiteral("ое"))) {
          if (f_stressed(0) && !f_yo(1)) return s_take(QStringLiteral("ヴォーイェ"), 1);
          if (f_stressed(1))
            return s_take(f_yo(1) ? QStringLiteral("ヴァヨー") : QStringLiteral("ヴァエー"), 1);
          return s_take(QStringLiteral("ヴァエ"), 1);
        }
        if (cur_ == QStringLiteral("ь") && f_word_end(pos_)) return s_take(QStringLiteral("フィ"), 0);
        if (f_in(kVoiceless, cur_)) return s_take(QStringLiteral("フ"), 0);
        return false;
      case u'г':
        if (f_seq(QStringLiteral("ие"))) return s_take_long(QStringLiteral("ギ"));
        if (i_stressed_ii) return s_take(QStringLiteral("ギー"), 1);
        if (f_in(kVoiceless, cur_)) return s_take(QStringLiteral("フ"), 0);
        return false;
      case u'д':
        if (f_seq(QStringLiteral("ый"))) return s_take(QStringLiteral("デュイ"), 1);
        if (f_seq(QStringLiteral("ые"))) return s_take_long(QStringLiteral("ディ"));
        if (f_seq(QStringLiteral("ие"))) return s_take_long(QStringLiteral("ヂ"));
        if (i_stressed_ii) return s_take(QStringLiteral("ヂー"), 1);
        if (f_seq(QStringLiteral("ст")) || f_seq(QStringLiteral("ск")))
          return s_take(QStringLiteral("ツ"), 1);
        if (cur_ == QStringLiteral("ь") && f_word_end(pos_)) return s_take(QStringLiteral("チ"), 0);
        if (f_in(kVoiceless, cur_)) return s_take(QStringLiteral("ト"), 0);
        return false;
      case u'ж':
        if (f_seq(QStringLiteral("ье"))) return s_take_long2(QStringLiteral("ジ"));
        if (f_seq(QStringLiteral("ие"))) return s_take_long(QStringLiteral("ジ"));
        if (f_seq(QStringLiteral("дь"))) return s_take(QStringLiteral("シチ"), 1);
        if (cur_ == QStringLiteral("ь") && f_word_end(pos_)) return s_take(QStringLiteral("シ"), 0);
        if (f_in(kVoiceless, cur_)) return s_take(QStringLiteral("シ"), 0);
        return false;
      case u'з':
        if (f_seq(QStringLiteral("ый"))) return s_take(QStringLiteral("ズイ"), 1);
        if (f_seq(QStringLiteral("ие"))) return s_take_long(QStringLiteral("ズィ"));
        if (f_seq(QStringLiteral("чи"))) return s_take(QStringLiteral("スシ"), 1);
        if (f_seq(QStringLiteral("дн"))) return s_take(QStringLiteral("ズ"), 1);
        if (f_seq(QStringLiteral("дк"))) return s_take(QStringLiteral("スト"), 1);
        // The character after the д is consumed with it: a blank there is not written.
        if (cur_ == QStringLiteral("д") && f_word_end(pos_)) return s_take(QStringLiteral("スト"), 1);
        if (f_in(kVoiceless, cur_)) return s_take(QStringLiteral("ス"), 0);
        return false;
      case u'к':
        if (f_seq(QStringLiteral("ие"))) return s_take_long(QStringLiteral("キ"));
        if (i_stressed_ii) return s_take(QStringLiteral("キー"), 1);
        if (f_in(kVoiced, cur_)) return s_take(QStringLiteral("グ"), 0);
        return false;
      case u'л':
        if (f_seq(QStringLiteral("ый"))) return s_take(QStringLiteral("ルイ"), 1);
        if (f_seq(QStringLiteral("ые"))) return s_take_long(QStringLiteral("ルィ"));
        if (f_seq(QStringLiteral("ие"))) return s_take_long(QStringLiteral("リ"));
        if (i_stressed_ii) return s_take(QStringLiteral("リー"), 1);
        if (f_seq(QStringLiteral("ье"))) return s_take_long2(QStringLiteral("リ"));
        return false;
      case u'м':
        if (f_seq(QStringLiteral("ый"))) return s_take(QStringLiteral("ムイ"), 1);
        if (f_seq(QStringLiteral("ые"))) return s_take_long(QStringLiteral("ムィ"));
        if (f_seq(QStringLiteral("ие"))) return s_take_long(QStringLiteral("ミ"));
        if (cur_ == QStringLiteral("м")) return s_take(QStringLiteral("ム"), 0);
        if (f_seq(QStringLiteral("ачто"))) {
          if (f_stressed(0)) return s_take(QStringLiteral("マーチタ"), 3);
          return s_take(f_stressed(3) ? QStringLiteral("マチトー") : QStringLiteral("マチタ"), 3);
        }
        return false;
      case u'н':
        if (f_seq(QStringLiteral("ый"))) return s_take(QStringLiteral("ヌイ"), 1);
        if (f_seq(QStringLiteral("ые"))) return s_take_long(QStringLiteral("ヌィ"));
        if (f_seq(QStringLiteral("ие"))) return s_take_long(QStringLiteral("ニ"));
        if (i_stressed_ii) return s_take(QStringLiteral("ニー"), 1);
        if (f_seq(QStringLiteral("ье"))) return s_take_long2(QStringLiteral("ニ"));
        if (f_seq(QStringLiteral("ое")))
          return s_take(f_stressed(0) && !f_yo(1) ? QStringLiteral("ノーイェ") : QStringLiteral("ナエ"), 1);
        return false;
      case u'п':
        if (i_stressed_ii) return s_take(QStringLiteral("ピー"), 1);
        if (f_seq(QStringLiteral("ый"))) return s_take(QStringLiteral("プイ"), 1);
        if (f_seq(QStringLiteral("очто"))) {
          if (f_stressed(0)) return s_take(QStringLiteral("ポーチタ"), 3);
          return s_take(f_stressed(3) ? QStringLiteral("パチトー") : QStringLiteral("パチタ"), 3);
        }
        return false;
      case u'р':
        if (f_seq(QStringLiteral("ый"))) return s_take(QStringLiteral("ルイ"), 1);
        if (f_seq(QStringLiteral("ые"))) return s_take_long(QStringLiteral("ルィ"));
        if (i_stressed_ii) return s_take(QStringLiteral("リー"), 1);
        if (f_seq(QStringLiteral("ие"))) return s_take_long(QStringLiteral("リ"));
        if (f_seq(QStringLiteral("ье"))) return s_take_long2(QStringLiteral("リ"));
        if (f_seq(QStringLiteral("дц"))) return s_take(QStringLiteral("ル"), 1);
        return false;
      case u'с':
        if (f_seq(QStringLiteral("ый"))) return s_take(QStringLiteral("スイ"), 1);
        if (i_stressed_ii) return s_take(QStringLiteral("スィー"), 1);
        if (f_seq(QStringLiteral("ие"))) return s_take_long(QStringLiteral("スィ"));
        if (f_seq(QStringLiteral("тс"))) return s_take(QStringLiteral("ス"), 0);
        if (prev2_ == QStringLiteral("у") && (f_seq(QStringLiteral("ст")) || f_seq(QStringLiteral("ск"))))
          return s_take(QStringLiteral("ス"), 1);
        if (f_seq(QStringLiteral("тн")) || f_seq(QStringLiteral("тл")))
          return s_take(QStringLiteral("ス"), 1);
        // The ч is relabelled ш instead of consumed, so the next step's pending consonant is ш:
        // "сча" writes ス and then the ш row's syllable with а.
        if (cur_ == QStringLiteral("ч")) {
          out_ += QStringLiteral("ス");
          cur_ = QStringLiteral("ш");
          return true;
        }
        if (f_in(kVoiced, cur_)) return s_take(QStringLiteral("ズ"), 0);
        return false;
      case u'т':
        if (f_seq(QStringLiteral("ый"))) return s_take(QStringLiteral("トゥイ"), 1);
        if (f_seq(QStringLiteral("ые"))) return s_take_long(QStringLiteral("ティ"));
        if (i_stressed_ii) return s_take(QStringLiteral("チー"), 1);
        if (f_seq(QStringLiteral("ие"))) return s_take_long(QStringLiteral("チ"));
        if (f_seq(QStringLiteral("ье"))) return s_take_long2(QStringLiteral("チ"));
        // Matched from the soft sign, k 2 consumes ь, с and я, so "ться" is written whole as ッツァ.
        if (f_seq(QStringLiteral("ься"))) return s_take(QStringLiteral("ッツァ"), 2);
        if (f_seq(QStringLiteral("ст")) || f_seq(QStringLiteral("ск")))
          return s_take(QStringLiteral("ツ"), 1);
        if (cur_ == QStringLiteral("д") || cur_ == QStringLiteral("ч"))
          return s_take(QStringLiteral("ッ"), 0);
        if (f_in(kVoiced, cur_)) return s_take(QStringLiteral("ド"), 0);
        return false;
      case u'ц':
        if (f_seq(QStringLiteral("ый"))) return s_take(QStringLiteral("ツイ"), 1);
        return false;
      case u'ч':
        if (f_seq(QStringLiteral("ие"))) return s_take_long(QStringLiteral("チ"));
        if (f_seq(QStringLiteral("то")))
          return s_take(f_stressed(1) ? QStringLiteral("シトー") : QStringLiteral("シタ"), 1);
        if (f_seq(QStringLiteral("увств")))
          return s_take(f_stressed(0) ? QStringLiteral("チュースト") : QStringLiteral("チュスト"), 4);
        return false;
      case u'ш':
        if (f_seq(QStringLiteral("ие"))) return s_take_long(QStringLiteral("シ"));
        return false;
      case u'щ':
        // A word-initial щ opens with シ and a word-inner one with ッ, before its syllable with the
        // current character.
        out_ += f_blank_or_none(prev2_) ? QStringLiteral("シ") : QStringLiteral("ッ");
        out_ += s_syl(u'щ');
        return true;
      default:
        return false;
    }
  }

  const QString text_;
  const Ru2YomiStress stress_;
  QString out_;
  // pos_ is set by s_run and moved by the rules. cur_, prev_ and prev2_ start empty, which counts
  // as a blank before the first character.
  int pos_ = 1;
  QString cur_, prev_, prev2_;
};

}  // namespace

QString s_ru2yomi(const QString& text, int stress1, int stress2) {
  Ru2YomiStress stress;
  // An argument above 100 marks ё: 105 gives stress at 5 and ё at 5, while 7 gives stress at 7 and
  // no ё (0).
  stress.stress1 = stress1 > 100 ? stress1 - 100 : stress1;
  stress.stress2 = stress2 > 100 ? stress2 - 100 : stress2;
  stress.yo1 = stress1 > 100 ? stress1 - 100 : 0;
  stress.yo2 = stress2 > 100 ? stress2 - 100 : 0;
  return Transcriber(f_trim_controls(text), stress).s_run();
}

// Builds a consonant's syllable from its table row and the current vowel, adding ー when the
// position is stressed. When the current character is no vowel of the row, the result is ヌ, the
// geminate mark or the previous character's plain final.
QString s_ru2yomi_syl(int position, const QString& before_previous, const QString& previous,
                      const QString& current, const Ru2YomiStress& stress, char16_t row) {
  const Ru2YomiRow* r = f_row(row);
  if (r && current.size() == 1) {
    const char16_t c = current[0].unicode();
    const QString mark = stress.f_stressed(position) ? QStringLiteral("ー") : QString();
    if (c == u'е') {
      // ё always takes the long mark, whether or not the position is stressed.
      if (stress.f_yo(position)) return QString::fromUtf16(r->e_yo) + QStringLiteral("ー");
      return QString::fromUtf16(r->e_plain) + mark;
    }
    // A stressed о takes o_stressed plus ー; an unstressed о takes o_unstressed with no mark.
    if (c == u'о')
      return stress.f_stressed(position) ? QString::fromUtf16(r->o_stressed) + mark
                                         : QString::fromUtf16(r->o_unstressed);
    // Other vowels are looked up among the nine kRu2YomiVowels; a null entry in the row falls
    // through to the cases below.
    for (int k = 0; k < 9; ++k)
      if (kRu2YomiVowels[k] == c && r->plain[k]) return QString::fromUtf16(r->plain[k]) + mark;
  }
  // A word-initial н before no row vowel becomes ヌ.
  if (f_blank_or_none(before_previous) && previous == QStringLiteral("н")) return QStringLiteral("ヌ");
  // A doubled consonant inside a word becomes ッ; н and в are left out and go on to their plain
  // final.
  if (current == previous && previous != QStringLiteral("н") && previous != QStringLiteral("в") &&
      !f_blank_or_none(before_previous))
    return QStringLiteral("ッ");
  return s_ru2yomi_final(previous, false);
}

QString s_ru2yomi_long(int position, const Ru2YomiStress& stress, const QString& prefix) {
  // Stress on the first vowel with no ё on the е gives prefix plus ーエ: "ие" after б, stressed on
  // и, gives ビーエ.
  if (stress.f_stressed(position) && !stress.f_yo(position + 1)) return prefix + QStringLiteral("ーエ");
  return s_ru2yomi_long2(position, stress, prefix);
}

QString s_ru2yomi_long2(int position, const Ru2YomiStress& stress, const QString& prefix) {
  // Otherwise the е decides: unstressed gives prefix plus エ, stressed ё gives ヨー, and stressed е
  // gives エー.
  if (!stress.f_stressed(position + 1)) return prefix + QStringLiteral("エ");
  if (stress.f_yo(position + 1)) return prefix + QStringLiteral("ヨー");
  return prefix + QStringLiteral("エー");
}

QString s_ru2yomi_final(const QString& consonant, bool devoiced) {
  // Anything but a single character, such as the empty previous character at the text's start, has
  // no final.
  if (consonant.size() != 1) return {};
  for (const Ru2YomiFinal& final_form : f_ru2yomi_finals())
    if (final_form.consonant == consonant[0].unicode())
      return QString::fromUtf16(devoiced ? final_form.devoiced : final_form.plain);
  return {};
}
