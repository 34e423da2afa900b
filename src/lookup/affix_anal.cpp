/*
 * Splits a word into affixes and a known base. f_affix_anal first tries endings found under the
 * suffix key mode. A d7_2 record's jp_tr gives colon-separated replacements, each optionally
 * followed by ';' and a note, and the first rebuilt base with forms wins. Failing that,
 * f_prefix_split strips one or two prefixes, longest first, and looks the rest up as a stored
 * compound or a headword. Mode 1 returns HTML notes for the split; other modes return the form
 * count as three digits. f.analysis_kind gathers the kind of split and m.scratch carries the form
 * list.
 */
#include <QListWidget>

#include "data/key_modes.h"
#include "data/number_text.h"
#include "data/text_code.h"
#include "data/text_helpers.h"
#include "lookup/analysis_files.h"
#include "lookup/result_lists.h"
#include "lookup/word_analysis.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

using namespace data;

namespace {

// Key modes passed to f_key_find for the suffix, compound and prefix lookups.
constexpr int kModeSuffix = 720;
constexpr int kModeCompound = 710;
constexpr int kModePrefix = 810;
// Sub-table members of d7_2 that suffix and compound record addresses are relative to.
constexpr int kSuffixRecords = 14;    // d7_2
constexpr int kCompoundRecords = 13;  // d7_2
constexpr int kMaxAlternatives = 10;
constexpr int kMaxSavedForms = 20;
// In mode 1, kind & 3 asks for the first prefix's note and kind & 2 for the second. 1 and 5 set
// only the low bit, 3 and 7 set both, and 8 sets neither.
constexpr int kSuffix = 8;
constexpr int kCompound = 5;
constexpr int kTwoPrefixCompound = 7;
constexpr int kPrefix = 1;
constexpr int kTwoPrefixes = 3;
constexpr int kSuffixNote = 5;
constexpr int kCompoundNote = 4;

// The split the prefix step found.
struct PrefixSplit {
  // Number of forms found, or 1 for a stored compound; 0 when no split fits.
  int count = 0;
  QString prefix, prefix2;
  int hin = 0, hin2 = 0;
  QString note, note2;
  int compound = 0;       // record address of a stored compound, 0 for none
  QString compound_rest;  // the part found as a compound
  QString display;
};

// The form list up to and including its first 0, at most 20 values.
std::vector<int> f_saved_forms(const std::vector<int>& forms) {
  std::vector<int> saved;
  for (const int n : forms) {
    if (static_cast<int>(saved.size()) == kMaxSavedForms) break;
    saved.push_back(n);
    if (n == 0) break;
  }
  return saved;
}

// Prefix (and second prefix) + headword or stored compound.
PrefixSplit f_prefix_split(TfMain& f, const QString& word, int mode, int analysis_flag, int list_mode,
                           const QString& reflexive) {
  MainState& m = f.st;
  PrefixSplit s;
  // Longest prefix first: c starts at the whole word, so the full word can be tried as a prefix
  // with an empty rest.
  for (int c = static_cast<int>(word.size()); c >= 1; --c) {
    const QString prefix = word.left(c);
    if (f_key_find(m, prefix, kModePrefix, 0, 0) <= 0) continue;
    s.prefix = prefix;
    // In mode 1 the prefix's part of speech and note are read from d7_0 wherever the key lookup
    // left it.
    if (mode == 1) analysis::f_gloss_tail(m, s.hin, s.note);
    const QString rest = word.mid(c);
    // A compound is assigned its kind outright, replacing the caller's; a headword below adds to
    // it instead.
    if (const int compound = f_key_find(m, rest, kModeCompound, 0, 0); compound > 0) {
      f.analysis_kind = kCompound;
      s.count = 1, s.compound = compound, s.compound_rest = rest;
      return s;
    }
    if (const int n = f_base_forms(f, rest, prefix, reflexive, analysis_flag, list_mode, {}); n > 0) {
      f.analysis_kind += kPrefix;
      s.count = n, s.display = rest;
      return s;
    }
    // With no single-prefix fit, the rest is tried as a second prefix plus compound or headword;
    // forms are then rebuilt with both prefixes.
    for (int d = static_cast<int>(rest.size()); d >= 1; --d) {
      const QString prefix2 = rest.left(d);
      if (f_key_find(m, prefix2, kModePrefix, 0, 0) <= 0) continue;
      s.prefix2 = prefix2;
      if (mode == 1) analysis::f_gloss_tail(m, s.hin2, s.note2);
      const QString rest2 = rest.mid(d);
      if (const int compound = f_key_find(m, rest2, kModeCompound, 0, 0); compound > 0) {
        f.analysis_kind = kTwoPrefixCompound;
        s.count = 1, s.compound = compound, s.compound_rest = rest2;
        return s;
      }
      if (const int n = f_base_forms(f, rest2, prefix + prefix2, reflexive, analysis_flag, list_mode, {});
          n > 0) {
        f.analysis_kind += kTwoPrefixes;
        s.count = n, s.display = rest2;
        return s;
      }
    }
  }
  // With no split, count stays 0, so mode 1 prints no prefix note whatever the last attempt left
  // in the note fields.
  s.prefix.clear(), s.prefix2.clear();
  return s;
}

}  // namespace

