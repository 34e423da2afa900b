/*
 * Builds the detail page of one Russian entry. f_entry_source turns the source into the entry's
 * text and id. The id kExplainedWord stands for the word of the affix analysis and has no record.
 * Ids below user_phrase_base are read as headwords, and any id without a headword record is read
 * as a phrase. For a headword, the page fills f.entry, the related-phrase lists with their limited
 * phrase and example blocks, and the partner rows. It then adds the analysis notes and the form
 * lines that the typed input spells. It assembles heading, notes, middle part and blocks into one
 * page. A failed reread of the headword ends the call without a page.
 */
#include <QListWidget>
#include <algorithm>
#include <optional>

#include "data/accusative.h"
#include "data/file_slots.h"
#include "data/form_names.h"
#include "data/grammar_attributes.h"
#include "data/headword_text.h"
#include "data/html_page.h"
#include "data/key_modes.h"
#include "data/lang_msg.h"
#include "data/part_of_speech.h"
#include "data/record_kinds.h"
#include "data/rtf_line.h"
#include "data/ru_markup.h"
#include "data/sorted_table.h"
#include "data/text_code.h"
#include "lookup/entry_pages.h"
#include "lookup/entry_records.h"
#include "lookup/entry_sections.h"
#include "lookup/entry_voice.h"
#include "lookup/history_add.h"
#include "lookup/list_windows.h"
#include "lookup/partner_rows.h"
#include "lookup/result_lists.h"
#include "lookup/rtf_reader.h"
#include "lookup/trim.h"
#include "lookup/word_analysis.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"
#include "wordforms/tf_henka.h"

using namespace data;

