/*
 * Finds stored phrases by intersecting, token by token, the phrase ids of each token's index
 * range. Word forms come from the d1c_3 index, and headwords from d1c_2 through the forms index
 * d2_2. f_phrase_search runs three passes in order and stops at the first that leaves candidates.
 * It fills each token's headwords before the second pass, so both later passes reuse them.
 */
#include "lookup/phrase_search.h"

#include <algorithm>

#include "data/file_kinds.h"
#include "data/file_slots.h"
#include "data/record_kinds.h"
#include "data/sorted_table.h"
#include "lookup/dim_report.h"
#include "mainwin/tf_main.h"

namespace {

using data::TFormNdxRec;
using data::TPhraseNdxRec;

// Range fields: the phrase id, the 1-based place byte and the address behind the key.
constexpr int kSelectPhrase = 109;
// Range field at byte 4 of a d2_2 record: i_mid.
constexpr int kSelectFormMid = 4;

struct Hit {
  int phrase = 0;
  int place = 0;
};

void s_append_range(data::MainState& m, data::BinaryFile& file, int key, std::vector<Hit>& hits) {
  const int n = data::f_ndx_range(m, file, 0, key, 4, TPhraseNdxRec::width, kSelectPhrase, 0);
  for (int i = 0; i < n; ++i) hits.push_back({m.range_value[i], m.range_byte[i]});
}

// Phrase words by word form: user hits, then standard ones.
std::vector<Hit> f_form_hits(TfMain& f, int text_id, bool with_user) {
  data::MainState& m = f.st;
  std::vector<Hit> hits;
  if (text_id <= 0) return hits;
  if (with_user && m.user_dic_switch != 0) {
    // The d1c_3 slot points at the user file for this one range only, then is restored for the
    // standard range.
    data::s_fp_chg(m, m.user_file_path[data::du1c_3]);
    s_append_range(m, m.slot[data::d1c_3], text_id, hits);
    data::s_fp_chg(m, m.file_path[data::d1c_3]);
  }
  if (text_id < m.user_entry_base) s_append_range(m, m.slot[data::d1c_3], text_id, hits);
  return hits;
}

std::vector<Hit> f_headword_hits(TfMain& f, const RuToken& token) {
  if (token.headwords.empty()) return f_form_hits(f, token.vpi_tan, false);
  std::vector<Hit> hits;
  for (const int mid : token.headwords) s_append_range(f.st, f.st.slot[data::d1c_2], mid, hits);
  return hits;
}

// One pass; `pass` 0 word forms at their places, 1 headwords at their places, 2 anywhere.
std::vector<int> f_pass(TfMain& f, const std::vector<RuToken>& tokens, int count, int pass) {
  std::vector<int> candidates;
  for (int k = 0; k < count; ++k) {
    const std::vector<Hit> hits =
        pass == 0 ? f_form_hits(f, tokens[k].vpi_tan, true) : f_headword_hits(f, tokens[k]);
    s_dim_note(DimList::kPhraseHits, hits.size());
    std::vector<int> next;
    for (const Hit& hit : hits) {
      // Passes 0 and 1 keep only hits at the token's own place: token k (0-based) must be word k +
      // 1 of the phrase.
      if (pass < 2 && hit.place != k + 1) continue;
      // The first token seeds the list, and each later token keeps only ids already in it.
      // Example: the first token is in phrases 5 and 7 and the second in 7 and 9, so 7 remains,
      // twice if the second token hits it twice.
      if (k == 0 || std::find(candidates.begin(), candidates.end(), hit.phrase) != candidates.end())
        next.push_back(hit.phrase);
    }
    s_dim_note(DimList::kPhraseCandidates, next.size());
    // An empty intersection ends the pass, and the remaining tokens are not looked up.
    if (next.empty()) return {};
    candidates = std::move(next);
  }
  return candidates;
}

}  // namespace

std::vector<int> f_form_headwords(TfMain& f, int text_id) {
  if (text_id <= 0) return {};
  const int n =
      data::f_ndx_range(f.st, f.st.slot[data::d2_2], 0, text_id, 4, TFormNdxRec::width, kSelectFormMid, 0);
  std::vector<int> mids(f.st.range_address.begin(), f.st.range_address.begin() + n);
  std::sort(mids.begin(), mids.end());
  mids.erase(std::unique(mids.begin(), mids.end()), mids.end());
  s_dim_note(DimList::kTokenHeadwords, mids.size());
  return mids;
}

std::vector<int> f_phrase_search(TfMain& f, std::vector<RuToken>& tokens, int count) {
  std::vector<int> candidates = f_pass(f, tokens, count, 0);
  if (!candidates.empty()) return candidates;
  for (int k = 0; k < count; ++k) tokens[k].headwords = f_form_headwords(f, tokens[k].vpi_tan);
  candidates = f_pass(f, tokens, count, 1);
  if (!candidates.empty()) return candidates;
  return f_pass(f, tokens, count, 2);
}
