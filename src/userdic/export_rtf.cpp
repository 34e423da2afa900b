/*
 * Writes the user dictionary as an RTF table, one row per word pair. f_rtf_options copies the
 * dialog's checkboxes, f_rtf_pair gathers one pair's texts through the data layer, and f_ru_cells
 * or f_jp_cells lays out its cells. f_rtf_row_def prefixes every row with cell edges that match
 * the number of cells emitted. The whole document is built in memory and written only when every
 * user-file read succeeded. Adjacent pairs sharing the id of the order's first column leave that
 * column empty, unless dbl asks for it to be repeated.
 */
#include "userdic/export_rtf.h"

#include <QListWidget>

#include "data/descriptions.h"
#include "data/headword_text.h"
#include "data/lang_msg.h"
#include "data/part_of_speech.h"
#include "data/rtf_header.h"
#include "data/rtf_text.h"
#include "data/ru_markup.h"
#include "data/text_code.h"
#include "mainwin/tf_main.h"
#include "userdic/dic_windows.h"
#include "userdic/export_file.h"
#include "userdic/pair_records.h"
#include "userdic/user_operation.h"
#include "userdic/word_lists.h"

namespace {

// RTF language ids 1049 (Russian) and 1041 (Japanese), each with its font of the header's font
// table at 10 points.
constexpr char kRussianRun[] = "\\lang1049\\f0\\fs20";
constexpr char kJapaneseRun[] = "\\lang1041\\f1\\fs20";
constexpr char kCellEnd[] = "\\cell";
constexpr char kRowEnd[] = "\\row";
constexpr char kParagraphBreak[] = "\\par";

RtfExportOptions f_rtf_options() {
  RtfExportOptions o;
  // Without a dialog the struct's defaults apply.
  if (f_export == nullptr) return o;
  const Tf_export& d = *f_export;
  o.r_hin = d.cb_r_hin->isChecked();
  o.r_furi = d.cb_r_furi->isChecked();
  o.r_dsc_jp = d.cb_r_dsc_jp->isChecked();
  o.r_dsc_ru = d.cb_r_dsc_ru->isChecked();
  o.j_furi = d.cb_j_furi->isChecked();
  o.j_dsc_jp = d.cb_j_dsc_jp->isChecked();
  o.j_dsc_ru = d.cb_j_dsc_ru->isChecked();
  o.dbl = d.cb_dbl->isChecked();
  o.sort = d.cb_sort->isChecked();
  o.kei = d.cb_kei->isChecked();
  o.rik = d.rgRik->item_index();
  return o;
}

// Everything one row shows of a word pair.
struct RtfPair {
  int i_mid = 0;
  int i_mid_jp = 0;
  QByteArray headword;     // RTF runs of the headword
  QByteArray hin;          // part-of-speech label, escaped
  QByteArray translation;  // RTF runs of the translation
  QByteArray written;      // written form of the Japanese word, escaped
  QByteArray reading;      // its reading, escaped
  QByteArray dsc_jp;       // description run of the translation; empty for none
  QByteArray dsc_ru;       // description run of the headword; empty for none
};

RtfPair f_rtf_pair(TfMain& f, const QString& key, int rik) {
  RtfPair p;
  p.i_mid = key.left(9).toInt();
  const int r2j = key.mid(9, 3).toInt();
  // Called for its effect on f.st.headword, which is copied at once, before any further read can
  // change it; rik chooses the kind of stress marking.
  data::i_mid2tan1(f.st, p.i_mid, rik == 1 ? 8 : 28);
  const data::CurrentHeadword headword = f.st.headword;
  p.headword = headword.rtf;
  if (headword.c_hin > 0) p.hin = data::f_rtf_esc(data::f_hin_name(f.st, headword.c_hin, 1));
  if (headword.i_dsc > 0) p.dsc_ru = data::f_dsc_rtf(f.st, -1, headword.i_dsc, 1);
  data::TranslationFields t;
  // With an unreadable translation the pair keeps only its headword parts, and i_mid_jp stays 0.
  if (!f_pair_translation(f, p.i_mid, r2j, t)) return p;
  p.i_mid_jp = t.i_mid_jp;
  // The codes are two bytes each, so for example 10 bytes pass a count of 5.
  p.translation = data::f_rtf_text(f.st, 1, static_cast<int>(t.codes.size() / 2), t.codes, 0);
  if (t.i_dsc > 0) p.dsc_jp = data::f_dsc_rtf(f.st, -1, t.i_dsc, 1);
  int i_tan_h = 0;
  int i_tan_f = 0;
  if (f_pair_jp_word(f, t.i_mid_jp, i_tan_h, i_tan_f)) {
    p.written = data::f_rtf_esc(data::f_text_read(f.st, i_tan_h, data::kKindJpText));
    p.reading = data::f_rtf_esc(data::f_text_read(f.st, i_tan_f, data::kKindKanaReading));
  }
  return p;
}

// The run switches back to Japanese after the headword, so text that follows it in the same cell,
// such as a description, is set as Japanese.
QByteArray f_headword_cell(const RtfPair& p) { return kRussianRun + p.headword + kJapaneseRun; }

// Emits two cells, or three with r_hin. With `opens` false the headword and part-of-speech cells
// are left empty but still closed, so the columns stay aligned.
QByteArray f_ru_cells(const RtfPair& p, const RtfExportOptions& o, bool opens) {
  QByteArray cells;
  const auto s_front = [&](bool filled) {
    cells += (filled ? f_headword_cell(p) : QByteArray()) + kCellEnd;
    if (o.r_hin) cells += (filled ? p.hin : QByteArray()) + kCellEnd;
  };
  s_front(opens);
  if (o.r_dsc_ru && !p.dsc_ru.isEmpty()) {
    // The description takes the translation's column of a row of its own.
    cells += p.dsc_ru + kCellEnd + kRowEnd;
    // For example, with r_hin and dbl off a description gives "headword | hin | description" and
    // then "empty | empty | translation".
    s_front(o.dbl);
  }
  cells += p.translation;
  if (o.r_furi) cells += " [" + p.reading + "]";
  if (o.r_dsc_jp && !p.dsc_jp.isEmpty()) cells += kParagraphBreak + p.dsc_jp;
  return cells + kCellEnd;
}

// Japanese order: the written form (with its description), the reading when j_furi is set, then
// the headword. Only the first column is blanked when `opens` is false; the headword is always
// shown.
QByteArray f_jp_cells(const RtfPair& p, const RtfExportOptions& o, bool opens) {
  QByteArray cells;
  if (opens) {
    cells += kJapaneseRun + p.written;
    if (o.j_dsc_jp && !p.dsc_jp.isEmpty()) cells += kParagraphBreak + p.dsc_jp;
  }
  cells += kCellEnd;
  if (o.j_furi) cells += (opens ? p.reading : QByteArray()) + kCellEnd;
  cells += f_headword_cell(p);
  if (o.j_dsc_ru && !p.dsc_ru.isEmpty()) cells += kParagraphBreak + p.dsc_ru;
  return cells + kCellEnd;
}

}  // namespace