namespace {

// Has neither bit 16 nor any of bits 1 to 8, so f_analysis_notes adds no notes and leaves the word
// as typed.
constexpr int kNoAnalysis = 64;
constexpr int kExplainedWord = -2;
// Joins a phrase's text to its id, so that sorting by text carries the id along.
const QString kPhraseSeparator = QStringLiteral(">>>1<<<");

// Where the entry comes from: its text F and id; false when the source's list has no selection.
bool f_entry_source(TfMain& f, int source, QString& text, int& id) {
  QListWidget* list = nullptr;
  QListWidget* ids = nullptr;
  // Only source 11 keeps the list text untrimmed.
  bool trimmed = true;
  switch (source) {
    case 0:
      list = f.lbWordSelect, ids = f.lbSelect;
      break;
    case 1:
      list = f.lbWordTrans, ids = f.lbTrans;
      break;
    case 11:
      list = fWordTrans != nullptr ? fWordTrans->lbWordTrans : nullptr, ids = f.lbTrans, trimmed = false;
      break;
    case 2:
      list = f.lbWordPhrase, ids = f.lbPhrase;
      break;
    case 12:
      list = fWordPhrase != nullptr ? fWordPhrase->lbWordPhrase : nullptr, ids = f.lbPhrase;
      break;
    // Sources 3 and 4 reopen the partner rows, with the ids that s_partner_rows_set stored for the
    // previous page.
    case 3:
      text = f_trim(f.re_impf_word->toPlainText());
      id = f.entry.mid_partner;
      return true;
    case 4:
      text = f_trim(f.re_tan_gen->toPlainText());
      id = f.entry.mid_gen;
      return true;
    // Source 10 shows the current entry again, with its stored text.
    case 10:
      id = f.entry.mid;
      text = i_mid2tan1(f.st, id, 8);
      return true;
    // Any other source takes the first hit; it fails when either list is empty.
    default:
      if (f.lbWordSelect->count() == 0 || f.lbSelect->count() == 0) return false;
      text = f_trim(f.lbWordSelect->item(0)->text());
      id = f.lbSelect->item(0)->text().toInt();
      return true;
  }
  if (list == nullptr) return false;
  const int row = list->currentRow();
  if (row < 0 || row >= ids->count()) return false;
  text = trimmed ? f_trim(list->item(row)->text()) : list->item(row)->text();
  id = ids->item(row)->text().toInt();
  return true;
}

// The related-phrase lists and blocks of one headword.
struct PhraseBlocks {
  QString phrases;
  QString examples;
  // Number of phrase ids after f_distinct; it is also each limit when everything is shown.
  int distinct = 0;
  // The met counts include items past their limit. A count above its limit enables the detail
  // button.
  int phrases_met = 0;
  int examples_met = 0;
  int phrase_limit = 0;
  int example_limit = 0;
};

// Drops only adjacent repeats: {5,5,7,5} gives {5,7,5}.
std::vector<int> f_distinct(const std::vector<int>& ids) {
  std::vector<int> out;
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (i == 0 || ids[i] != ids[i - 1]) out.push_back(ids[i]);
  return out;
}

void s_phrase_lists_build(TfMain& f, int source, const std::vector<int>& phrase_ids, PhraseBlocks& b) {
  s_phrase_clear(f);
  QStringList items;
  for (const int id : phrase_ids) items << i_mid2tan1(f.st, id, 8) + kPhraseSeparator + QString::number(id);
  // A stable, case-insensitive sort, so equal texts keep their index order.
  std::stable_sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  // Source 10, the full display, shows every phrase and example.
  const bool all = source == 10;
  // The up-down's position, which shut-down saves: the edit may hold text it did not take.
  b.phrase_limit = all || f.cbAllPhrase->isChecked() ? b.distinct : f.ud_max_phrase->position();
  b.example_limit = all || f.cbAllSample->isChecked() ? b.distinct : f.ud_max_sample->position();
  int phrases_added = 0, examples_added = 0;
  for (const QString& item : items) {
    // lastIndexOf finds the separator appended last, even if the text itself holds one.
    const qsizetype cut = item.lastIndexOf(kPhraseSeparator);
    const QString text = item.left(cut);
    const int id = item.mid(cut + kPhraseSeparator.size()).toInt();
    f.lbPhrase->addItem(QString::number(id));
    f.lbWordPhrase->addItem(text);
    if (fWordPhrase != nullptr) fWordPhrase->lbWordPhrase->addItem(text);
    // A text ending in ".", "!" or "?" counts as an example; any other counts as a phrase.
    const bool example =
        text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char('!')) || text.endsWith(QLatin1Char('?'));
    if (example) {
      // Post-increment: with a limit of 3, the first three examples are added (counts 0, 1 and 2
      // are below 3) and the fourth only counts.
      if (examples_added++ < b.example_limit) b.examples += f_phrase_html(f, id, 0);
      ++b.examples_met;
    } else {
      if (phrases_added++ < b.phrase_limit) b.phrases += f_phrase_html(f, id, 0);
      ++b.phrases_met;
    }
  }
}

// The partner rows for the headword's aspect partners and related word; gives their HTML.
void s_partner_rows_set(TfMain& f, const HeadwordFields& h, QString& impf_html, QString& pf_html,
                        QString& gen_html) {
  MainState& m = f.st;
  // An entry without partners must not leave the previous entry's behind the two buttons.
  f.entry.mid_partner = 0;
  f.entry.mid_gen = 0;
  // Font size of the partner rows' rich text: 22 with touch pad 0 checked, else 36.
  const QString rtf_size = f.rbTouchPad0->isChecked() ? QStringLiteral("22") : QStringLiteral("36");
  const int one_row = f_partner_rows_height(f, 1);
  // The upper row shows the imperfective partner when there is one, else the perfective. With
  // both, only the imperfective is shown.
  const bool upper = h.i_mid_impf > 0 || h.i_mid_pf > 0;
  if (upper) {
    const bool impf = h.i_mid_impf > 0;
    const int partner = impf ? h.i_mid_impf : h.i_mid_pf;
    f.b_impf_word->setText(impf ? f.impf_caption : f.pf_caption);
    f.entry.mid_partner = partner;
    s_rtf_load(f.re_impf_word, f_head_rtf(m, partner, rtf_size));
    (impf ? impf_html : pf_html) = f_headword_html(m, partner);
    f.p_impf_word->show();
  }
  // With an upper row, the related word takes the second row and the panel grows to two rows.
  // Without one, it takes the upper row under the related-word caption and becomes mid_partner, so
  // source 3 opens it while mid_gen stays 0.
  if (h.i_mid_gen > 0) {
    gen_html = f_headword_html(m, h.i_mid_gen);
    if (upper) {
      f.b_tan_gen->setText(f.tan_gen_caption);
      f.entry.mid_gen = h.i_mid_gen;
      s_rtf_load(f.re_tan_gen, f_head_rtf(m, h.i_mid_gen, rtf_size));
      f.p_tan_gen->show();
      f.p_impf_tan->setFixedHeight(f_partner_rows_height(f, 2));
      f.p_tan_gen->setFixedHeight(one_row);
      f.p_impf_word->setFixedHeight(one_row);
    } else {
      f.b_impf_word->setText(f.tan_gen_caption);
      f.entry.mid_partner = h.i_mid_gen;
      s_rtf_load(f.re_impf_word, f_head_rtf(m, h.i_mid_gen, rtf_size));
      f.p_impf_word->show();
      f.p_tan_gen->hide();
      f.p_impf_tan->setFixedHeight(one_row);
      f.p_impf_word->setFixedHeight(one_row);
    }
    f.p_impf_tan->show();
    return;
  }
  // No related word: the second row is hidden, and the panel is one row high or hidden depending
  // on the upper row.
  f.p_tan_gen->hide();
  if (upper) {
    f.p_impf_tan->setFixedHeight(one_row);
    f.p_impf_word->setFixedHeight(one_row);
    f.p_impf_tan->show();
  } else {
    f.p_impf_tan->hide();
  }
}

