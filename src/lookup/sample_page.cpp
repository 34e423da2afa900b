/*
 * Writes the two frames of the sample page, samp0.htm (the text with each analysed word linked to
 * its block) and samp1.htm (the blocks), then shows sample.htm in the main browser. s_sample_page
 * walks the tokens in page order: a number gets its reading, a word met earlier links to that
 * block, and other words with form entries get a block from f_word_block. The blocks fill a
 * SamplePageState whose related words then select stored phrases, appended to both frames under
 * numbers after the text's tokens.
 */
#include "lookup/sample_page.h"

#include <algorithm>

#include "data/file_kinds.h"
#include "data/headword_text.h"
#include "data/html_page.h"
#include "data/record_kinds.h"
#include "data/sorted_table.h"
#include "data/text_code.h"
#include "lookup/dim_report.h"
#include "lookup/entry_sections.h"
#include "numbers/num_read.h"
#include "lookup/sample_blocks.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

using namespace data;

namespace {

constexpr int kMainBrowser = 0;
// Range fields of d1c_2: the phrase id, its place and address.
constexpr int kSelectPhrase = 109;
// Range field at byte 9 of a d1c_0 record: the headword of the phrase word.
constexpr int kSelectWordMid = TPhraseWordRec::i_mid;
// Word-text ids that phrase word lists use for punctuation.
constexpr int kPunctuationIdMax = 9;
const QString kPara = QStringLiteral("<p class=MsoNormal>");
const QString kEmptyPara = QStringLiteral("<p class=MsoNormal>&nbsp;</p>");

bool f_related_has(const SamplePageState& page, int mid) {
  return std::any_of(page.related_words.begin(), page.related_words.end(),
                     [mid](const auto& w) { return w.first == mid; });
}

// The stored phrases that hold a form of a seed and whose words all are words of the text.
std::vector<int> f_related_phrases(MainState& m, const SamplePageState& page) {
  std::vector<int> phrases;
  // Only seeded words start a search, but a phrase's words may be any related word.
  for (const auto& [seed, flag] : page.related_words) {
    if (!flag) continue;
    const int n = f_ndx_range(m, m.slot[d1c_2], 0, seed, 4, TPhraseNdxRec::width, kSelectPhrase, 0);
    const std::vector<int> holders(m.range_value.begin(), m.range_value.begin() + n);
    s_dim_note(DimList::kSeedPhrases, holders.size());
    for (const int phrase : holders) {
      // Each phrase is tested once; the result keeps first-found order.
      if (std::find(phrases.begin(), phrases.end(), phrase) != phrases.end()) continue;
      const int words = f_ndx_range(m, m.slot[d1c_0], 0, phrase, 4, TPhraseWordRec::width, kSelectWordMid, 0);
      // A phrase with no listed words is not taken.
      bool all = words > 0;
      for (int w = 0; w < words && all; ++w) all = f_related_has(page, m.range_address[w]);
      if (all) phrases.push_back(phrase);
    }
  }
  return phrases;
}

// The label of an earlier block of the same word, or "" when there is none. Scans the tokens
// before the one directly before token k.
QString f_earlier_label(const std::vector<RuToken>& tokens, int k, const RuToken& t) {
  QString label;
  for (int j = 0; j + 1 < k; ++j) {
    const RuToken& s = tokens[j];
    // When both are unknown, the earlier token is compared part by part and the last matching part
    // gives the label, yet a whole-token match found later still wins by returning at once.
    if (s.unknown && s.part_count > 0 && t.unknown) {
      for (int p = 0; p <= s.part_count; ++p)
        if (tokens[s.first_part + p].vtan == t.vtan) label = f_token_label(j, p);
      continue;
    }
    if (s.vtan == t.vtan) return f_token_label(j);
  }
  return label;
}

}  // namespace

QString f_sample_link(const QString& label, const QString& shown, bool numbered) {
  const QString href = QStringLiteral("<a href=samp1.htm#") + label + QStringLiteral(" target=dic>");
  if (!numbered) return href + shown + QStringLiteral("</a>");
  // When numbered, the word becomes an anchor and its label follows as a separate link, e.g.
  // "(3)".
  return QStringLiteral("<a name=#") + label + u'>' + shown + QStringLiteral("</a>") + href + u'(' + label +
         QStringLiteral(")</a>");
}

