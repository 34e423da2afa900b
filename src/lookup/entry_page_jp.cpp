/*
 * Builds the detail page of one Japanese word, with its Russian equivalents and the translation
 * lists that go with them. s_jp_entry_show picks the selected row, reads the word's record through
 * f_jp_word_read and fills the Japanese fields of f.entry. It then walks the word's translation
 * index. For each Russian equivalent it adds a page line with the equivalent's marked-up headword
 * and every Japanese word of that equivalent, which f_jp_words_of gathers. It also adds a row to
 * the three translation lists. With the user dictionary on, each reader switches MainState slots
 * to the user twins with s_fp_chg and back to the standard path before it returns.
 */
#include <QListWidget>

#include "data/descriptions.h"
#include "data/file_slots.h"
#include "data/headword_text.h"
#include "data/html_page.h"
#include "data/part_of_speech.h"
#include "data/record_kinds.h"
#include "data/ru_markup.h"
#include "data/sorted_table.h"
#include "data/text_code.h"
#include "lookup/entry_pages.h"
#include "lookup/entry_voice.h"
#include "lookup/history_add.h"
#include "lookup/list_windows.h"
#include "lookup/result_lists.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"
#include "wordforms/tf_henka.h"

using namespace data;

namespace {

// The written forms of an entry's translations, each behind "/", standard then user records.
QString f_jp_words_of(TfMain& f, int entry_id) {
  MainState& m = f.st;
  QString words;
  // Pass 0 reads the standard files; pass 1, taken only when the user dictionary switch is on,
  // reads the user twins of both translation slots.
  const int passes = m.user_dic_switch != 0 ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    if (pass == 1) {
      // Both slots stay on the user files for the whole of pass 1 and are set back to the standard
      // paths after the loop.
      s_fp_chg(m, m.user_file_path[du03_0]);
      s_fp_chg(m, m.user_file_path[du03_1]);
    }
    // Fills m.range_address with the addresses of every translation record that the d03_1 index
    // lists for entry_id.
    f_ndx_range(m, m.slot[d03_1], 0, entry_id, 4, TTransNdxRec::width, TTransNdxRec::address, 0);
    // The loop walks a copy, so the reads inside it do not depend on m.range_address staying
    // unchanged.
    const std::vector<int> addresses = m.range_address;
    for (const int address : addresses) {
      BinaryFile& records = m.slot[d03_0];
      // Clears any failure left by an earlier record, so that a bad record skips only itself.
      records.clear_failure();
      if (!records.seek(std::int64_t{address} + TTranslationRec::i_mid_jp)) continue;
      const int i_mid_jp = f_be_read(4, records);
      if (records.failed()) {
        records.clear_failure();
        continue;
      }
      // Ids at or above user_entry_base are user words. d61_0 is pointed at its user twin only for
      // this one search and is restored on the next line but one.
      const bool user_word = i_mid_jp >= m.user_entry_base;
      if (user_word) s_fp_chg(m, m.user_file_path[du61_0]);
      const int i_tan_h = f_ndx_get(i_mid_jp, 0, m.slot[d61_0], 4, 0, 4, TJpWordRec::width, 0);
      if (user_word) s_fp_chg(m, m.file_path[d61_0]);
      // Each translation adds "/" even when its text id is not positive, so two translations with
      // the second unreadable give "/X/".
      words += QStringLiteral("/") + (i_tan_h > 0 ? f_text_read(m, i_tan_h, kKindJpText) : QString());
    }
  }
  if (passes == 2) {
    s_fp_chg(m, m.file_path[d03_0]);
    s_fp_chg(m, m.file_path[d03_1]);
  }
  return words;
}

// The fields of a Japanese word record, all 0 when the files do not hold the id.
struct JpWordFields {
  // The fields in record order after the leading 4 bytes, 11 bytes in all, read as 1, 2, 4, 2, 1
  // and 1 bytes.
  int c_hin_jp = 0, s_pt_jp = 0, i_voice = 0, s_pt_jp2 = 0, c_stem_h = 0, c_stem_f = 0;
};

JpWordFields f_jp_word_read(MainState& m, int id) {
  JpWordFields w;
  const bool user = id >= m.user_entry_base;
  if (user) s_fp_chg(m, m.user_file_path[du61_0]);
  BinaryFile& file = m.slot[d61_0];
  // Reading goes on from where the search leaves the file, past 4 bytes. A short read anywhere
  // zeroes every field.
  if (f_ndx_get(id, 0, file, 4, 0, 4, TJpWordRec::width, 0) > 0) {
    file.clear_failure();
    file.skip(4);
    w.c_hin_jp = f_be_read(1, file);
    w.s_pt_jp = f_be_read(2, file);
    w.i_voice = f_be_read(4, file);
    w.s_pt_jp2 = f_be_read(2, file);
    w.c_stem_h = f_be_read(1, file);
    w.c_stem_f = f_be_read(1, file);
    if (file.failed()) w = JpWordFields{};
    file.clear_failure();
  }
  if (user) s_fp_chg(m, m.file_path[d61_0]);
  return w;
}

}  // namespace

