/*
 * Analyses a word form into candidate headwords. Each tail of the word that is found as an ending
 * yields table records of pattern and form. The stem plus the pattern's dictionary-form ending
 * rebuilds a word, which is then looked up. Rebuilt word ids go to base_words, and headwords of
 * them whose part of speech admits the form go to estimates. f_final_filter then keeps the
 * estimates whose s_pt starts with a zero byte and copies them to candidates. A participle type
 * whose rebuild fails is analysed once more by f_gb_anal_sp against superlative and 0x500–0x800
 * base forms. Form numbers are stored only when analysis_flag is 1, elsewhere 0.
 */
#include "data/be_io.h"
#include "data/key_modes.h"
#include "data/part_of_speech.h"
#include "data/record_kinds.h"
#include "data/sorted_table.h"
#include "data/text_code.h"
#include "lookup/analysis_files.h"
#include "lookup/dim_report.h"
#include "lookup/word_analysis.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"

using namespace data;

namespace {

// Bits 12 and 13 of a stored form number are variant steps the analysis does not tell apart.
constexpr int kFormMask = 0xcfff;
constexpr int kSuperlative = 16;
// A superlative base turns each paradigm form n into n + 0x4000, except form 33, which stays 33.
constexpr int kSuperlativeFlag = 0x4000;

// Only these types get the second analysis through f_gb_anal_sp.
bool f_participle_type(int type) { return (type >= 200 && type <= 225) || (type >= 240 && type <= 299); }

// A record of the ending table as the analysis reads it.
struct EndingUse {
  int pattern = 0;
  int form = 0;
};

// The failure state is cleared first so an earlier failed read does not spoil this one. Example: a
// stored form 0x1005 is masked to 0x0005.
bool f_ending_use(MainState& m, int address, EndingUse& use) {
  BinaryFile& file = m.slot[d5a_0];
  file.clear_failure();
  if (!file.seek(address)) return false;
  use.pattern = f_be_read(2, file);
  use.form = f_be_read(2, file) & kFormMask;
  return !file.failed();
}

// One headword of a rebuilt word: id, part of speech and the noun form mask.
struct BaseHeadword {
  int i_mid = 0;
  int c_hin = 0;
  int noun_mask = 0;  // first byte of i_mid_impf
};

// The user twins are selected only for a user id and are restored when the function returns;
// records that cannot be read are left out.
std::vector<BaseHeadword> f_base_headwords(MainState& m, int word_id) {
  std::vector<BaseHeadword> list;
  analysis::HeadwordTwins twins(m, analysis::f_is_user(m, word_id));
  BinaryFile& file = m.slot[d1_0];
  for (const int address : analysis::f_headword_addresses(m, word_id)) {
    file.clear_failure();
    if (!file.seek(address)) continue;
    BaseHeadword h;
    h.i_mid = f_be_read(4, file);
    file.skip(4);
    h.c_hin = f_be_read(1, file);
    file.skip(THeadwordRec::i_mid_impf - THeadwordRec::s_pt);
    h.noun_mask = f_be_read(1, file);
    if (!file.failed()) list.push_back(h);
  }
  return list;
}

// Whether the headword's part of speech admits form `form`.
bool f_form_admitted(MainState& m, const BaseHeadword& h, int form) {
  // The first character of the two-character part-of-speech name picks the rule, and an empty name
  // admits any form.
  const QString code = f_hin_name(m, h.c_hin, 2);
  const QChar kind = code.isEmpty() ? QChar() : code[0];
  if (kind == u'1') {
    // A noun without a mask admits only bits 0–4; for example 0x12 passes and 0x25 fails.
    if (h.noun_mask == 0) return (form & 0x1f) == form;
    // With a mask, the form may use only bits 0–5 and 14 and needs one of them above bit 2. Its
    // gender bits, shifted down by 3, must all lie in the mask. Example: form 0x0A gives gender 1,
    // so it is admitted when mask bit 0 is set.
    const int gender = (form & 0x4038) >> 3;
    return (form & ~0x403f) == 0 && (form & 7) != form && (gender & h.noun_mask) == gender;
  }
  // Kind 2 allows bits 0–5 and 14; kind 3 allows bits 0–11.
  if (kind == u'2') return (form & ~0x403f) == 0;
  if (kind == u'3') return (form & ~0xfff) == 0;
  return true;
}

void s_base_word_add(TfMain& f, int word_id, int form, int analysis_flag) {
  f.anal.base_words.push_back(word_id);
  // The form list stays parallel to base_words, one entry per id.
  f.anal.base_forms.push_back(analysis_flag == 1 ? form : 0);
  s_dim_note(DimList::kBaseWords, f.anal.base_words.size());
}

void s_estimate_add(TfMain& f, int id, int form, int analysis_flag) {
  f.anal.estimates.push_back(id);
  f.anal.estimate_forms.push_back(analysis_flag == 1 ? form : 0);
  s_dim_note(DimList::kCandidates, f.anal.estimates.size());
}

int f_count(const std::vector<int>& list) { return static_cast<int>(list.size()); }

// The ending table records of every split of `word` (both passes for a reflexive ending), in
// the order the analysis visits them.
template <typename Visit>
void s_each_split(MainState& m, const QString& word, Visit visit) {
  // A reflexive word gets a second pass with its last two letters dropped; f_rebuilt then puts the
  // reflexive ending back.
  const int passes = analysis::f_has_reflexive(word) ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const QString w = pass == 0 ? word : word.left(word.size() - 2);
    // Each split takes stem = w.left(j) and ending = w.mid(j). Example: "книга" tries "книга",
    // "нига", "ига", "га" and "а", and never an empty ending.
    for (int j = 0; j < w.size(); ++j) {
      const int ending_id = f_key_find(m, w.mid(j), 7, 0, 0);
      if (ending_id <= 0) continue;
      for (const int address : analysis::f_ending_records(m, ending_id)) {
        EndingUse use;
        if (f_ending_use(m, address, use)) visit(w.left(j), pass == 1, ending_id, use);
      }
    }
  }
}

