/*
 * Builds the declension table. Each of the six case rows in the two number columns reads its
 * variants under the column's base form number plus the row, plus a person offset for pronouns.
 * The cells are built first so that each column's widest count can set the widths, and the page is
 * written from them afterwards. The sixth singular cell of four negative pronouns takes a fixed
 * text in place of the missing stored form.
 */
#include "wordforms/noun_table.h"

#include <algorithm>
#include <array>

#include "mainwin/tf_main.h"
#include "wordforms/form_cells.h"
#include "wordforms/form_headings.h"

namespace {

// The width in characters of the case-label column, and the minimum passed to f_column_chars for
// the form columns.
constexpr int kMinChars = 7;
// Row r reads base + r: singular 9 to 14 and plural 17 to 22, before any offset. Example: with
// offset 64, the sixth singular row reads 9 + 5 + 64 = 78.
constexpr std::array<int, 2> kColumnBase = {9, 17};  // nominative singular and plural

// The personal pronouns' forms are stored under person-marked form numbers.
int f_person_offset(int mid) {
  // A headword not listed here gets 0 and reads the plain form numbers.
  switch (mid) {
    case 61019:
    case 24538:
      return 64;
    case 53241:
    case 7002:
      return 128;
    case 30884:
      return 192;
    case 30854:
      return 216;
    case 30877:
      return 224;
    case 30890:
      return 232;
    default:
      return 0;
  }
}

// The prepositional of four negative pronouns, which the form file does not hold.
struct FixedForm {
  int mid;
  const char16_t* text;
  int rik;
  int rik2;
};
constexpr std::array<FixedForm, 4> kFixedPrepositional = {{{27649, u"не о ком", 2, 7},
                                                           {28832, u"ни о ком", 7, 0},
                                                           {28643, u"не о чем", 2, 107},
                                                           {28888, u"ни о чем", 107, 0}}};

// A linear search of the four entries; nullptr when mid is not among them.
const FixedForm* f_fixed_form(int mid) {
  for (const FixedForm& fixed : kFixedPrepositional)
    if (fixed.mid == mid) return &fixed;
  return nullptr;
}

}  // namespace

QString f_henka_noun(TfMain& f, int mid, int mask) {
  const int u = f_width_unit(f);
  const int offset = f_person_offset(mid);
  std::array<std::array<FormCell, 6>, 2> cells;
  std::array<int, 2> widest = {0, 0};
  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < 6; ++row) {
      FormVariants variants = f_form_variants(f.st, mid, kColumnBase[column] + row + offset);
      FormCell cell;
      // The fixed text is used only when the cell has no first stored variant, so a stored form,
      // when present, always takes precedence.
      const FixedForm* fixed = column == 0 && row == 5 && !variants[0] ? f_fixed_form(mid) : nullptr;
      if (fixed != nullptr) {
        // Capital mask 0: the fixed text is not the headword.
        s_cell_add(f, cell, StoredForm{QString::fromUtf16(fixed->text), fixed->rik, fixed->rik2, 0}, 0, 2);
        // Any stored variants 1 to 3 still follow the fixed text and are written with the caller's
        // mask.
        for (int v = 1; v < 4; ++v)
          if (variants[v]) s_cell_add(f, cell, *variants[v], mask, 2);
      } else {
        cell = f_cell_text(f, variants, mask);
      }
      // Widths are kept in counted characters and turned into pixels only after every cell is
      // known.
      widest[column] = std::max(widest[column], cell.count);
      cells[column][row] = cell;
    }
  }
  // The label column is always kMinChars wide; each form column is derived from its widest cell,
  // with kMinChars as the minimum.
  const std::array<int, 3> chars = {kMinChars, f_column_chars(widest[0], kMinChars),
                                    f_column_chars(widest[1], kMinChars)};
  std::array<QString, 3> w;
  for (int k = 0; k < 3; ++k) w[k] = QString::number(chars[k] * u);
  const int table_width = (chars[0] + chars[1] + chars[2]) * u;

  QString page = f.st.html.page_head + QStringLiteral("<table border=1 width=") +
                 QString::number(table_width) + QStringLiteral("><tr>");
  for (int k = 0; k < 3; ++k) {
    page += QStringLiteral("<td width=") + w[k] + QStringLiteral(" bgcolor=#C0C0C0>") +
            f_heading(f, FormHeadings::noun_columns[k]) + QStringLiteral("</td>");
  }
  page += QStringLiteral("</tr>");
  for (int row = 0; row < 6; ++row) {
    page += QStringLiteral("<tr><td width=") + w[0] + QStringLiteral(">") +
            f_heading(f, FormHeadings::noun_cases[row]) + QStringLiteral("</td>");
    for (int column = 0; column < 2; ++column) {
      // Each row first writes its case heading and then the singular and plural cells.
      page += QStringLiteral("<td width=") + w[column + 1] + QStringLiteral(">") + cells[column][row].text +
              QStringLiteral("</p></td>");
    }
    page += QStringLiteral("</tr>");
  }
  page += QStringLiteral("</table></body></html>");

  // The basis is 0.8 x F for each counted character of all three columns, not the pixel width of
  // the table.
  const long double basis = static_cast<long double>(f_page_font(f)) * static_cast<long double>(0.8) *
                            (chars[0] + chars[1] + chars[2]);
  s_henka_fit(f, 10.8, 150, basis, 80);
  return page;
}
