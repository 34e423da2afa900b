/*
 * Chooses and shows the word-forms page of the main window's current entry. f_henka_show branches
 * three ways: code "40" goes through the number tables, a Japanese entry through f_jp_page by its
 * conjugation class, and any other entry through the ordered rules of f_ru_page. Every page goes
 * to s_html_show with kTargetForms. s_henka_saisho and f_henka_part serve the superlative and
 * participle buttons. For Japanese entries, s_henka_saisho uses b_saisho's current caption as its
 * state to move between the tables.
 */
#include "wordforms/henka_dispatch.h"

#include <QString>
#include <algorithm>
#include <array>

#include "data/html_page.h"
#include "data/record_kinds.h"
#include "data/sorted_table.h"
#include "data/text_helpers.h"
#include "lookup/trim.h"
#include "mainwin/tf_main.h"
#include "numbers/num_page.h"
#include "platform/widgets.h"
#include "wordforms/adjective_table.h"
#include "wordforms/henka_captions.h"
#include "wordforms/jp_bases_table.h"
#include "wordforms/jp_forms_table.h"
#include "wordforms/jp_no_page.h"
#include "wordforms/jp_verb_table.h"
#include "wordforms/noun_table.h"
#include "wordforms/other_table.h"
#include "wordforms/tf_henka.h"
#include "wordforms/verb_table.h"

using namespace data;

namespace {

const QString kNouns = QStringLiteral(" 11 12 13 14 15 16 17 18 19");
const QString kAdjectives = QStringLiteral(" 21 22");
const QString kPronominal = QStringLiteral(" 1B 1C 1D 1E 1J 23 26 2A 2B 2C 2D 41 42 43 44 45");

// Headwords of the installed dictionary that the rules pick out by id.
constexpr std::array<int, 17> kNounLikePronouns = {20824, 63334, 18882, 18928, 67668, 20831,
                                                   20832, 20833, 27677, 58883, 63335, 18884,
                                                   18929, 28667, 58899, 58896, 58897};
constexpr int kShortOnlyA = 17645;
constexpr int kShortOnlyB = 63339;
constexpr int kCaseTableWord = 49799;
constexpr int kShortOnlyPattern = 323;

// An empty code is rejected before the search, whatever the list holds.
bool f_in(const QString& list, const QString& code) { return !code.isEmpty() && f_pos0(list, code) >= 1; }

// The inflection type of a pattern; -1 when d4c_0 does not hold it.
int f_hep(MainState& m, int pattern) {
  BinaryFile& types = m.slot[d4c_0];
  // The failure flag is cleared before and after the lookup, so an absent pattern leaves the file
  // readable for the next caller.
  types.clear_failure();
  const int hep = f_ndx_get(pattern, 0, types, 2, 0, 2, TPatternTypeRec::width, 0);
  types.clear_failure();
  return hep;
}

// The page of a Russian entry by the first rule its code, patterns and id match.
QString f_ru_page(TfMain& f) {
  const QString& c = f.st.entry_hin;
  const int m = f.entry.mid;
  const int mask = f.entry.capital_mask;
  const int p = f.entry.pattern;
  if (f_in(kNouns, c)) {
    // A noun code with keimei_ptn of 1 or more declines like an adjective, with stored
    // accusatives.
    return f.entry.keimei_ptn < 1 ? f_henka_noun(f, m, mask) : f_henka_adj(f, m, mask, kAdjStoredAccusative);
  }
  if (f_in(kAdjectives, c)) return f_henka_adj(f, m, mask, kAdjFull);
  // Any code that starts with '3' takes the verb table; this is checked only after the noun and
  // adjective lists.
  if (c.startsWith(QLatin1Char('3'))) return f_henka_verb(f, m, mask);
  if (c == QStringLiteral("1A")) return f_henka_noun(f, m, mask);
  // Codes outside the pronominal list end here: pattern 323 gives the short forms, and every other
  // pattern goes to f_henka_other with the code.
  if (!f_in(kPronominal, c)) {
    if (p == kShortOnlyPattern) return f_henka_adj(f, m, mask, kAdjShort);
    return f_henka_other(f, m, mask, c);
  }
  // The inflection type is looked up only for pronominal codes. A missing type (-1) fails every
  // type test below, so only the id and code rules can still pick an adjective table.
  const int t = f_hep(f.st, p);
  // Order matters here: type 224 and the two ids win before the long-and-short types, and
  // kCaseTableWord is checked only after both.
  if (t == 224 || m == kShortOnlyA || m == kShortOnlyB) return f_henka_adj(f, m, mask, kAdjShort);
  if (t == 202 || t == 242) return f_henka_adj(f, m, mask, kAdjLongShort);
  if (m == kCaseTableWord) return f_henka_noun(f, m, mask);
  const bool noun_like =
      std::find(kNounLikePronouns.begin(), kNounLikePronouns.end(), m) != kNounLikePronouns.end();
  const bool pronoun = c == QStringLiteral("1C") || c == QStringLiteral("1D") || c == QStringLiteral("1J");
  // The pronominal codes that start with '2', and the codes 1C, 1D and 1J for headwords not in
  // kNounLikePronouns, take the long forms only.
  if (c.startsWith(QLatin1Char('2')) || (pronoun && !noun_like)) return f_henka_adj(f, m, mask, kAdjLong);
  // Types below 200 and types 638 to 640 fall through to the noun table. For example, type 300
  // gives stored accusatives and type 639 gives the noun table.
  if ((t >= 200 && t <= 637) || t > 640) return f_henka_adj(f, m, mask, kAdjStoredAccusative);
  return f_henka_noun(f, m, mask);
}

bool f_jp_adjective_class(int k) { return (k >= 21 && k <= 24) || k == 26; }
bool f_jp_auxiliary_class(int k) { return k >= 201 && k <= 299; }

// The page of a Japanese entry by its conjugation class; b_saisho shows for all but class 25.
QString f_jp_page(TfHenka& w, TfMain& f) {
  const int k = f.entry.jp_class;
  // b_saisho is re-shown for every class but 25, since s_henka_saisho may have hidden it on an
  // earlier entry.
  w.b_saisho->setVisible(k != 25);
  // An adjective table without a stored superlative disables it; the Japanese tables need it.
  w.b_saisho->setEnabled(true);
  if (f_jp_adjective_class(k)) return f_henka_jp_forms(f, 0);
  if (k == 25) return f_henka_jp_no(f);
  if (f_jp_auxiliary_class(k)) return f_henka_jp_bases(f, 0);
  return f_henka_jp_verb(f);
}

}  // namespace