// Retains the estimates whose s_pt has a zero first byte; their number.
int f_final_filter(TfMain& f, int analysis_flag) {
  MainState& m = f.st;
  WordAnalysisLists& a = f.anal;
  std::vector<int> ids, forms;
  for (std::size_t k = 0; k < a.estimates.size(); ++k) {
    const int id = a.estimates[k];
    int address = -1;
    BinaryFile& file = m.slot[d1_0];
    // For a user id the du1_1 index is opened for each estimate; a file that cannot be opened is
    // reported and the estimate dropped.
    if (analysis::f_is_user(m, id)) {
      const QString path = m.user_file_path[du1_1];
      BinaryFile index;
      if (!index.open(path, "rb")) {
        platform::dialogs().message(QStringLiteral("f_gb_anal: File ") + path +
                                    QStringLiteral(" cannot be opened."));
        continue;  // cannot be judged: not retained
      }
      address = f_ndx_get(id, 0, index, 4, 0, 4, TIdAddrRec::width, 0);
      index.close();
      if (address < 0) continue;
      // The user twins are held only for this one read of the s_pt byte.
      analysis::HeadwordTwins twins(m, true);
      file.clear_failure();
      if (!m.slot[d1_0].seek(static_cast<std::int64_t>(address) + THeadwordRec::s_pt)) continue;
      const int first = f_be_read(1, m.slot[d1_0]);
      if (m.slot[d1_0].failed() || first != 0) continue;
    } else {
      // A non-user id is looked up in d1_0 itself, and the byte read after skipping one is judged
      // as in the user branch.
      if (f_ndx_get(id, 0, file, 4, 0, 4, THeadwordRec::width, 0) < 0) continue;
      file.clear_failure();
      file.skip(1);
      const int first = f_be_read(1, file);
      if (file.failed() || first != 0) continue;
    }
    ids.push_back(id);
    forms.push_back(a.estimate_forms[k]);
  }
  // The estimates, their forms and candidates all become the retained ids; scratch gets the forms
  // only when the flag is 1.
  a.estimates = ids;
  a.estimate_forms = forms;
  a.candidates = ids;
  if (analysis_flag == 1) m.scratch = forms;
  return f_count(ids);
}

}  // namespace

int f_gb_anal(TfMain& f, const QString& word, int analysis_flag) {
  MainState& m = f.st;
  WordAnalysisLists& a = f.anal;
  a.base_words.clear();
  a.base_forms.clear();
  a.estimates.clear();
  a.estimate_forms.clear();
  a.candidates.clear();
  // compare is 1 for any nonzero flag, while forms are stored only for flag 1.
  const int compare = analysis_flag != 0 ? 1 : 0;
  // The lists are cleared before this check, so an unanalysable word returns 0 with all lists
  // empty.
  if (!f_analysable(word)) return 0;

  s_each_split(m, word, [&](const QString& stem, bool reflexive, int ending_id, const EndingUse& use) {
    int type = 0, form_count = 0, dictionary_form = 0;
    if (!analysis::f_type_head(m, use.pattern, type, form_count, dictionary_form)) return;
    int word_id = 0;
    // There are at most two attempts. After a failure, head form 9 (only with flag 0) becomes 17
    // and 33 becomes 57, and any other head form ends the split. Example: a failed rebuild with
    // form 33's ending is retried with form 57's.
    for (int attempt = 0; attempt < 2 && word_id == 0; ++attempt) {
      const int dictionary_ending = analysis::f_pattern_ending(m, use.pattern, dictionary_form);
      if (dictionary_ending < 1) return;
      const QString rebuilt =
          analysis::f_rebuilt(stem, f_text_read(m, dictionary_ending, kKindEnding), reflexive);
      word_id = f_key_find(m, rebuilt, 8, 0, 0);
      if (word_id > 0) break;
      word_id = 0;
      // f_gb_anal_sp returns the whole estimate count, so estimates listed earlier also end this
      // split.
      if (f_participle_type(type) && f_gb_anal_sp(f, rebuilt, use.form, form_count, dictionary_form,
                                                  use.pattern, ending_id, analysis_flag) > 0)
        return;
      if (analysis_flag == 0 && dictionary_form == 9) {
        dictionary_form = 17;
      } else if (dictionary_form == 33) {
        dictionary_form = 57;
      } else {
        return;
      }
    }
    if (word_id == 0) return;
    // When f_cand_has finds this id and form among the base words, the split adds nothing.
    if (f_cand_has(f, f_count(a.base_words), word_id, use.form, 0, compare)) return;
    s_base_word_add(f, word_id, use.form, analysis_flag);
    for (const BaseHeadword& h : f_base_headwords(m, word_id)) {
      if (!f_form_admitted(m, h, use.form)) continue;
      if (!f_cand_has(f, f_count(a.estimates), h.i_mid, use.form, 1, compare))
        s_estimate_add(f, h.i_mid, use.form, analysis_flag);
    }
  });
  return f_final_filter(f, analysis_flag);
}