struct FormRow {
  int text_id = 0, s_rik = 0, s_rik2 = 0, s_pre = 0, form = 0;
  // False for forms the analysis estimated; their names are shown in parentheses.
  bool stored = true;
};

// Which inflected forms of the headword the typed key spells, one line per spelling; `mask` is
// the capital mask of the typed text. Nothing when the headword cannot be read again.
std::optional<QString> f_form_lines(TfMain& f, int id, const QString& key, int mask,
                                    const HeadwordFields& h) {
  MainState& m = f.st;
  std::vector<FormRow> rows;
  // A positive t is the key's text id, and the stored forms are used. 0 falls back to the analysis
  // when cbAnalForm is checked. A negative t gives no rows.
  const int t = f_key_find(m, key, 8, 0, 0);
  if (t > 0) {
    f_ndx_range(m, m.slot[d2_2], 0, t, 4, TFormNdxRec::width, TFormNdxRec::address, 0);
    const std::vector<int> addresses = m.range_address;
    BinaryFile& forms = m.slot[d2_0];
    for (const int address : addresses) {
      forms.clear_failure();
      // Each d2_0 record begins with its headword id. Forms of other headwords that share the
      // spelling are skipped.
      if (!forms.seek(address) || f_be_read(4, forms) != id) continue;
      FormRow r;
      r.text_id = t;
      // Record layout after the id: form 2 bytes, 4 skipped, s_rik 1, s_rik2 1, s_pre 2.
      r.form = f_be_read(2, forms);
      forms.skip(4);
      r.s_rik = f_be_read(1, forms);
      r.s_rik2 = f_be_read(1, forms);
      r.s_pre = f_be_read(2, forms);
      if (forms.failed()) {
        forms.clear_failure();
        continue;
      }
      rows.push_back(r);
    }
  } else if (t == 0 && f.cbAnalForm->isChecked()) {
    // f_gb_anal returns a count and leaves its forms in m.scratch. They are taken up to that count
    // or the first 0, with the headword's own s_rik values.
    const int n = f_gb_anal(f, key, 1);
    const std::vector<int> estimated = m.scratch;
    for (int i = 0;
         i < n && i < static_cast<int>(estimated.size()) && estimated[static_cast<std::size_t>(i)] != 0; ++i)
      rows.push_back({0, h.s_rik, h.s_rik2, 0, estimated[static_cast<std::size_t>(i)], false});
  }

  QString lines;
  QString hin_code, letter;
  bool first = true;
  FormRow previous;
  for (const FormRow& r : rows) {
    int form = f_hen_base(r.form);
    // At most two passes per row: pass 0 names the row's form, and pass 1 names the form that
    // f_hen_acc derives from it. The four values tested on the next line end the passes.
    for (int pass = 0; pass < 2; ++pass) {
      form = f_hen_prt_nom(form);
      if (form == 0x500 || form == 0x600 || form == 0x700 || form == 0x800) break;
      if (f_hen_anim_chk(pass, form)) {
        HeadwordFields again;
        // A failed reread makes the whole page give up. hin_code and letter keep their values for
        // later rows and passes until they are read again.
        if (!f_headword_read(f, id, again)) return std::nullopt;
        hin_code = f_hin_name(m, again.c_hin, 2);
        letter = again.c_live >= 1 && again.c_live <= 37 ? f_attr_letter(again.c_live) : QString();
      }
      const QString name = f_hen_name(m, form);
      const QString label =
          r.stored ? QStringLiteral("|") + name : QStringLiteral("|(") + name + QStringLiteral(")");
      // A new line starts whenever text id, s_rik, s_rik2 or s_pre changes. Otherwise only a
      // differing form adds a label, so one spelling with forms A then B gives "key|A|B" on a
      // single line.
      if (first || r.text_id != previous.text_id || r.s_rik != previous.s_rik ||
          r.s_rik2 != previous.s_rik2 || r.s_pre != previous.s_pre) {
        if (!lines.isEmpty()) lines += QStringLiteral("</span><br>");
        lines += f_ru_html(key, r.s_rik, r.s_rik2, r.s_pre, mask);
        if (m.lang_flag == 1) lines += m.html.jp_span;
        lines += label;
      } else if (form != previous.form) {
        lines += label;
        if (m.lang_flag == 0) lines += QLatin1Char(' ');
      }
      first = false;
      previous = r;
      // previous holds the last named form rather than the row's raw form, so the comparison is
      // against what was shown.
      previous.form = form;
      if (pass == 0) {
        form = f_hen_acc(form, hin_code, letter);
        if (form == 0) break;
      }
    }
  }
  return lines;
}

