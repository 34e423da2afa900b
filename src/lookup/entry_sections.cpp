/*
 * Builds the HTML body of a Russian entry page from the dictionary files. f_phrase_html reads a
 * phrase record and hands its fields to f_phrase_info_html. That function and f_mid_html each
 * assemble their own lines and pass the text to f_trans_html, which appends the translations.
 * f_trans_html walks the translation index range of the entry, and for each record reads the
 * Japanese word's written form and reading. All builders share MainState's slot files and its
 * range_address list. f_trans_html and its per-word lookups repoint slots at user files with
 * s_fp_chg and point them back before returning.
 */
#include "lookup/entry_sections.h"

#include <QListWidget>

#include "data/descriptions.h"
#include "data/file_slots.h"
#include "data/headword_text.h"
#include "data/record_kinds.h"
#include "data/ru_markup.h"
#include "data/sorted_table.h"
#include "data/text_code.h"
#include "data/translation_record.h"
#include "lookup/entry_records.h"
#include "lookup/list_windows.h"
#include "lookup/result_lists.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

using namespace data;

QString f_trans_html(TfMain& f, const QString& text, int entry_id, int list_flag) {
  MainState& m = f.st;
  QString out = text;
  if (list_flag == 0) s_trans_clear(f, 1);
  // A second pass runs only while the user-dictionary switch is nonzero, so the same entry id is
  // also read from the user twins.
  const int passes = m.user_dic_switch != 0 ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    if (pass == 1) {
      // Both translation slots stay on the user files for the rest of the loop; the block after
      // the loop puts them back.
      s_fp_chg(m, m.user_file_path[du03_0]);
      s_fp_chg(m, m.user_file_path[du03_1]);
    }
    // Collects into m.range_address the addresses of the translation records whose index key is
    // entry_id.
    f_ndx_range(m, m.slot[d03_1], 0, entry_id, 4, TTransNdxRec::width, TTransNdxRec::address, 0);
    const std::vector<int> addresses = m.range_address;  // the reads below reuse the range lists
    for (const int address : addresses) {
      TranslationFields tr;
      if (!f_translation_read(m, m.slot[d03_0], address, tr)) continue;
      const int i_mid_jp = tr.i_mid_jp;
      const int i_dsc = tr.i_dsc;
      const QString& t = tr.text;
      int i_tan_h = 0, i_tan_f = 0;
      // Japanese ids at or above user_entry_base live in the user word file, so d61_0 is repointed
      // for this one lookup and restored right after it.
      const bool user_word = i_mid_jp >= m.user_entry_base;
      if (user_word) s_fp_chg(m, m.user_file_path[du61_0]);
      // i_tan_h is the written-form text id; when it is found, the next 4 bytes read from the file
      // give the reading id.
      i_tan_h = f_ndx_get(i_mid_jp, 0, m.slot[d61_0], 4, 0, 4, TJpWordRec::width, 0);
      if (i_tan_h > 0) i_tan_f = f_be_read(4, m.slot[d61_0]);
      if (user_word) s_fp_chg(m, m.file_path[d61_0]);
      // A missing id gives empty text, so a line can come out as "T []".
      const QString w = i_tan_h > 0 ? f_text_read(m, i_tan_h, kKindJpText) : QString();
      const QString y = i_tan_f > 0 ? f_text_read(m, i_tan_f, kKindKanaReading) : QString();
      // The page line uses the translation record's own text, while the list item built below uses
      // the Japanese word's written form; both carry the reading.
      out += f_jp_span(m, t + QStringLiteral(" [") + y + QStringLiteral("]")) + QStringLiteral("<br>");
      if (list_flag == 0) {
        const QString item = w + QStringLiteral(" [") + y + QStringLiteral("]");
        f.lbWordTrans->addItem(item);
        if (fWordTrans != nullptr) fWordTrans->lbWordTrans->addItem(item);
      }
      if (i_dsc > 0)
        out +=
            QStringLiteral("    ") + f_jp_span(m, f_dsc_text(m, kDscFiles, i_dsc)) + QStringLiteral("<br>");
      // lbTrans gets the Japanese id at the same index as the item in lbWordTrans, which is how a
      // click maps back to an id.
      if (list_flag == 0) f.lbTrans->addItem(QString::number(i_mid_jp));
    }
  }
  // The slots are restored only when the user pass actually ran.
  if (passes == 2) {
    s_fp_chg(m, m.file_path[d03_0]);
    s_fp_chg(m, m.file_path[d03_1]);
  }
  return out;
}