QByteArray f_rtf_row_def(const RtfExportOptions& o, int order) {
  QByteArray def = "\\trowd\\trgaph10\\trrh285";
  if (o.kei)
    def +=
        "\\trbrdrl\\brdrs\\brdrw10 \\trbrdrt\\brdrs\\brdrw10 \\trbrdrr\\brdrs\\brdrw10 "
        "\\trbrdrb\\brdrs\\brdrw10";
  def += "\\trpaddl10\\trpaddr10\\trpaddfl3\\trpaddfr3";
  const bool middle = order == 0 ? o.r_hin : o.j_furi;
  // Cell right edges in twips. Order 0 with r_hin gives 3287, 4227, 9167; order 1 with j_furi
  // gives 3287, 6227, 9167; without the middle column the edges are 3287 and 9167.
  const QList<int> edges = middle ? QList<int>{3287, order == 0 ? 4227 : 6227, 9167} : QList<int>{3287, 9167};
  for (const int edge : edges) {
    // With kei every cell gets single borders of width 10, and so does the row.
    if (o.kei)
      def +=
          "\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs\\clbrdrb\\brdrw10\\brd"
          "rs ";
    def += "\\cellx" + QByteArray::number(edge);
  }
  return def + "\\pard\\intbl\\nowidctlpar\\qj";
}

void s_dic_export_rtf(TfMain& f, int order) {
  const std::unique_ptr<platform::SaveTarget> target =
      f_export_file_ask(f, order == 0 ? QStringLiteral("r.rtf") : QStringLiteral("j.rtf"),
                        QStringLiteral("Rich Text File (*.rtf)|*.rtf"));
  if (!target) return;
  s_word_list_load(f);
  if (f.lb_user_word_ndx->count() == 0) return;
  const RtfExportOptions o = f_rtf_options();
  if (o.sort) s_word_sort(f, order == 0 ? 1 : 2);

  const QByteArray row_def = f_rtf_row_def(o, order);
  QByteArray text = QByteArray(data::kRtfHeader) + "\\nowidctlpar";
  // Starting at 0, the first row opens unless its id is 0, as i_mid_jp is when a translation
  // cannot be read.
  int previous = 0;
  // A user file that cannot be opened or read ends the export with its message: the file would
  // lack what it holds.
  UnchangingReads reads(f);
  // The count is read again on every pass; the rows follow the list's order, which is sorted only
  // when the sort option is set.
  for (int k = 0; k < f.lb_user_word_ndx->count(); ++k) {
    const RtfPair p = f_rtf_pair(f, f.lb_user_word_ndx->item(k)->text(), o.rik);
    const int id = order == 0 ? p.i_mid : p.i_mid_jp;
    // Equal ids repeat only when their pairs are adjacent, so with sorting off a headword can open
    // more than one run of rows.
    const bool opens = o.dbl || id != previous;
    text += row_def + (order == 0 ? f_ru_cells(p, o, opens) : f_jp_cells(p, o, opens)) + kRowEnd;
    previous = id;
  }
  text += "\\pard}";
  // A failed read has already been told, and nothing is written.
  if (!reads.f_ok()) return;
  if (!s_export_file_write(f, *target, QString::fromLatin1(text))) return;
  data::f_lang_msg(f.st, 0, QStringLiteral("Export has completed."), QString(),
                   QStringLiteral("エクスポートが完了しました。"), QString());
}
