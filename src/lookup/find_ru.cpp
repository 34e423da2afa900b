#include "lookup/find_ru.h"

#include <QListWidget>
#include <vector>

#include "data/file_kinds.h"
#include "data/headword_text.h"
#include "data/key_modes.h"
#include "data/record_kinds.h"
#include "data/sorted_table.h"
#include "data/text_code.h"
#include "lookup/entry_pages.h"
#include "lookup/history_add.h"
#include "lookup/result_lists.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

namespace {

constexpr int kModeRuExact = 8;
// The range lists get the 4-byte field behind the key: i_mid of a d1_2 record.
constexpr int kSelectValue = 110;
// Headword text with its HTML.
constexpr int kTextAndHtml = 38;

// The headwords whose word text is `text_id`, in i_mid order.
std::vector<int> f_headwords_of(TfMain& f, int text_id) {
  using data::TGenNdxRec;
  const int n =
      data::f_ndx_range(f.st, f.st.slot[data::d1_2], 0, text_id, 4, TGenNdxRec::width, kSelectValue, 0);
  return std::vector<int>(f.st.range_value.begin(), f.st.range_value.begin() + n);
}

}  // namespace

void s_find_ru(TfMain& f, const QString& text) {
  s_history_add(f, text, kHistoryRu);
  if (text.contains(QLatin1Char(' '))) return;

  const int text_id = data::f_key_find(f.st, data::f_ru_key(f.st, text), kModeRuExact, 0, 0);
  const std::vector<int> headwords = text_id > 0 ? f_headwords_of(f, text_id) : std::vector<int>();
  if (headwords.empty()) {
    s_sel_count(f, 0);
    return;
  }
  s_select_clear(f, 0);
  for (const int i_mid : headwords) {
    f.lbWordSelect->addItem(data::i_mid2tan1(f.st, i_mid, kTextAndHtml));
    f.lbSelect->addItem(QString::number(i_mid));
  }
  f.lbWordSelect->set_item_index(0);
  s_sel_count(f, 1);
  s_ru_entry_show(f, -1, 0, 1);
}
