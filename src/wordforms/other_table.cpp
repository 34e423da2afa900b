/*
 * Builds a two-cell table for a word without inflection. The part-of-speech code selects a row of
 * kOtherRows, whose label becomes the heading and whose form number supplies the stored variants.
 * A code that matches no row still produces a page, with the absence mark in place of the form.
 */
#include "wordforms/other_table.h"

#include <algorithm>

#include "mainwin/tf_main.h"
#include "wordforms/form_cells.h"
#include "wordforms/other_table_rows.h"

namespace {

constexpr int kMinChars = 10;
// This is passed to f_cell_text, so every separator between variants adds 3 to the cell count and
// widens the column.
constexpr int kSeparatorCount = 3;  // this page counts ", " as three characters

}  // namespace

QString f_henka_other(TfMain& f, int mid, int mask, const QString& hin) {
  const int u = f_width_unit(f);
  // The code is compared as text with each row's hin, and the first match wins.
  const auto row = std::find_if(kOtherRows.begin(), kOtherRows.end(),
                                [&](const OtherRow& r) { return hin == QString::fromUtf16(r.hin); });
  // A code of no row has no label and no form number: its cell shows the absence mark.
  const QString heading = f_heading(f, row != kOtherRows.end() ? QString::fromUtf16(row->label) : QString());
  const FormCell cell = row != kOtherRows.end()
                            ? f_cell_text(f, f_form_variants(f.st, mid, row->form), mask, kSeparatorCount)
                            : FormCell{kAbsenceMark, kAbsenceCount};
  const int w0 = kMinChars * u;
  // The form column grows with the cell count, never dropping below kMinChars.
  const int w1 = f_column_chars(cell.count, kMinChars) * u;
  const QString page = f.st.html.page_head + QStringLiteral("<table border=1 width=") +
                       QString::number(w0 + w1) + QStringLiteral("><tr><td width=") + QString::number(w0) +
                       QStringLiteral(" bgcolor=#C0C0C0>") + heading + QStringLiteral("</td><td width=") +
                       QString::number(w1) + QStringLiteral(">") + cell.text +
                       QStringLiteral("</p></td></tr></table></body></html>");
  const long double font = f_page_font(f);
  // The basis is a fixed 18 x font and does not depend on the width of the cell.
  s_henka_fit(f, 2, 110, 18 * font, 100);
  return page;
}
