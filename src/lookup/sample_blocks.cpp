/*
 * Writes the dictionary-page block of one word of the sample page. f_word_block walks the token's
 * form entries and opens a sub-block at each change of headword id: a numbered label, the form
 * line with stress and form names, then the headword line with reading, part of speech and
 * abbreviation note. A headword's description and translations are written only where its anchor
 * is first named, and later sub-blocks link back through SamplePageState.anchors. Each fully
 * written headword and its aspect partner enter the page's related-word list.
 */
#include "lookup/sample_blocks.h"

#include <algorithm>

#include "data/be_io.h"
#include "data/descriptions.h"
#include "data/file_kinds.h"
#include "data/file_slots.h"
#include "data/form_names.h"
#include "data/headword_text.h"
#include "data/part_of_speech.h"
#include "data/record_kinds.h"
#include "data/ru_markup.h"
#include "data/sorted_table.h"
#include "data/text_code.h"
#include "data/translation_record.h"
#include "lookup/entry_records.h"
#include "lookup/word_analysis.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

using namespace data;

namespace {

// Kind is a bit set from the analysis; exactly 64 is a form from the stored tables, the only kind
// with a stress record.
constexpr int kKindStored = 64;
constexpr int kKindAffixes = 8 | 4 | 2 | 1;
constexpr int kKindSuffix = 8;
constexpr int kKindCompound = 4;
constexpr int kKindReflexive = 16;
constexpr int kIndeclinable = 999;
const QString kPara = QStringLiteral("<p class=MsoNormal>");
const QString kNbsp = QStringLiteral("&nbsp;");

struct Stress {
  int rik = 0, rik2 = 0, pre = 0;
  bool operator!=(const Stress& o) const { return rik != o.rik || rik2 != o.rik2 || pre != o.pre; }
};

// The stress and preposition of a stored form (kind exactly 64), else none.
Stress f_form_stress(MainState& m, int kind, int mid, int hen) {
  Stress s;
  if (kind != kKindStored) return s;
  BinaryFile& forms = m.slot[d2_0];
  forms.clear_failure();
  // f_ndx_get leaves the file behind the value, here i_tan; s_rik follows.
  if (f_ndx_get(mid, hen, forms, 4, 2, 4, TFormRec::width, 0) < 0) return s;
  s.rik = f_be_read(1, forms);
  s.rik2 = f_be_read(1, forms);
  s.pre = f_be_read(2, forms);
  // A short read gives no stress at all rather than a partly filled one.
  if (forms.failed()) {
    forms.clear_failure();
    return {};
  }
  return s;
}

// The kana reading of a Japanese word; "" for a word the files do not hold.
QString f_jp_reading(MainState& m, int i_mid_jp) {
  // User words, with ids from m.user_entry_base up, are in the user file, so the d61_0 slot is
  // pointed there for the lookup and back afterwards.
  const bool user_word = i_mid_jp >= m.user_entry_base;
  if (user_word) s_fp_chg(m, m.user_file_path[du61_0]);
  int i_tan_f = 0;
  if (f_ndx_get(i_mid_jp, 0, m.slot[d61_0], 4, 0, 4, TJpWordRec::width, 0) > 0)
    i_tan_f = f_be_read(4, m.slot[d61_0]);
  m.slot[d61_0].clear_failure();
  if (user_word) s_fp_chg(m, m.file_path[d61_0]);
  return i_tan_f > 0 ? f_text_read(m, i_tan_f, kKindKanaReading) : QString();
}

// The translations of a headword: standard, then the user twins' while the switch is on.
QString f_block_translations(MainState& m, int mid) {
  QString out;
  // Pass 1 runs only with m.user_dic_switch set and repoints both d03 slots to the user files;
  // they are restored after the loop.
  const int passes = m.user_dic_switch != 0 ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    if (pass == 1) {
      s_fp_chg(m, m.user_file_path[du03_0]);
      s_fp_chg(m, m.user_file_path[du03_1]);
    }
    f_ndx_range(m, m.slot[d03_1], 0, mid, 4, TTransNdxRec::width, TTransNdxRec::address, 0);
    // A copy, so the reads inside the loop cannot change the list being walked through
    // m.range_address.
    const std::vector<int> addresses = m.range_address;
    for (const int address : addresses) {
      TranslationFields tr;
      if (!f_translation_read(m, m.slot[d03_0], address, tr)) continue;
      const int i_mid_jp = tr.i_mid_jp;
      const int i_dsc = tr.i_dsc;
      const QString& text = tr.text;
      out += kPara + kNbsp + f_jp_span(m, text);
      out += m.html.jp_span + QStringLiteral(" [") + f_page_esc(f_jp_reading(m, i_mid_jp)) +
             QStringLiteral("]</span>");
      if (i_dsc > 0)
        out += QStringLiteral("&nbsp;&nbsp;&nbsp;<br>") + f_jp_span(m, f_dsc_text(m, kDscFiles, i_dsc)) +
               QStringLiteral("</p>");
    }
  }
  if (passes == 2) {
    s_fp_chg(m, m.file_path[d03_0]);
    s_fp_chg(m, m.file_path[d03_1]);
  }
  return out;
}