void s_sample_page(TfMain& f, const std::vector<RuToken>& tokens, int text_count,
                   const std::vector<SampleForm>& forms) {
  MainState& m = f.st;
  // Restored before saving, so m.entry_hin leaves this call as it came.
  const QString entry_hin = m.entry_hin;
  const bool numbered = f.bNumDisp->text() == QStringLiteral("ON");
  SamplePageState page;
  QString tp = m.html.page_head + kPara;
  QString dp = m.html.page_head;

  for (const auto& [k, part] : f_page_order(tokens, text_count)) {
    const RuToken& t = part < 0 ? tokens[k] : tokens[tokens[k].first_part + part];
    QString label = f_token_label(k, part);
    const QString shown = f_page_esc(t.vtanj);
    QString reading;
    bool own_block = false;
    bool linked = false;
    if (t.vpi_tan == kTokenNumber) {
      reading = s_num_read(f, t.vtanj, 1);
      // A number gets a block only when s_num_read gives a reading.
      own_block = linked = !reading.isEmpty();
    } else if (t.vpi_tan >= 0 && t.kind != 0) {
      const QString earlier = f_earlier_label(tokens, k, t);
      if (!earlier.isEmpty()) {
        label = earlier;
        linked = true;
      } else {
        // Punctuation ids join unseeded, so phrases holding punctuation can pass the all-words
        // test.
        if (t.vpi_tan >= 1 && t.vpi_tan <= kPunctuationIdMax) s_related_word_add(page, t.vpi_tan, false);
        own_block = linked = t.form_count > 0;
      }
    }
    // A lone hyphen never gets a block of its own.
    if (t.vtanj == QStringLiteral("-")) own_block = false;

    if (linked) {
      tp += f_sample_link(label, shown, numbered);
    } else {
      // A | token becomes a line break in the text frame.
      tp += t.vtanj == QStringLiteral("|") ? QStringLiteral("<br>") : shown;
    }
    if (t.vs_delim != kDelimNone) tp += QChar(t.vs_delim);

    if (!own_block) continue;
    dp += kEmptyPara + kPara + QStringLiteral("<a name=") + label + QStringLiteral("></a>(") + label +
          QStringLiteral(")&nbsp;") + shown + QStringLiteral("</p>");
    if (t.vpi_tan == kTokenNumber) {
      dp += kPara + reading + QStringLiteral("</p>");
    } else {
      dp += f_word_block(f, t, forms, label, page);
    }
  }
  tp += QStringLiteral("</p>");

  const std::vector<int> phrases = f_related_phrases(m, page);
  s_dim_note(DimList::kRelatedPhrases, phrases.size());
  s_dim_note(DimList::kRelatedWords, page.related_words.size());
  s_dim_note(DimList::kAnchors, page.anchors.size());
  tp += kEmptyPara;
  dp += kEmptyPara;
  for (int i = 0; i < static_cast<int>(phrases.size()); ++i) {
    // Phrase labels follow the token labels: with text_count 12 the first phrase is 13.
    const QString k = QString::number(text_count + i + 1);
    const QString text = f_page_esc(i_mid2tan1(m, phrases[i], kKindRu));
    tp += kPara + f_sample_link(k, text, numbered) + QStringLiteral("</p>");
    dp += kPara + QStringLiteral("<a name=") + k + QStringLiteral("></a>(") + k + QStringLiteral(")&nbsp;") +
          f_phrase_html(f, phrases[i], 1) + QStringLiteral("</p>");
  }
  tp += QStringLiteral("</body></html>");

  m.entry_hin = entry_hin;
  // The text frame is also kept in f.word_page_buffer.
  f.word_page_buffer = tp;
  s_html_save(m, tp, QStringLiteral("samp0.htm"));
  s_html_save(m, dp, QStringLiteral("samp1.htm"));
  s_html_nav(m, QStringLiteral("sample.htm"), kMainBrowser);
  f.PageControl2->setCurrentWidget(f.ts_browser);
}