// The notes of a word reached through the word analysis (empty for any other) and the word
// whose forms the form lines name: the typed key without the affixes the analysis split off.
struct AnalysisNotes {
  QString notes;
  QString word;
};

AnalysisNotes f_analysis_notes(TfMain& f, const QString& key, const QString& text, const QString& stored,
                               const HeadwordFields& h, int analysis_flag, int list_mode) {
  const int kind = f.analysis_kind;
  AnalysisNotes a;
  a.word = key;
  QString stem = text, suffix;
  // Bit 16 drops the last two characters of key and text and passes them on as the suffix. For an
  // 8-character key the word becomes 6 characters; a shorter key becomes empty.
  if (kind & 16) {
    a.notes = f_sja_note(f);
    a.word = key.left(std::max<qsizetype>(0, key.size() - 2));
    stem = text.left(std::max<qsizetype>(0, text.size() - 2));
    suffix = QStringLiteral("ся");
  }
  if (kind & 15) {
    // The affix analysis takes the shortened key when bit 4 or 8 is set, else the stem. Its notes
    // come before those from bit 16.
    a.notes = f_affix_anal(f, (kind & 12) ? a.word : stem, 1, analysis_flag, list_mode, suffix) + a.notes;
    // The listed text is prefix(es) + headword, so what stands before the headword's own length
    // is the prefix; the typed word loses as many characters.
    const qsizetype n = stem.size() - stored.size();
    // With a key of 10 characters and bit 16 set, a.word has 8 characters. A 9-character stem over
    // a 6-character stored headword gives n = 3, and key.mid(3, 5) keeps characters 3 to 7 without
    // the suffix.
    if ((kind & 3) && n >= 0 && n <= a.word.size()) a.word = key.mid(n, a.word.size() - n);
  }
  // Non-empty notes end with the stored headword in bold, carrying its record's marks.
  if (!a.notes.isEmpty())
    a.notes += QStringLiteral("<p class=MsoNormal><br><b>") +
               f_ru_html(stored, h.s_rik, h.s_rik2, 0, h.i_hyj) + QStringLiteral("</b></p>");
  return a;
}

