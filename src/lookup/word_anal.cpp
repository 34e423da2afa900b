/*
 * Analyses a Russian word that is no headword and collects its candidate entries in
 * f.anal.candidates. f_word_anal tries, in order, the stored forms and the ending analysis through
 * f_base_forms, then a stripped reflexive ending, then affixes, and sets f.analysis_kind. In the
 * listing modes, f_base_forms also fills lbWordSelect with the shown words and lbSelect with their
 * ids in the same order. f_word_anal then shows the first hit's entry.
 */
#include <QLabel>
#include <QListWidget>

#include "data/be_io.h"
#include "data/key_modes.h"
#include "data/key_search.h"
#include "data/number_text.h"
#include "data/part_of_speech.h"
#include "data/record_kinds.h"
#include "data/sorted_table.h"
#include "data/text_code.h"
#include "lookup/analysis_files.h"
#include "lookup/dim_report.h"
#include "lookup/entry_pages.h"
#include "lookup/result_lists.h"
#include "lookup/word_analysis.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

using namespace data;

namespace {

constexpr int kStoredForms = 64;
constexpr int kEndings = 32;
constexpr int kReflexive = 16;
constexpr int kFormsField = 10;  // selection code: the d2_0 address of a d2_2 record

bool f_in(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The fields of a candidate's headword that the listing needs; false when it cannot be read.
struct ListedHeadword {
  QString text;
  int s_rik = 0, s_rik2 = 0, i_hyj = 0;
};

// The twins object is held for the whole read. A failed index lookup or field read returns false,
// and the caller then drops the candidate.
bool f_listed_headword(MainState& m, int id, ListedHeadword& h) {
  analysis::HeadwordTwins twins(m, analysis::f_is_user(m, id));
  BinaryFile& file = m.slot[d1_0];
  const int i_gen = f_ndx_get(id, 0, file, 4, 0, 4, THeadwordRec::width, 0);
  if (i_gen < 0) return false;
  file.clear_failure();
  file.skip(THeadwordRec::s_rik - THeadwordRec::c_hin);
  h.s_rik = f_be_read(1, file);
  h.s_rik2 = f_be_read(1, file);
  h.i_hyj = f_be_read(4, file);
  if (file.failed()) return false;
  h.text = f_text_read(m, i_gen, 8);
  return true;
}

}  // namespace

bool f_cand_has(TfMain& f, int count, int id, int form, int selector, int compare_forms) {
  const WordAnalysisLists& a = f.anal;
  const std::vector<int>& ids = selector == 0 ? a.base_words : a.estimates;
  const std::vector<int>& forms = selector == 0 ? a.base_forms : a.estimate_forms;
  // A negative count reads as 0, and a count past the list's end stops at its length. A form is
  // compared only where the form list has an entry at that index.
  const std::size_t n = std::min(ids.size(), static_cast<std::size_t>(std::max(count, 0)));
  for (std::size_t k = 0; k < n; ++k)
    if (ids[k] == id && (compare_forms == 0 || (k < forms.size() && forms[k] == form))) return true;
  return false;
}

int f_form_base(TfMain& f, const QString& word) {
  MainState& m = f.st;
  WordAnalysisLists& a = f.anal;
  a.candidates.clear();
  const int id = f_key_find(m, word, 8, 0, 0);
  // The candidates are cleared first, so an unknown word leaves an empty list and word_id 0.
  a.word_id = id > 0 ? id : 0;
  if (a.word_id == 0) return 0;
  m.scratch.clear();

  {
    analysis::HeadwordTwins twins(m, analysis::f_is_user(m, id));
    BinaryFile& headwords = m.slot[d1_0];
    int previous = 0;
    for (const int address : analysis::f_headword_addresses(m, id)) {
      headwords.clear_failure();
      if (!headwords.seek(address)) continue;
      const int i_mid = f_be_read(4, headwords);
      headwords.skip(4);
      const int c_hin = f_be_read(1, headwords);
      // Only a repeat of the entry just read is skipped, so equal entries next to each other yield
      // one candidate.
      if (headwords.failed() || i_mid == previous) continue;
      previous = i_mid;
      a.candidates.push_back(i_mid);
      // m.scratch grows in step with the candidates, one form value per entry.
      m.scratch.push_back(f_hin_class(c_hin));
    }
  }

  f_ndx_range(m, m.slot[d2_2], 0, id, 4, TFormNdxRec::width, kFormsField, 0);
  const std::vector<int> forms = m.range_address;
  BinaryFile& records = m.slot[d2_0];
  for (const int address : forms) {
    records.clear_failure();
    if (!records.seek(address)) continue;
    const int i_mid = f_be_read(4, records);
    const int s_hen = f_be_read(2, records);
    // An entry already listed by either pass keeps its first form.
    if (records.failed() || f_in(a.candidates, i_mid)) continue;
    a.candidates.push_back(i_mid);
    m.scratch.push_back(s_hen);
  }
  s_dim_note(DimList::kCandidates, a.candidates.size());
  return static_cast<int>(a.candidates.size());
}

int f_base_forms(TfMain& f, const QString& word, const QString& prefix, const QString& suffix,
                 int analysis_flag, int list_mode, const QString& shown) {
  MainState& m = f.st;
  WordAnalysisLists& a = f.anal;
  f.analysis_kind = 0;
  int count = f_form_base(f, word);
  if (count > 0) {
    f.analysis_kind = kStoredForms;
  } else {
    count = f_gb_anal(f, word, analysis_flag);
    if (count > 0) f.analysis_kind = kEndings;
  }
  // List mode 0 returns the count unfiltered and leaves the lists alone.
  if (count == 0 || list_mode == 0) return count;

  s_select_clear(f, 0);
  QString listed_suffix = suffix;
  const bool reflexive = suffix == QStringLiteral("ся") || suffix == QStringLiteral("сь");
  std::vector<int> retained;
  for (int k = 0; k < count; ++k) {
    const int id = a.candidates[static_cast<std::size_t>(k)];
    ListedHeadword h;
    if (!f_listed_headword(m, id, h)) continue;
    m.capital_mask = h.i_hyj;
    if (list_mode >= 2 && h.text != word) continue;
    retained.push_back(id);
    if (list_mode == 2) continue;
    QString listed;
    if (!shown.isEmpty()) {
      listed = f_word_case(shown, h.i_hyj, h.s_rik, h.s_rik2);
    } else {
      listed = f_word_case(h.text, h.i_hyj, h.s_rik, h.s_rik2);
      // Without a shown text, the reflexive suffix follows the headword: a headword ending in ти
      // takes сь (нести gives нестись), and any other takes ся.
      if (reflexive)
        listed_suffix = listed.endsWith(QStringLiteral("ти")) ? QStringLiteral("сь") : QStringLiteral("ся");
    }
    f.lbWordSelect->addItem(prefix + listed + listed_suffix);
    f.lbSelect->addItem(QString::number(id));
  }
  // Writes the kept ids over the front of the candidates and cuts off the rest, keeping their
  // order.
  std::copy(retained.begin(), retained.end(), a.candidates.begin());
  a.candidates.resize(retained.size());
  if (!retained.empty() && f.lbWordSelect->count() > 0) f.lbWordSelect->set_item_index(0);
  return static_cast<int>(retained.size());
}

bool f_analysable(const QString& word) { return word.size() <= kMaxKeyCharacters; }

QString f_word_anal(TfMain& f, const QString& word, int analysis_flag, int list_mode) {
  QString result;
  int count = 0;
  if (!f_analysable(word)) {
    f.analysis_kind = 0;
    f.anal.candidates.clear();
    result = f_int2dec(0, 3);
  } else if ((count = f_base_forms(f, word, {}, {}, analysis_flag, list_mode, {})) > 0) {
    // For example, 5 candidates from the stored forms give 005 followed by 64, that is 00564.
    result = f_int2dec(count, 3) + QString::number(f.analysis_kind);
  } else if (analysis::f_has_reflexive(word)) {
    // мыться is tried as мыть with the suffix ся, first by stored forms and endings, then by
    // prefixes only; the result then holds the count without the kind.
    const QString stem = word.left(word.size() - 2);
    const QString ending = word.right(2);
    count = f_base_forms(f, stem, {}, ending, analysis_flag, list_mode, {});
    if (count == 0) count = f_affix_anal(f, stem, -1, analysis_flag, list_mode, ending).left(3).toInt();
    // Bit 16 is added to the kind that the successful step set; f_base_forms resets the kind to 0
    // first.
    if (count > 0) f.analysis_kind += kReflexive;
    result = f_int2dec(count, 3);
  } else {
    result = f_affix_anal(f, word, 0, analysis_flag, list_mode, {});
    count = result.left(3).toInt();
  }
  // Only list mode 1 touches the widgets here. With hits, the first hit is selected and its entry
  // shown, and the selection count is set to 1 or 0 either way.
  if (list_mode == 1) {
    if (count > 0) {
      if (f.lbWordSelect->count() > 0) f.lbWordSelect->set_item_index(0);
      f.lPrePos->setText(QString::number(f.analysis_kind));
      s_ru_entry_show(f, -1, analysis_flag, list_mode);
    }
    s_sel_count(f, count > 0 ? 1 : 0);
  }
  return result;
}