void s_jp_entry_show(TfMain& f, int source) {
  MainState& m = f.st;
  QListWidget* list = f.lbWordSelect;
  QListWidget* ids = f.lbSelect;
  // Sources 1 and 11 read the main or the separate window's translation list, with lbTrans as
  // their id list. Every other source reads lbWordSelect and lbSelect.
  if (source == 1 || source == 11) {
    list = source == 1 ? static_cast<QListWidget*>(f.lbWordTrans)
                       : (fWordTrans != nullptr ? fWordTrans->lbWordTrans : nullptr);
    ids = f.lbTrans;
  }
  if (list == nullptr) return;
  int row = 0;
  // List sources use the selected row, and no selection ends the call. Any other source takes row
  // 0.
  if (source == 0 || source == 1 || source == 11) {
    row = list->currentRow();
    if (row < 0) return;
  }
  // The row must exist in both the text list and the id list, so an empty list ends the call here.
  if (row >= list->count() || row >= ids->count()) return;
  if (fHenka != nullptr && fHenka->isVisible()) fHenka->close();
  f.entry.jp_entry_flag = 1;
  // The Russian part-of-speech text would still say what the last Russian or number page was,
  // and the word-forms window would dispatch on it.
  m.entry_hin.clear();
  const QString text = list->item(row)->text();
  const int id = ids->item(row)->text().toInt();
  // Counter of the selected hit, e.g. row index 2 of 10 shows "[3/10]".
  if (source == 0) f.lbSelA->setText(QStringLiteral("[%1/%2]").arg(row + 1).arg(list->count()));
  // History gets the text before " [", so "A [B]" is stored as "A".
  const qsizetype bracket = text.indexOf(QStringLiteral(" ["));
  s_history_add(f, bracket < 0 ? text : text.left(bracket), kHistoryJp);

  f.entry.text = text;
  const QString& span = m.html.jp_span;
  QString page = QStringLiteral("<p class=MsoNormal><span lang=JP style='font-size:") +
                 m.html.font_size_text[1] + QStringLiteral("pt;font-family:MS Gothic'><b>") +
                 f_html_esc(text) + QStringLiteral("</b></span></p><br>");
  const JpWordFields w = f_jp_word_read(m, id);
  const QString label = f_hin_jp(w.c_hin_jp, m.lang_flag);
  if (!label.isEmpty())
    page += QStringLiteral("<p class=MsoNormal>") + span + QStringLiteral("【") + label +
            QStringLiteral("】</span></p><br>");
  f.entry.jp_class = w.s_pt_jp;
  // The word-forms button works only for classes other than 0 and 11.
  f.b_henka->setEnabled(w.s_pt_jp != 0 && w.s_pt_jp != 11);
  s_entry_voice(f, w.i_voice, true);
  f.entry.jp_class2 = w.s_pt_jp2;
  f.entry.jp_stem_h = static_cast<unsigned char>(w.c_stem_h);
  f.entry.jp_stem_f = static_cast<unsigned char>(w.c_stem_f);
  // A tutor sound exercise stops after the voice. The f.entry fields are set, but the page and
  // lists are left as they were.
  if (f.b_tutor->hasFocus() && f.rbExerciseSound1->isChecked()) return;
  // A page that said a text was not found may have disabled it.
  f.b_sep->setEnabled(true);

  // Clears the lists before the loop adds one row to each per equivalent. That keeps row k of
  // lbTrans holding the id of row k of lbWordTrans, which sources 1 and 11 rely on.
  s_trans_clear(f, 0);
  const int passes = m.user_dic_switch != 0 ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    // Only the index slot switches for the whole of pass 1; it is restored after the loop.
    if (pass == 1) s_fp_chg(m, m.user_file_path[du03_2]);
    f_ndx_range(m, m.slot[d03_2], 0, id, 4, TTransJpNdxRec::width, TTransJpNdxRec::address, 0);
    const std::vector<int> addresses = m.range_address;  // every equivalent is listed
    for (const int address : addresses) {
      // d03_0 is switched and restored around each record rather than for the pass. f_jp_words_of
      // switches d03_0 itself and leaves it on the standard path.
      if (pass == 1) s_fp_chg(m, m.user_file_path[du03_0]);
      BinaryFile& records = m.slot[d03_0];
      records.clear_failure();
      int entry = 0, i_dsc = 0;
      if (records.seek(address)) {
        entry = f_be_read(4, records);
        // Lands on i_dsc only if s_r2j is the offset just past the 4-byte id read before it.
        records.skip(TTranslationRec::i_dsc - TTranslationRec::s_r2j);
        i_dsc = f_be_read(4, records);
      }
      // A short read zeroes both values, and the entry <= 0 test then skips the record.
      if (records.failed()) entry = i_dsc = 0;
      records.clear_failure();
      if (pass == 1) s_fp_chg(m, m.file_path[d03_0]);
      if (entry <= 0) continue;
      const QString russian = i_mid2tan1(m, entry, 38);
      // Copied right after i_mid2tan1, before f_jp_words_of runs more reads.
      const QString russian_html = m.headword.html;
      const QString words = f_jp_words_of(f, entry);
      page += QStringLiteral("<p class=MsoNormal>") + russian_html + QStringLiteral("&nbsp;") + span +
              f_html_esc(words) + QStringLiteral("</span></p>");
      if (i_dsc > 0)
        page += QStringLiteral("&nbsp;&nbsp;&nbsp;") + f_jp_span(m, f_dsc_text(m, kDscFiles, i_dsc)) +
                QStringLiteral("<br>");
      f.lbWordTrans->addItem(russian);
      if (fWordTrans != nullptr) fWordTrans->lbWordTrans->addItem(russian);
      f.lbTrans->addItem(QString::number(entry));
    }
  }
  if (passes == 2) s_fp_chg(m, m.file_path[d03_2]);
  s_html_show(m, m.html.page_head + page + QStringLiteral("</body></html>"), kTargetTrans);
  f.p_impf_tan->hide();
  f.b_detail->setEnabled(false);
  // Mode 1 shows the detail tab and mode 2 the list tab; with neither checked the tab stays as it
  // was.
  if (f.rbResultMode1->isChecked()) f.PageControl3->setCurrentWidget(f.ts_detail);
  if (f.rbResultMode2->isChecked()) f.PageControl3->setCurrentWidget(f.ts_list);
}