QString f_affix_anal(TfMain& f, const QString& word, int mode, int analysis_flag, int list_mode,
                     const QString& reflexive) {
  MainState& m = f.st;
  WordAnalysisLists& a = f.anal;
  // The notes come from this run's own split: the caller's kind and the form list of an earlier
  // search must not make a note for a split this run does not find.
  const int caller_kind = f.analysis_kind;
  // A word f_analysable rejects gives an empty note in mode 1, and f_int2dec's three-digit form of
  // 0 otherwise.
  if (!f_analysable(word)) return mode == 1 ? QString() : f_int2dec(0, 3);
  if (mode == 1) {
    f.analysis_kind = 0;
    m.scratch.clear();
  }

  if (mode != -1) {
    // Each p tries the tail from letter p as an ending, longest first. For "abcd", p = 1 tries
    // "abcd" with an empty stem, and p = 2 tries "bcd" with stem "a".
    for (int p = 1; p <= word.size(); ++p) {
      const QString stem = word.left(p - 1);
      const int address = f_key_find(m, word.mid(p - 1), kModeSuffix, 0, 0);
      if (address <= 0) continue;
      // m.scratch is copied up to its first 0 before any trial base runs. It is put back once one
      // succeeds, so the list kept is the one present after the ending lookup.
      const std::vector<int> saved = f_saved_forms(m.scratch);
      analysis::CompoundRecord record;
      if (!analysis::f_compound_read(m, kSuffixRecords, address, record)) continue;
      const QStringList alternatives = record.jp_tr.split(QLatin1Char(':'));
      // At most ten alternatives. "a;n1:b" tries replacement "a" with note "n1", then "b" with no
      // note.
      for (int k = 0; k < alternatives.size() && k < kMaxAlternatives; ++k) {
        const QString& alternative = alternatives[k];
        const qsizetype semicolon = alternative.indexOf(QLatin1Char(';'));
        const QString replacement = semicolon < 0 ? alternative : alternative.left(semicolon);
        const QString note = semicolon < 0 ? QString() : alternative.mid(semicolon + 1);
        const QString base = stem + replacement;
        const int count =
            f_base_forms(f, base, {}, reflexive, analysis_flag, list_mode + 2, stem + record.tanj);
        if (count <= 0) continue;
        m.scratch = saved;
        const QString cased_base = f_word_case(base, m.capital_mask, 0, 0);
        if (mode == 1) {
          a.text = cased_base;
          const QString cased_word = f_word_case(word, m.capital_mask, 0, 0);
          m.headword.html = cased_word;
          // The caller's kind is restored before the note returns, so mode 1 leaves analysis_kind
          // as it found it.
          f.analysis_kind = caller_kind;
          return f_affix_html(f, QStringLiteral("-") + record.tanj, record.sc_hin, cased_word, cased_base,
                              note, kSuffixNote);
        }
        // Outside mode 1 the suffix kind is added, and a.text shows the stored ending on the cased
        // stem rather than the base.
        f.analysis_kind += kSuffix;
        a.text = f_word_case(stem, m.capital_mask, 0, 0) + record.tanj;
        return f_int2dec(count, 3);
      }
    }
  }

  QString joined = word;
  const qsizetype hyphen = joined.indexOf(QLatin1Char('-'));  // 0-based; h - 1
  // Only the first hyphen is removed for the prefix split; it is put back into the display further
  // down.
  if (hyphen >= 0) joined.remove(hyphen, 1);
  PrefixSplit s = f_prefix_split(f, joined, mode, analysis_flag, list_mode, reflexive);

  analysis::CompoundRecord compound;
  // A failed compound read leaves has_compound false, so no compound note is written and a.text
  // falls back to the display.
  const bool has_compound =
      s.compound > 0 && analysis::f_compound_read(m, kCompoundRecords, s.compound, compound);
  if (mode == 1) {
    // The kind this run produced is read first, then the caller's is restored.
    const int kind = f.analysis_kind;
    f.analysis_kind = caller_kind;
    QString html;
    if (s.count > 0 && (kind & 3))
      html += f_affix_html(f, s.prefix + QStringLiteral("-"), 0, {}, {}, s.note, s.hin);
    if (s.count > 0 && (kind & 2))
      html += f_affix_html(f, s.prefix2 + QStringLiteral("-"), 0, {}, {}, s.note2, s.hin2);
    if (has_compound)
      html +=
          f_affix_html(f, QStringLiteral("-") + f_yo_restore(compound.tanj, compound.accent), compound.sc_hin,
                       QStringLiteral("-") + s.compound_rest, {}, compound.jp_tr, kCompoundNote);
    a.text = has_compound ? s.prefix + s.prefix2 + compound.tanj : s.display;
    return html;
  }

  // The compound's address takes the first candidate slot, replacing any candidate already there.
  if (s.compound > 0) {
    s.display = s.prefix + s.prefix2 + compound.tanj;
    if (a.candidates.empty())
      a.candidates.push_back(s.compound);
    else
      a.candidates[0] = s.compound;
  }
  // The hyphen goes back where it stood; a compound is listed with it.
  if (hyphen >= 0 && s.display.size() > hyphen)
    s.display = s.display.left(hyphen) + QStringLiteral("-") + s.display.mid(hyphen);
  // A compound fills the selection lists with a single row whose code is -2.
  if (s.compound > 0) {
    s_select_clear(f, 0);
    f.lbWordSelect->addItem(s.display);
    f.lbSelect->addItem(QStringLiteral("-2"));
    f.lbWordSelect->set_item_index(0);
    s_sel_count(f, 1);
  }
  a.text = s.display;
  return f_int2dec(s.count, 3);
}