// Analyses the rebuilt participle word again as a form of a base word, and adds to base_words and
// estimates.
int f_gb_anal_sp(TfMain& f, const QString& rebuilt, int form, int form_count, int dictionary_form,
                 int pattern, int ending_id, int analysis_flag) {
  (void)form;
  MainState& m = f.st;
  WordAnalysisLists& a = f.anal;
  const int compare = analysis_flag != 0 ? 1 : 0;
  s_each_split(m, rebuilt, [&](const QString& stem, bool reflexive, int, const EndingUse& use) {
    const int base = use.form;
    // Only superlative (16) and 0x500, 0x600, 0x700 and 0x800 splits serve as a base.
    if (base != kSuperlative && base != 0x500 && base != 0x600 && base != 0x700 && base != 0x800) return;
    int type = 0, unused = 0, base_dictionary_form = 0;
    if (!analysis::f_type_head(m, use.pattern, type, unused, base_dictionary_form)) return;
    const int base_ending = analysis::f_pattern_ending(m, use.pattern, base_dictionary_form);
    if (base_ending < 1) return;
    const int word_id = f_key_find(
        m, analysis::f_rebuilt(stem, f_text_read(m, base_ending, kKindEnding), reflexive), 8, 0, 0);
    if (word_id <= 0) return;
    if (f_cand_has(f, f_count(a.base_words), word_id, base, 0, compare)) return;
    s_base_word_add(f, word_id, base, analysis_flag);

    std::vector<int> forms;
    if (analysis_flag == 1) {
      // The typed form's paradigm, record by record from its dictionary form, in file order.
      // The walk ends at the end of the table, whatever the form count says.
      BinaryFile& table = m.slot[d5a_0];
      table.clear_failure();
      int count = 0;
      // The first four bytes give the record count; the records start at offset 4.
      if (table.seek(0)) count = f_be_read(4, table);
      if (analysis::f_pattern_ending(m, pattern, dictionary_form) >= 1 && !table.failed()) {
        // The table's position after the lookup, less i_gb + 4, is taken as the start of the
        // dictionary form's record.
        const std::int64_t first = table.tell() - (TEndingRec::i_gb + 4);
        // Example: a count of 10 ends the records at 4 + 10 × width.
        const std::int64_t end = 4 + static_cast<std::int64_t>(count) * TEndingRec::width;
        for (int r = 0; r < form_count; ++r) {
          const std::int64_t at = first + static_cast<std::int64_t>(r) * TEndingRec::width;
          if (at + TEndingRec::width > end || !table.seek(at + TEndingRec::s_hen)) break;
          const int s_hen = f_be_read(2, table) & kFormMask;
          const int id = f_be_read(4, table);
          if (table.failed()) break;
          // Only records with the typed ending id yield a form. Example: s_hen 3 with base 0x500
          // gives 0x503, and with the superlative it gives 0x4003.
          if (id != ending_id) continue;
          if (base != kSuperlative)
            forms.push_back(s_hen + base);
          else
            forms.push_back(s_hen == 33 ? 33 : s_hen + kSuperlativeFlag);
        }
      }
    }
    for (const BaseHeadword& h : f_base_headwords(m, word_id)) {
      // For a non-superlative base, only headwords of part of speech 69–81 count.
      if (base != kSuperlative && (h.c_hin < 69 || h.c_hin > 81)) continue;
      // With flag 1 there is one estimate per collected form, else one with form 0.
      if (analysis_flag == 1) {
        for (const int n : forms)
          if (!f_cand_has(f, f_count(a.estimates), h.i_mid, n, 1, 1)) s_estimate_add(f, h.i_mid, n, 1);
      } else if (!f_cand_has(f, f_count(a.estimates), h.i_mid, 0, 1, 0)) {
        s_estimate_add(f, h.i_mid, 0, 0);
      }
    }
  });
  // This is the total count, estimates from earlier splits included.
  return f_count(a.estimates);
}