// One headword's sub-block while it is written.
struct SubBlock {
  int mid = 0;
  HeadwordFields h;
  QString line;        // the headword line, written when the sub-block closes
  bool known = false;  // the headword already had its line on this page
  bool form_line = false;
  Stress stress;
};

}  // namespace

QString f_page_esc(const QString& text) {
  QString out = f_html_esc(text);
  out.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
  out.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
  return out;
}

void s_related_word_add(SamplePageState& page, int mid, bool seed) {
  // Linear search keeps first-seen order; the seed flag is ORed, so once true it stays true.
  for (auto& [id, flag] : page.related_words) {
    if (id != mid) continue;
    flag = flag || seed;
    return;
  }
  page.related_words.emplace_back(mid, seed);
}

QString f_word_block(TfMain& f, const RuToken& t, const std::vector<SampleForm>& forms, const QString& label,
                     SamplePageState& page) {
  MainState& m = f.st;
  QString dp;
  SubBlock b;
  int headword_number = 0;
  const QString typed = t.vtanj;
  const QString base = t.base;
  for (int e = t.first_form; e < t.first_form + t.form_count; ++e) {
    const SampleForm& entry = forms[e];
    if (e == t.first_form || entry.mid != b.mid) {
      b = SubBlock();
      b.mid = entry.mid;
      QString notes;
      if ((t.kind & kKindAffixes) != 0) notes = f_affix_anal(f, t.vtan, 1, 1, 0, QStringLiteral("0"));
      if ((t.kind & kKindReflexive) != 0) notes += f_sja_note(f);
      dp += kPara + u'(' + label + u'-' + QString::number(++headword_number) + u')' + kNbsp;
      if ((t.kind & (kKindSuffix | kKindCompound)) != 0) dp += f_ru_html(base, 0, 0, 0, 0) + kNbsp;
      // A compound is not read as a headword: it borrows i_gen from the last headword read on the
      // page and s_pt 0, so it is never indeclinable.
      if ((t.kind & kKindCompound) != 0) {
        b.line = notes;
        b.h.i_gen = page.last_i_gen;
        b.h.s_pt = 0;
      } else {
        f_headword_read(f, entry.mid, b.h);
        page.last_i_gen = b.h.i_gen;
        const QString bold =
            QStringLiteral("<b>") +
            f_ru_html(i_mid2tan1(m, entry.mid, kKindRu), b.h.s_rik, b.h.s_rik2, 0, b.h.i_hyj) +
            QStringLiteral("</b>");
        // A headword seen before links to its anchor; a new one is named with the next place and
        // appended, e.g. 3 anchors so far gives m3.
        const auto at = std::find(page.anchors.begin(), page.anchors.end(), entry.mid);
        b.known = at != page.anchors.end();
        const QString n = QString::number(b.known ? at - page.anchors.begin() : page.anchors.size());
        // The anchor is named as its links address it.
        b.line = notes + kPara + (b.known ? QStringLiteral("<a href=#m") : QStringLiteral("<a name=m")) + n +
                 u'>' + bold + QStringLiteral("</a>");
        if (!b.known) page.anchors.push_back(entry.mid);
        b.line += kNbsp + m.html.jp_span;
        if (b.h.i_yomi > 0) b.line += u'[' + f_page_esc(f_text_read(m, b.h.i_yomi, kKindKatakana)) + u']';
        b.line += QStringLiteral("【") + f_hin_name(m, b.h.c_hin, m.lang_flag) + QStringLiteral("】</span>");
        if (b.h.i_abbrev > 0) {
          b.line += kPara + kNbsp + f_headword_html(m, b.h.i_abbrev) + m.html.jp_span +
                    QStringLiteral("の短縮形</span>");
        }
      }
      // No form line when the token's word is the headword itself, when a guessed token is hidden
      // by cbAnalForm, or for an indeclinable headword with cbConstNotForm checked.
      const bool own_word = t.vpi_tan == b.h.i_gen;
      const bool hidden_guess = t.unknown && !f.cbAnalForm->isChecked();
      const bool indeclinable = b.h.s_pt == kIndeclinable && f.cbConstNotForm->isChecked();
      b.form_line = !own_word && !hidden_guess && !indeclinable;
      if (b.form_line) {
        b.stress = f_form_stress(m, t.kind, entry.mid, entry.hen);
        const QString shown = (t.kind & kKindSuffix) != 0 ? base : typed;
        const Stress s = (t.kind & kKindSuffix) != 0 ? Stress() : b.stress;
        dp += f_ru_html(shown, s.rik, s.rik2, s.pre, 0) + kNbsp;
      }
    } else if (b.form_line) {
      // Later entries of the same headword start a new indented line only when their stress
      // differs.
      const Stress s = f_form_stress(m, t.kind, entry.mid, entry.hen);
      if (s != b.stress) {
        dp += QStringLiteral("<br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;") +
              f_ru_html(typed, s.rik, s.rik2, s.pre, 0) + kNbsp;
        b.stress = s;
      }
    }
    // The form name is added as |name, in parentheses for analysed forms, and only if the text
    // after the last &nbsp; (the current form line) lacks it, so equal names appear once per line.
    if (b.form_line && (t.kind & kKindSuffix) == 0) {
      QString name = f_hen_name(m, entry.hen);
      if (t.kind != kKindStored) name = u'(' + name + u')';
      name = u'|' + name;
      if (m.lang_flag == 1) name = m.html.jp_span + name + QStringLiteral("</span>");
      const int last_space = dp.lastIndexOf(kNbsp);
      if (!dp.mid(last_space < 0 ? 0 : last_space + kNbsp.size()).contains(name)) dp += name;
    }
    const bool next_same = e + 1 < t.first_form + t.form_count && forms[e + 1].mid == b.mid;
    if (next_same) continue;
    if (b.form_line) dp += QStringLiteral("<br>");
    dp += b.line;
    // Compounds and headwords already on the page end at the headword line.
    if ((t.kind & kKindCompound) != 0 || b.known) continue;
    if (b.h.i_dsc > 0) dp += kPara + f_jp_span(m, f_dsc_text(m, kDscFiles, b.h.i_dsc));
    dp += QStringLiteral("</span></p>");
    dp += f_block_translations(m, b.mid);
    // Part-of-speech name "61" in form 2 and ids below 10 enter without the seed flag, so they
    // cannot start a phrase search.
    const bool preposition = f_hin_name(m, b.h.c_hin, 2) == QStringLiteral("61") || b.mid < 10;
    s_related_word_add(page, b.mid, !preposition);
    // The aspect partner is a seed too; the imperfective wins when both are set.
    if (b.h.i_mid_impf > 0) {
      s_related_word_add(page, b.h.i_mid_impf, true);
    } else if (b.h.i_mid_pf > 0) {
      s_related_word_add(page, b.h.i_mid_pf, true);
    }
  }
  return dp;
}
