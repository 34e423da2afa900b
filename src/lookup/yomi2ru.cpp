/*
 * Turns a kana reading into Russian spellings one syllable at a time. The reading is first folded
 * to katakana. At each position the table row whose key starts there gives that syllable's letter
 * groups, and every partial spelling kept so far is extended by each group. Only the spellings
 * with which some stored word begins go on to the next syllable, so the partial list is replaced
 * at every step and its two limits bound the work. At the end, the spellings that are whole stored
 * words fill the look-ahead list, which is then shown or hidden.
 */
#include "lookup/yomi2ru.h"

#include <QStringList>

#include "data/key_modes.h"
#include "data/key_search.h"
#include "data/lang_msg.h"
#include "data/text_helpers.h"
#include "lookup/look_ahead.h"
#include "lookup/yomi_table.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

namespace {

constexpr int kMaxAlternatives = 40;
constexpr int kMaxCombined = 1000;
constexpr int kMaxCandidates = 200;
// Keys are tried from this length down, so a longer key wins over a shorter one that starts at the
// same place.
constexpr int kLongestKey = 3;

constexpr int kModeRuExact = 8;
constexpr int kModeRuPrefix = 81;

// Each character found in the hiragana list is swapped for the katakana at the same position;
// katakana and non-kana stay, so a mixed reading comes out all katakana.
QString f_to_katakana(const QString& reading) {
  const QString hiragana = QString::fromUtf16(kYomiHiragana);
  const QString katakana = QString::fromUtf16(kYomiKatakana);
  QString out = reading;
  for (QChar& c : out) {
    const qsizetype k = hiragana.indexOf(c);
    if (k >= 0) c = katakana[k];
  }
  return out;
}

// The row whose key stands at `p`, longest key first; nullptr when none does.
const YomiRow* f_syllable_at(const QString& text, qsizetype p) {
  // A length that would run past the end is skipped. Within one length, the first matching row in
  // table order wins.
  for (int length = kLongestKey; length >= 1; --length) {
    if (p + length > text.size()) continue;
    const QStringView syllable = QStringView(text).mid(p, length);
    for (const YomiRow& row : f_yomi_rows())
      if (syllable == QStringView(row.key)) return &row;
  }
  return nullptr;
}

QStringList f_alternatives(const YomiRow& row) {
  QStringList alternatives;
  // Groups are split at commas and trimmed of surrounding blanks; any after the 40th are dropped.
  for (const QString& part : QString::fromUtf16(row.alternatives).split(QLatin1Char(','))) {
    if (alternatives.size() == kMaxAlternatives) break;
    alternatives << part.trimmed();
  }
  return alternatives;
}

void s_limit_msg(TfMain& f, int count, int room, const QString& japanese_head) {
  data::f_lang_msg(f.st, 0,
                   QStringLiteral("The number of russian word candidates (%1) has succeeded the limit (%2).")
                       .arg(count)
                       .arg(room),
                   QString(),
                   japanese_head + QStringLiteral("(%1)が制限値(%2)を越えています。").arg(count).arg(room),
                   QString());
}

QStringList f_combined(TfMain& f, const QStringList& candidates, const QStringList& alternatives) {
  // On the first syllable there is nothing to extend, so the groups themselves are the spellings,
  // cut at 1000 without a message.
  if (candidates.isEmpty()) return alternatives.mid(0, kMaxCombined);
  QStringList combined;
  for (const QString& candidate : candidates) {
    for (const QString& alternative : alternatives) {
      // Pairs run candidate by candidate: 2 spellings and 3 groups give 6, the first spelling's
      // three first. At 1000 the limit is reported once and the rest are dropped.
      if (combined.size() == kMaxCombined) {
        s_limit_msg(f, kMaxCombined, kMaxCombined, QStringLiteral("ロシア語単語テンポラリ候補数"));
        return combined;
      }
      combined << candidate + alternative;
    }
  }
  return combined;
}

// The spellings with which some stored word begins, without repeats.
QStringList f_prefix_test(TfMain& f, const QStringList& combined) {
  QStringList candidates;
  for (const QString& spelling : combined) {
    // A count above zero means some stored word begins with the folded spelling. Repeats from
    // different groups are dropped, and past 200 the rest are.
    if (data::f_key_find(f.st, data::f_yo_fold(spelling), kModeRuPrefix, 0, 0) <= 0) continue;
    if (candidates.contains(spelling)) continue;
    if (candidates.size() == kMaxCandidates) {
      s_limit_msg(f, kMaxCandidates, kMaxCandidates, QStringLiteral("ロシア語単語候補数"));
      break;
    }
    candidates << spelling;
  }
  return candidates;
}

}  // namespace

int s_yomi2ru(TfMain& f, const QString& reading) {
  if (reading.isEmpty()) return 0;
  const QString text = f_to_katakana(reading);

  QStringList candidates;
  qsizetype p = 0;
  // `step` bounds the loop by the text's length. `p` moves by the matched key's length, or by one
  // over a character no key starts.
  for (qsizetype step = 0; step < text.size() && p < text.size(); ++step) {
    const YomiRow* row = f_syllable_at(text, p);
    if (row == nullptr) {
      ++p;
      continue;
    }
    candidates = f_prefix_test(f, f_combined(f, candidates, f_alternatives(*row)));
    // No spelling leads into a stored word, so later syllables cannot help.
    if (candidates.isEmpty()) break;
    p += QStringView(row->key).size();
  }

  int count = 0;
  // The list is cleared only when spellings survive; otherwise its old entries stay.
  if (!candidates.isEmpty()) {
    f.st.assist.items.clear();
    f.rbInputMode0->setChecked(true);
    data::s_assist_font(f.st);
    for (const QString& candidate : candidates) {
      // The exact lookup keeps only spellings that are stored words. The list gets the spelling as
      // it was built, not the folded one.
      if (data::f_key_find(f.st, data::f_yo_fold(candidate), kModeRuExact, 0, 0) <= 0) continue;
      f.st.assist.items << candidate;
      ++count;
    }
  }
  data::s_assist_show(f.st, count > 0 ? 1 : 0);
  s_assist_apply(f);
  return count;
}
