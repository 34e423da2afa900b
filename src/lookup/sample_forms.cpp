/*
 * Builds the flat list of (headword, form) entries that the sample page's word blocks are written
 * from. f_sample_forms walks the tokens in page order, and s_token_forms sets each token's kind,
 * base text, first entry and entry count, so a token's entries form one run of the list. A token
 * with stored headwords takes candidates from the d2_2 index and its d2_0 records; any other goes
 * through the word analysis, whose kind selects affix forms, one ending form or stored candidates.
 * Each candidate may add its accusative, using animacy from the last headword read.
 */
#include "lookup/sample_forms.h"

#include "data/accusative.h"
#include "data/be_io.h"
#include "data/file_kinds.h"
#include "data/form_names.h"
#include "data/part_of_speech.h"
#include "data/preposition.h"
#include "data/record_kinds.h"
#include "data/sorted_table.h"
#include "lookup/dim_report.h"
#include "lookup/entry_records.h"
#include "lookup/phrase_search.h"
#include "lookup/word_analysis.h"
#include "mainwin/tf_main.h"

namespace {

using data::TFormNdxRec;

constexpr int kKindStored = 64;
constexpr int kKindEnding = 32;
constexpr int kKindAffixes = 8 | 4;
// Range field at byte 10 of a d2_2 record: the address of its d2_0 record.
constexpr int kSelectFormAddress = 10;
// Indexed by c_live - 1 with 0 taken as 1: c_live 1 gives a blank, 2 gives 0, 12 gives a.
const QString kAttributeLetters = QStringLiteral(" 0123456789abcdefghijklmnopqrstuvwxyz");

// Part-of-speech code and animacy letter of the headword read last; they carry over to the
// candidates whose headword is not read.
struct Animacy {
  QString hin;
  QString live;
};

struct Candidate {
  int mid = 0;
  int hen = 0;
};

// The stored-form candidates of a word, without those whose governing preposition does not
// stand before the token at `position`.
std::vector<Candidate> f_stored_candidates(TfMain& f, const std::vector<RuToken>& tokens, int position,
                                           int text_id) {
  data::MainState& m = f.st;
  std::vector<Candidate> candidates;
  const int n =
      data::f_ndx_range(m, m.slot[data::d2_2], 0, text_id, 4, TFormNdxRec::width, kSelectFormAddress, 0);
  const std::vector<int> addresses(m.range_address.begin(), m.range_address.begin() + n);
  s_dim_note(DimList::kStoredForms, addresses.size());
  data::BinaryFile& forms = m.slot[data::d2_0];
  for (const int address : addresses) {
    forms.clear_failure();
    // A d2_0 record holds the headword id (4 bytes), the form number (2), six bytes skipped here,
    // then the governing preposition code (2).
    if (!forms.seek(address)) continue;
    Candidate c;
    c.mid = data::f_be_read(4, forms);
    c.hen = data::f_be_read(2, forms);
    forms.skip(6);
    const int s_pre = data::f_be_read(2, forms);
    if (forms.failed()) continue;
    // The preposition may stand at any earlier token, not only directly before.
    if (s_pre != 0) {
      const int pre_id = data::f_pre_tan(s_pre);
      bool governed = false;
      for (int k = 0; k < position && !governed; ++k) governed = tokens[k].vpi_tan == pre_id;
      if (!governed) continue;
    }
    candidates.push_back(c);
  }
  return candidates;
}

// Appends the entry unless one of the last `window` entries has the same headword and form.
bool s_add_entry(std::vector<SampleForm>& list, int window, int mid, int hen) {
  const int size = static_cast<int>(list.size());
  // Window 0 checks nothing, so the first candidate's entries are always added.
  for (int i = std::max(0, size - window); i < size; ++i)
    if (list[i].mid == mid && list[i].hen == hen) return false;
  list.push_back({mid, hen});
  return true;
}

// Up to two entries of one candidate: its form, and the accusative reading of it.
int s_candidate_entries(TfMain& f, std::vector<SampleForm>& list, int window, const Candidate& c,
                        Animacy& animacy) {
  int added = 0;
  int hen = c.hen;
  for (int reading = 0; reading < 2; ++reading) {
    hen = data::f_hen_prt_nom(hen);
    // The headword is read only when f_hen_anim_chk accepts the form; otherwise an earlier
    // candidate's animacy stays in use.
    if (reading == 0 && data::f_hen_anim_chk(0, hen)) {
      HeadwordFields h;
      if (f_headword_read(f, c.mid, h)) {
        animacy.hin = data::f_hin_name(f.st, h.c_hin, 2);
        animacy.live = kAttributeLetters.mid(std::max(1, h.c_live) - 1, 1);
      }
    }
    // A duplicate ends the candidate; its accusative is not tried.
    if (!s_add_entry(list, window, c.mid, hen)) break;
    ++added;
    if (reading == 1) break;
    hen = data::f_hen_acc(hen, animacy.hin, animacy.live);
    if (hen <= 0) break;
  }
  return added;
}

void s_token_forms(TfMain& f, std::vector<RuToken>& tokens, int index, int position,
                   std::vector<SampleForm>& list, Animacy& animacy) {
  RuToken& t = tokens[index];
  if (t.headwords.empty()) t.headwords = f_form_headwords(f, t.vpi_tan);
  std::vector<int> analysed_forms;
  if (!t.headwords.empty()) {
    t.kind = kKindStored;
  } else {
    f_word_anal(f, t.vtan, 1, 0);
    t.kind = f.analysis_kind;
    t.base = f.anal.text;
    t.anal_mid = f.anal.candidates.empty() ? 0 : f.anal.candidates.front();
    if ((t.kind & kKindStored) != 0) t.vpi_tan = f.anal.word_id;
    analysed_forms = f.st.scratch;
  }
  t.first_form = static_cast<int>(list.size());
  t.form_count = 0;
  if (t.kind == 0) return;
  // Affix bits are tested before the ending and stored bits, so a kind with several takes the
  // first; affix forms are taken directly, up to kAffixFormLimit, stopping at a 0, without the
  // duplicate check.
  if ((t.kind & kKindAffixes) != 0) {
    for (int k = 0; k < kAffixFormLimit && k < static_cast<int>(analysed_forms.size()); ++k) {
      if (analysed_forms[k] == 0) break;
      list.push_back({t.anal_mid, analysed_forms[k]});
      ++t.form_count;
    }
    return;
  }
  std::vector<Candidate> candidates;
  if ((t.kind & kKindEnding) != 0) {
    if (t.anal_mid != 0 && !analysed_forms.empty())
      candidates.push_back({t.anal_mid, analysed_forms.front()});
  } else if ((t.kind & kKindStored) != 0) {
    candidates = f_stored_candidates(f, tokens, position, t.vpi_tan);
  }
  for (int k = 0; k < static_cast<int>(candidates.size()); ++k)
    t.form_count += s_candidate_entries(f, list, k, candidates[k], animacy);
}

}  // namespace

std::vector<std::pair<int, int>> f_page_order(const std::vector<RuToken>& tokens, int text_count) {
  std::vector<std::pair<int, int>> order;
  for (int k = 0; k < text_count; ++k) {
    const RuToken& t = tokens[k];
    if (t.vpi_tan == 0 && t.part_count > 0) {
      // Parts run from 0 to part_count inclusive: part_count 2 gives three items.
      for (int p = 0; p <= t.part_count; ++p) order.emplace_back(k, p);
    } else {
      order.emplace_back(k, -1);
    }
  }
  return order;
}

std::vector<SampleForm> f_sample_forms(TfMain& f, std::vector<RuToken>& tokens, int text_count) {
  std::vector<SampleForm> list;
  Animacy animacy;
  for (const auto& [k, part] : f_page_order(tokens, text_count)) {
    // The test uses the parent token even for parts, and the preposition scan uses its index k.
    if (tokens[k].vpi_tan < kTokenNumber) continue;
    const int index = part < 0 ? k : tokens[k].first_part + part;
    s_token_forms(f, tokens, index, k, list, animacy);
  }
  s_dim_note(DimList::kFormEntries, list.size());
  return list;
}
