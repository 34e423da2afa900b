/*
 * Shared helpers of the Japanese pages. The headword is split into its written form and reading,
 * endings are read from the paradigm table in d7_0 by class and form code, and a stem is what is
 * left of a half once its prefix and the reference ending are cut off. The title helper gives
 * every page the same opening markup.
 */
#include "wordforms/jp_paradigm.h"

#include "data/record_kinds.h"
#include "data/ru_markup.h"
#include "data/sorted_table.h"
#include "data/text_code.h"
#include "mainwin/tf_main.h"
#include "wordforms/form_cells.h"

using namespace data;

JpHeadword f_jp_split(const QString& text) {
  const qsizetype p = text.indexOf(QLatin1Char('['));
  if (p < 0) return {text, {}};
  // "written [reading]": the blank before "[" and the closing "]" belong to neither half.
  JpHeadword word;
  // Example: "AB [CD]" has "[" at 3, so written is left(2) = "AB" and reading is mid(4, 7 - 3 - 2)
  // = "CD"; a "[" at 0 leaves the written form empty.
  word.written = text.left(std::max<qsizetype>(p - 1, 0));
  word.reading = text.mid(p + 1, std::max<qsizetype>(text.size() - p - 2, 0));
  return word;
}

int f_jp_ending_id(MainState& m, int jp_class, int form) {
  BinaryFile& d7 = m.slot[d7_0];
  // The failure state is cleared both before and after the lookup, so no failure is left on d7_0
  // for the next read.
  d7.clear_failure();
  const int base = m.sub_table[5 - 1];  // member 5: the paradigm table; 0 when absent
  if (base <= 0) return -1;
  const int id = f_ndx_get(jp_class, form, d7, 2, 2, 4, TParadigmRec::width, base);
  d7.clear_failure();
  return id;
}

QString f_jp_ending(MainState& m, int jp_class, int form) {
  const int id = f_jp_ending_id(m, jp_class, form);
  return id < 0 ? QString() : f_text_read(m, id, kKindJpEnding);
}

QString f_jp_stem(const QString& text, int prefix, const QString& ending) {
  // Example: "ABCD" with prefix 1 and ending "D" gives n = 2 and stem "BC"; "AB" with prefix 1 and
  // ending "XYZ" gives n = -2 and the whole rest "B".
  const qsizetype n = text.size() - prefix - ending.size();
  if (n == 0) return {};
  if (n < 0) return text.mid(prefix);
  return text.mid(prefix, n);
}

QString f_jp_para(const TfMain& f) { return kCellPrefix + f.st.html.jp_span; }

QString f_jp_title(const TfMain& f, const JpHeadword& word, int prefix) {
  QString title = f.st.html.page_head + f_jp_para(f);
  if (prefix > 0) title += f_html_esc(word.written.left(prefix)) + QStringLiteral(" +");
  return title + QStringLiteral("「") + f_html_esc(word.written.mid(prefix)) +
         QStringLiteral("」</span> <br>");
}

// 1.4 as a double lies just below 1.4: 10 x 1.4 counts 13.
int f_jp_width_unit(const TfMain& f) {
  return static_cast<int>(static_cast<long double>(f_page_font(f)) * static_cast<long double>(1.4));
}

// The classes 101–119 and 170 fall in the first group, 122–159 in the second and 160–162 in the
// third.
QString f_jp_group_note(int k) {
  if ((k >= 101 && k <= 119) || k == 170) return QStringLiteral(" глагол 1-ой группы ");
  if (k >= 122 && k <= 159) return QStringLiteral(" глагол 2-ой группы ");
  if (k >= 160 && k <= 162) return QStringLiteral(" глагол 3-ьей группы ");
  return {};
}