void f_henka_show(TfHenka& w) {
  if (fMain == nullptr) return;
  TfMain& f = *fMain;
  QString page;
  // Code "40" is checked before the Japanese flag.
  if (f.st.entry_hin == QStringLiteral("40")) {
    const QString tables = s_num_henka(f, f_trim(f.eInput->text()));
    // Without tables, the function returns before s_html_show, so the browser keeps its previous
    // page.
    if (tables.isEmpty()) return;
    page = f.st.html.page_head + QStringLiteral("<p class=MsoNormal>") + tables +
           QStringLiteral("</p></body></html>");
  } else if (f.entry.jp_entry_flag != 0) {
    page = f_jp_page(w, f);
  } else {
    page = f_ru_page(f);
  }
  s_html_show(f.st, page, kTargetForms);
}

void s_henka_saisho(TfHenka& w) {
  if (fMain == nullptr) return;
  TfMain& f = *fMain;
  if (f.entry.jp_entry_flag == 0) {
    // A Russian entry's superlative goes through the same path as the participle buttons.
    f_henka_part(w, kAdjSuperlative);
    return;
  }
  QString page;
  if (f_jp_adjective_class(f.entry.jp_class)) {
    // The adjective classes have one other table, so the button hides once that table is shown.
    w.b_saisho->setVisible(false);
    page = f_henka_jp_forms(f, 1);
  } else if (w.b_saisho->text() == kSaishoJapanese) {
    w.b_saisho->setVisible(false);
    page = f_henka_jp_bases(f, 1);
  } else if (w.b_saisho->text() == kSaishoDetails) {
    w.b_saisho->setText(kSaishoDetailed);
    page = f_henka_jp_forms(f, 0);
  } else {
    w.b_saisho->setText(kSaishoDetails);
    page = f_henka_jp_forms(f, 1);
  }
  s_html_show(f.st, page, kTargetForms);
}

void f_henka_part(TfHenka& /*w*/, int mode) {
  if (fMain == nullptr) return;
  TfMain& f = *fMain;
  // The window argument is unused; the page is always built for the main window's current entry.
  s_html_show(f.st, f_henka_adj(f, f.entry.mid, f.entry.capital_mask, mode), kTargetForms);
}
