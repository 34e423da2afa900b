#include "lookup/find_ru.h"

#include <vector>

#include "data/headword_text.h"
#include "data/key_modes.h"
#include "data/text_code.h"
#include "lookup/dim_report.h"
#include "lookup/entry_pages.h"
#include "lookup/history_add.h"
#include "lookup/not_found_page.h"
#include "lookup/phrase_search.h"
#include "lookup/result_lists.h"
#include "lookup/ru2yomi.h"
#include "lookup/sample_forms.h"
#include "lookup/sample_page.h"
#include "lookup/text_tokens.h"
#include "lookup/word_analysis.h"
#include "lookup/yomi2ru.h"
#include "mainwin/tf_main.h"
#include "numbers/num_page.h"
#include "platform/widgets.h"

namespace {

constexpr int kModeRuExact = 8;
// Analysis kinds after which the entry shown is the word's own: stored form, ending analysis,
// suffix, compound after a prefix.
constexpr int kKindsShown = 64 | 32 | 8 | 4;

// Phrase ids on the hit list, an id equal to the one before it once; the first entry shown.
void s_phrase_list(TfMain& f, const std::vector<int>& phrases) {
  s_select_clear(f, 0);
  int previous = 0;
  for (const int id : phrases) {
    if (id == previous) continue;
    previous = id;
    f.lbWordSelect->addItem(data::i_mid2tan1(f.st, id, data::kKindRu));
    f.lbSelect->addItem(QString::number(id));
  }
  f.lbWordSelect->set_item_index(0);
  s_ru_entry_show(f, -1, 1, 0);
  s_sel_count(f, 1);
}

// True when it built the sample page.
bool s_find_text(TfMain& f, std::vector<RuToken> tokens) {
  const int count = static_cast<int>(tokens.size());
  bool sample = false;
  for (RuToken& t : tokens) {
    if (t.vpi_tan != 0) continue;
    t.vpi_tan = data::f_key_find(f.st, t.vtan, kModeRuExact, 0, 0);
    if (t.vpi_tan == 0) sample = true;
  }
  const std::vector<int> phrases = f_phrase_search(f, tokens, count);
  if (!phrases.empty()) {
    s_phrase_list(f, phrases);
  } else {
    f.lbSelA->setText(QStringLiteral("[0/0]"));
    sample = true;
  }
  if (!sample) return false;
  s_hyphen_parts(f.st, tokens, count);
  s_dim_note(DimList::kTokens, tokens.size());
  const std::vector<SampleForm> forms = f_sample_forms(f, tokens, count);
  s_sample_page(f, tokens, count, forms);
  return true;
}

// What a lookup put on the screen.
enum class Shown { kNothing, kEntry, kSamplePage };

// `text` is the whole typed text: its hyphen split also keeps what the first split dropped.
Shown s_find_word(TfMain& f, const RuToken& token, const QString& text) {
  const bool listed = f_word_anal(f, token.vtan, 0, 1).left(3).toInt() > 0;
  const int kind = f.analysis_kind;
  if ((kind & kKindsShown) != 0) return listed ? Shown::kEntry : Shown::kNothing;
  if (s_num_page(f, token.vtan) == 1) return Shown::kEntry;
  std::vector<RuToken> parts = f_split_hyphens(f.st, text);
  s_dim_note(DimList::kTokens, parts.size());
  if (parts.size() > 1 || (parts.size() == 1 && parts.front().vpi_tan > 0))
    return s_find_text(f, std::move(parts)) ? Shown::kSamplePage : Shown::kEntry;
  if (f.rbSpell1->isChecked()) s_yomi2ru(f, s_ru2yomi(token.vtan, 0, 0));
  return listed ? Shown::kEntry : Shown::kNothing;
}

}  // namespace

void s_find_ru(TfMain& f, const QString& text) {
  const DimRecorder dims(f.rbMainte1->isChecked());
  s_history_add(f, text, kHistoryRu);
  std::vector<RuToken> tokens = f_split_text(f.st, text);
  s_dim_note(DimList::kTokens, tokens.size());
  Shown shown = Shown::kNothing;
  if (tokens.size() == 1) {
    shown = s_find_word(f, tokens.front(), text);
  } else if (tokens.size() > 1) {
    shown = s_find_text(f, std::move(tokens)) ? Shown::kSamplePage : Shown::kEntry;
  }
  if (shown == Shown::kNothing) s_not_found_show(f, text);
  if (shown == Shown::kSamplePage && f.rbMainte1->isChecked() && f.cb_dim_chk->isChecked())
    s_dim_report(f, dims);
}