QString f_mid_html(TfMain& f, const QString& form_lines, int entry_id, const QString& hin_label, int i_yomi,
                   int i_abbrev, int i_dsc, const QString& impf_html, const QString& pf_html,
                   const QString& gen_html, int list_flag) {
  MainState& m = f.st;
  const QString& span = m.html.jp_span;
  // This paragraph stays open through the translations and is closed after f_trans_html returns.
  QString text = QStringLiteral("<p class=MsoNormal>");
  if (i_yomi > 0)
    text += span + QStringLiteral(" [") + f_html_esc(f_text_read(m, i_yomi, kKindKatakana)) +
            QStringLiteral("]</span>");
  // The break is added even without a reading, so the label always starts a new line.
  text += QStringLiteral("<br>");
  if (!hin_label.isEmpty()) text += span + QStringLiteral("【") + hin_label + QStringLiteral("】</span><br>");
  // Each ready-made HTML part is paired with its caption from the main window, in the order
  // imperfective, perfective, genitive; empty parts are skipped.
  const std::pair<const QString*, const QString*> partners[] = {
      {&impf_html, &f.impf_caption}, {&pf_html, &f.pf_caption}, {&gen_html, &f.tan_gen_caption}};
  for (const auto& [html, caption] : partners)
    if (!html->isEmpty())
      text += span + QStringLiteral("(") + *caption + QStringLiteral(": </span>") + *html +
              QStringLiteral(")<br>");
  if (i_abbrev > 0) {
    text += f_headword_html(m, i_abbrev) + span + QStringLiteral("の短縮形</span><br>");
  }
  if (!form_lines.isEmpty()) text += QStringLiteral("<br>") + form_lines + QStringLiteral("<br>");
  text += QStringLiteral("<br>");
  if (i_dsc > 0) text += f_jp_span(m, f_dsc_text(m, kDscFiles, i_dsc)) + QStringLiteral("<br>");
  return f_trans_html(f, text, entry_id, list_flag) + QStringLiteral("</p>");
}

QString f_phrase_info_html(TfMain& f, int phrase_id, int i_yomi, int i_abbrev, int i_dsc) {
  MainState& m = f.st;
  const QString& span = m.html.jp_span;
  QString text;
  if (i_yomi > 0)
    text = span + QStringLiteral("[") + f_html_esc(f_text_read(m, i_yomi, kKindKatakana)) +
           QStringLiteral("]</span><br>");
  if (i_abbrev > 0) {
    text += QStringLiteral("&nbsp;") + f_headword_html(m, i_abbrev) + span +
            QStringLiteral("の短縮形</span><br>");
  }
  if (i_dsc > 0) text += f_jp_span(m, f_dsc_text(m, kDscFiles, i_dsc)) + QStringLiteral("</br>");
  // list_flag 1 leaves the translation lists untouched when phrase translations are added.
  return f_trans_html(f, text, phrase_id, 1);
}

QString f_phrase_html(TfMain& f, int phrase_id, int paragraph_flag) {
  PhraseFields p;
  if (!f_phrase_read(f, phrase_id, p)) return {};
  // The lines under the phrase read other headwords (an abbreviation's target), so the phrase's
  // own text is taken first.
  const QString phrase = f_headword_html(f.st, phrase_id);
  const QString info = f_phrase_info_html(f, phrase_id, p.i_yomi, p.i_abbrev, p.i_dsc);
  const QString item = QStringLiteral("<b>") + phrase + QStringLiteral("</b>&nbsp;") + info;
  // A nonzero paragraph_flag returns the bare item so the caller can place it inside its own
  // markup.
  if (paragraph_flag != 0) return item;
  return QStringLiteral("<p class=MsoNormal>* ") + item + QStringLiteral("</p>");
}
