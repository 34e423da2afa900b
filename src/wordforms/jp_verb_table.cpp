/*
 * Builds the five-row verb table. Each form code is looked up twice: with jp_class2 for the
 * written column and with jp_class for the reading column. Both stems are cut with the dictionary
 * form's ending, so a cell is the stem plus that row's ending and leaves out the prefix that the
 * title sets apart. Column widths come from the longest ending plus the stem, in counted
 * characters times the unit. The window is sized after the page is built.
 */
#include "wordforms/jp_verb_table.h"

#include <algorithm>
#include <array>

#include "data/ru_markup.h"
#include "mainwin/tf_main.h"
#include "wordforms/form_cells.h"
#include "wordforms/jp_paradigm.h"

namespace {

constexpr int kDictionaryForm = 0x0C18;
// The rows follow this order, and f_row_label relies on it. Index 2, the dictionary form, supplies
// the ending that cuts both stems.
constexpr std::array<int, 5> kForms = {0x0C1A, 0x0C48, kDictionaryForm, 0x0C19, 0x0C1C};
constexpr int kLabelChars = 11;

// Row labels; the dictionary form's has no Japanese part.
QString f_row_label(const TfMain& f, int row) {
  // The empty entry at index 2 is never read, because row 2 returns before the lookup.
  static const std::array<QString, 5> kana = {QStringLiteral("ます"), QStringLiteral("て"), QString(),
                                              QStringLiteral("ない"), QStringLiteral("た")};
  if (row == 2) return kCellPrefix + QStringLiteral("словарная форма</span></p>");
  return f_jp_para(f) + kana[row] + QStringLiteral("</span>-форма</p>");
}

}  // namespace

QString f_henka_jp_verb(TfMain& f) {
  const int u = f_jp_width_unit(f);
  const CurrentEntry& e = f.entry;
  const JpHeadword word = f_jp_split(e.text);
  std::array<QString, 5> written;
  std::array<QString, 5> reading;
  qsizetype longest_written = 0;
  qsizetype longest_reading = 0;
  for (int row = 0; row < 5; ++row) {
    written[row] = f_jp_ending(f.st, e.jp_class2, kForms[row]);
    longest_written = std::max(longest_written, written[row].size());
  }
  for (int row = 0; row < 5; ++row) {
    reading[row] = f_jp_ending(f.st, e.jp_class, kForms[row]);
    longest_reading = std::max(longest_reading, reading[row].size());
  }
  // With the dictionary ending as the reference, row 2 gives back the written form after its
  // prefix whenever the stored ending matches its end.
  const QString written_stem = f_jp_stem(word.written, e.jp_stem_h, written[2]);
  const QString reading_stem = f_jp_stem(word.reading, e.jp_stem_f, reading[2]);
  // A form column is as wide as its longest cell plus one, and at least 4. Example: longest ending
  // 3 and stem 2 give 6; longest ending 1 and an empty stem give 2, raised to 4.
  const int c2 = std::max<int>(longest_written + written_stem.size() + 1, 4);
  const int c3 = std::max<int>(longest_reading + reading_stem.size() + 1, 4);
  const QString w1 = QString::number(kLabelChars * u);
  const QString w2 = QString::number(c2 * u);
  const QString w3 = QString::number(c3 * u);
  const QString j = f_jp_para(f);
  // Completes the opening td tag of a heading cell with the grey background, then opens the
  // Japanese paragraph and the cell prefix that the heading text sits in.
  const QString grey = QStringLiteral(" bgcolor=#C0C0C0>") + j + kCellPrefix;

  // The table width is the sum of the three column widths.
  QString page = f_jp_title(f, word, e.jp_stem_h) + f_jp_group_note(e.jp_class) +
                 QStringLiteral("</p><table border=1 width=") + QString::number((kLabelChars + c2 + c3) * u) +
                 QStringLiteral(">");
  page +=
      QStringLiteral("<tr><td width=") + w1 + grey + QStringLiteral("&nbsp;название формы</span></p></td>");
  page += QStringLiteral("<td width=") + w2 + grey + QStringLiteral("&nbsp;форма</span></p></td>");
  page += QStringLiteral("<td width=") + w3 + grey + QStringLiteral("&nbsp;хирагана</span></p></td></tr>");
  for (int row = 0; row < 5; ++row) {
    page += QStringLiteral("<tr><td width=") + w1 + QStringLiteral(">") + f_row_label(f, row) +
            QStringLiteral("</td><td width=") + w2 + QStringLiteral(">") + j +
            data::f_html_esc(written_stem + written[row]) + QStringLiteral("</span></p></td><td width=") +
            w3 + QStringLiteral(">") + j + data::f_html_esc(reading_stem + reading[row]) +
            QStringLiteral("</span></p></td></tr>");
  }
  page += QStringLiteral("</table></body></html>");

  // The basis multiplies by 1.4 without truncating to an integer, so it keeps the fraction that
  // f_jp_width_unit drops and can exceed the table width.
  const long double basis =
      static_cast<long double>(f_page_font(f)) * static_cast<long double>(1.4) * (kLabelChars + c2 + c3);
  s_henka_fit(f, 12.8, 150, basis, 80);
  return page;
}