QString f_block(TfMain& f, const QString& english, const QString& japanese, const QString& block) {
  // An empty block adds nothing, not even its heading.
  if (block.isEmpty()) return {};
  return QStringLiteral("<p class=MsoNormal><br>&nbsp;") + f.st.html.jp_span +
         f_lang_text(f.st, english, japanese) + QStringLiteral("</span></p>") + block;
}

}  // namespace

void s_ru_entry_show(TfMain& f, int source, int analysis_flag, int list_mode) {
  MainState& m = f.st;
  QString text;
  int id = 0;
  if (fHenka != nullptr && fHenka->isVisible()) fHenka->close();
  // Taken before the source is read, and selected again once the page is shown.
  const int hit_index = f.lbWordSelect->currentRow();
  if (!f_entry_source(f, source, text, id)) return;
  f.entry.jp_entry_flag = 0;
  // Text in lPrePos that is not a number gives kind 0.
  f.analysis_kind = f.lPrePos->text().toInt();
  // Translation-list and partner-row sources never show analysis notes.
  if (source == 1 || source == 11 || source == 3 || source == 4) f.analysis_kind = kNoAnalysis;
  if (source == 0)
    f.lbSelA->setText(QStringLiteral("[%1/%2]").arg(hit_index + 1).arg(f.lbWordSelect->count()));
  s_history_add(f, text, kHistoryRu);

  HeadwordFields h;
  PhraseFields p;
  QString stored, heading, label;
  PhraseBlocks blocks;
  bool headword = false;
  if (id == kExplainedWord) {
    f.entry.mid = kExplainedWord;
    f.entry.capital_mask = f.entry.pattern = f.entry.keimei_ptn = f.entry.mid_gen = 0;
  } else {
    // User phrase ids skip the headword read. A user index that cannot be opened ends the call
    // without a page.
    if (id < m.user_phrase_base && !f_headword_read(f, id, h)) return;
    headword = h.i_gen > 0;
  }
  if (headword) {
    f.entry.mid = id;
    f.entry.capital_mask = h.i_hyj;
    f.entry.pattern = h.s_pt_h;
    f.entry.keimei_ptn = h.keimei_ptn;
    f.entry.mid_gen = h.i_mid_gen;
    stored = i_mid2tan1(m, id, 8);
    f.entry.text = text;
    // The record's marks fit only a text of the stored length; any other text is shown plain.
    heading = text.size() == stored.size() ? f_ru_html(text, h.s_rik, h.s_rik2, 0, h.i_hyj)
                                           : f_ru_html(text, 0, 0, 0, 0);
    label = f_hin_name(m, h.c_hin, m.lang_flag);
    const QString letter = h.c_live >= 1 && h.c_live <= 37 ? f_attr_letter(h.c_live) : QString();
    // Only the attribute letters f, t and m add their name after "/".
    if (letter == QLatin1String("f") || letter == QLatin1String("t") || letter == QLatin1String("m"))
      label += QStringLiteral("/") + f_attr_name(letter);
    // The phrase index keyed by headword id yields the i_mid_m field of each match, the related
    // phrase ids.
    f_ndx_range(m, m.slot[d1c_2], 0, id, 4, TPhraseNdxRec::width, TPhraseNdxRec::i_mid_m, 0);
    const std::vector<int> phrase_ids = f_distinct(m.range_address);
    blocks.distinct = static_cast<int>(phrase_ids.size());
    // The lists are built for source 10, or when rbPhraseList1 is checked and no tutor lookup
    // runs, unless the label is "前置詞" while rbPrepos1 is unchecked.
    const bool list_step = ((f.rbPrepos1->isChecked() || label != QStringLiteral("前置詞")) &&
                            f.rbPhraseList1->isChecked() && m.tutor_lookup_flag == 0) ||
                           source == 10;
    if (list_step) {
      s_phrase_lists_build(f, source, phrase_ids, blocks);
      f.PageControl3->setTabText(f.PageControl3->indexOf(f.ts_phrase),
                                 f.phrase_caption + QStringLiteral("(%1)").arg(blocks.distinct));
    }
    // Without the list step, limits and met counts stay 0. The button then depends only on the
    // third test: a tutor lookup or list mode 0 with any phrase.
    const bool more = blocks.phrases_met > blocks.phrase_limit ||
                      blocks.examples_met > blocks.example_limit ||
                      ((m.tutor_lookup_flag != 0 || f.rbPhraseList0->isChecked()) && blocks.distinct > 0);
    f.b_detail->setText(more ? f.detail_caption + QStringLiteral("(%1)").arg(blocks.distinct)
                             : f.detail_caption);
    f.b_detail->setEnabled(more);
  } else if (id != kExplainedWord) {
    if (!f_phrase_read(f, id, p)) return;
    f.entry.mid = 0;
    f.b_detail->setEnabled(false);
    heading = f_headword_html(m, id);
    // Copying the phrase fields into h lets the shared code below read one struct. s_pt and the
    // partner ids stay 0, so word forms are disabled and the partner rows hidden.
    h.i_abbrev = p.i_abbrev, h.i_dsc = p.i_dsc, h.i_yomi = p.i_yomi, h.i_voice = p.i_voice;
  }

  s_entry_voice(f, h.i_voice, false);
  if (f.b_tutor->hasFocus() && f.rbExerciseSound1->isChecked()) return;
  f.b_henka->setEnabled(h.s_pt != 0 && h.s_pt != 11);
  // A page that said a text was not found may have disabled it.
  f.b_sep->setEnabled(true);
  QString impf_html, pf_html, gen_html;
  s_partner_rows_set(f, h, impf_html, pf_html, gen_html);

  // The typed text's capitals are taken now: the notes rerun the analysis, which leaves the
  // capital mask of the headwords it reads.
  const QString key = f_ru_key(m, f_trim(f.eInput->text()));
  const int typed_mask = m.capital_mask;
  const AnalysisNotes analysis = f_analysis_notes(f, key, text, stored, h, analysis_flag, list_mode);
  const QString& notes = analysis.notes;
  QString form_lines;
  // Form lines come only for sources other than the lists and partner rows, and only for
  // headwords. When the key equals the text they also need cbConstNotForm unchecked.
  const bool form_source =
      source != 1 && source != 11 && source != 2 && source != 12 && source != 3 && source != 4;
  if (form_source && headword && (key != text || !f.cbConstNotForm->isChecked())) {
    const std::optional<QString> lines = f_form_lines(f, id, analysis.word, typed_mask, h);
    if (!lines) return;
    form_lines = *lines;
  }
  if (m.lang_flag == 1) form_lines += QStringLiteral("</span>");

  const QString opener = QStringLiteral("<span lang=RU style='font-size:") + m.html.font_size_text[2] +
                         QStringLiteral("pt;font-family:Arial'><b>");
  // With notes, the heading is the plain text and the marked heading moves to the end of the
  // notes.
  QString page = notes.isEmpty() ? opener + heading + QStringLiteral("</b></span></p>")
                                 : opener + f_ru_html(text, 0, 0, 0, 0) + QStringLiteral("</b></span></p>") +
                                       notes + QStringLiteral("<br>");
  // The explained word has no record, so it has no middle part.
  if (id != kExplainedWord)
    page +=
        f_mid_html(f, form_lines, id, label, h.i_yomi, h.i_abbrev, h.i_dsc, impf_html, pf_html, gen_html, 0);
  page += f_block(f, QStringLiteral("&lt;&lt;Phrase&gt;&gt;"), QStringLiteral("&lt;&lt;熟語&gt;&gt;"),
                  blocks.phrases);
  page += f_block(f, QStringLiteral("&lt;&lt;Example&gt;&gt;"), QStringLiteral("&lt;&lt;文例&gt;&gt;"),
                  blocks.examples);
  s_html_show(m, m.html.page_head + page + QStringLiteral("</body></html>"), kTargetTrans);

  if (hit_index >= 0 && hit_index < f.lbWordSelect->count()) f.lbWordSelect->setCurrentRow(hit_index);
  if (f.rbResultMode1->isChecked()) f.PageControl3->setCurrentWidget(f.ts_detail);
  if (f.rbResultMode2->isChecked()) f.PageControl3->setCurrentWidget(f.ts_list);
}
