/*
 * Builds the HTML page of an adjective's forms for one word id. f_mode_run picks which of the
 * long, short and comparison tables to show and an offset added to every base form number;
 * f_section_bases gives those numbers column by column. AdjPage turns each number into a cell,
 * sizes the columns and appends each table in section order. Column widths persist in w_ from one
 * section to the next, and the widest table is handed to s_henka_fit after the page is closed.
 */
#include "wordforms/adjective_table.h"

#include <algorithm>
#include <array>
#include <vector>

#include "mainwin/tf_main.h"
#include "wordforms/form_cells.h"
#include "wordforms/form_headings.h"
#include "wordforms/tf_henka.h"

namespace {

// The narrowest form column in characters; the heading column is always 9 units.
constexpr int kMinChars = 9;
// Form numbers of the superlative and the comparative; kSuperlative also replaces base 33 in the
// superlative mode.
constexpr int kSuperlative = 16;
constexpr int kComparative = 8;

// f_build walks sections by value from first to last, so this order is the page's order.
enum Section { kLong, kShort, kComparison };

struct ModeRun {
  int first;
  int last;
  int offset;
};

// E.g. kAdjPresentActive shows only the long table with base 33 read as form 0x500 + 33; any mode
// not listed shows all three sections with no offset.
ModeRun f_mode_run(int mode) {
  switch (mode) {
    case kAdjStoredAccusative:
    case kAdjLong:
      return {kLong, kLong, 0};
    case kAdjLongShort:
      return {kLong, kShort, 0};
    case kAdjShort:
      return {kShort, kShort, 0};
    case kAdjSuperlative:
      return {kLong, kLong, 0x4000};
    case kAdjPresentActive:
      return {kLong, kLong, 0x500};
    case kAdjPastActive:
      return {kLong, kLong, 0x600};
    case kAdjPresentPassive:
      // The passive participles also get the short table, with the same offset.
      return {kLong, kShort, 0x700};
    case kAdjPastPassive:
      return {kLong, kShort, 0x800};
    default:
      return {kLong, kComparison, 0};
  }
}

// Base form numbers of a section, column by column, top to bottom.
std::vector<std::vector<int>> f_section_bases(int section) {
  // Each short base is its long column's first base + 6: 33 gives 39, 41 gives 47, 49 gives 55, 57
  // gives 63.
  switch (section) {
    case kLong:
      return {{33, 34, 35, 36, 37, 38},
              {41, 42, 43, 44, 45, 46},
              {49, 50, 51, 52, 53, 54},
              {57, 58, 59, 60, 61, 62}};
    case kShort:
      return {{39}, {47}, {55}, {63}};
    default:
      // One column: row 0 comparative, row 1 superlative, which s_comparison_table lays side by
      // side.
      return {{kComparative, kSuperlative}};
  }
}

class AdjPage {
 public:
  AdjPage(TfMain& f, int mid, int mask, int mode) : f_(f), mid_(mid), mask_(mask), mode_(mode) {}

  QString f_build() {
    const ModeRun run = f_mode_run(mode_);
    u_ = f_width_unit(f_);
    page_ = f_.st.html.page_head;
    for (int section = run.first; section <= run.last; ++section) {
      const auto cells = f_cells(section, run.offset);
      s_widths(cells);
      if (section == kLong) s_long_table(cells);
      if (section == kShort) s_short_table(cells);
      if (section == kComparison) s_comparison_table(cells);
    }
    page_ += QStringLiteral("</body></html>");
    // s_henka_fit gets the widest of the tables built, not the last one's width.
    s_henka_fit(f_, 14.5, 230, largest_, 70);
    return page_;
  }

 private:
  using Cells = std::vector<std::vector<FormCell>>;

  Cells f_cells(int section, int offset) {
    const auto bases = f_section_bases(section);
    Cells cells(bases.size());
    for (size_t column = 0; column < bases.size(); ++column) {
      for (size_t row = 0; row < bases[column].size(); ++row) {
        const int base = bases[column][row];
        // E.g. in kAdjPastPassive the short base 39 reads form 0x800 + 39.
        int hen = base + offset;
        // The superlative's own masculine nominative is the adjective's superlative form.
        if (mode_ == kAdjSuperlative && base == 33) hen = kSuperlative;
        const FormVariants variants = f_form_variants(f_.st, mid_, hen);
        FormCell cell = f_cell_text(f_, variants, mask_);
        // Bases 36 and 60 are the fourth rows of the first and fourth long columns.
        if (section == kLong && mode_ != kAdjStoredAccusative && (base == 36 || base == 60)) {
          cell = f_animacy_cell(variants);
        }
        // The superlative cell also enables b_saisho when its first variant is stored, but only
        // while fHenka exists.
        if (section == kComparison && base == kSuperlative && fHenka != nullptr) {
          fHenka->b_saisho->setEnabled(variants[0].has_value());
        }
        cells[column].push_back(cell);
      }
    }
    return cells;
  }

  // The masculine and plural accusative follow the nominative or the genitive by animacy.
  FormCell f_animacy_cell(const FormVariants& variants) const {
    // A missing variants[0] starts the cell as the absence mark; any stored variant then replaces
    // its text with the animacy heading, keeping the count.
    FormCell cell;
    if (!variants[0]) cell = {kAbsenceMark, kAbsenceCount};
    const bool stored =
        std::any_of(variants.begin(), variants.end(), [](const auto& v) { return v.has_value(); });
    if (stored) cell.text = kCellPrefix + f_.st.html.jp_span + FormHeadings::adj_animacy;
    return cell;
  }

  // The heading column and this section's form columns; the other width texts keep the values
  // of the section before.
  void s_widths(const Cells& cells) {
    // E.g. with u_ = 8 the heading column is 72, and a column whose f_column_chars gives 12 adds
    // 96 more.
    w_[0] = 9 * u_;
    int total = 9 * u_;
    for (size_t k = 0; k < cells.size(); ++k) {
      int widest = 0;
      for (const FormCell& cell : cells[k]) widest = std::max(widest, cell.count);
      w_[k + 1] = f_column_chars(widest, kMinChars) * u_;
      total += w_[k + 1];
    }
    // table_ is this section's width alone; largest_ keeps the maximum over all sections.
    table_ = total;
    largest_ = std::max(largest_, total);
  }

  QString f_td(int k, const QString& extra = {}) const {
    return QStringLiteral("<td width=") + f_wtext(k) + extra + QStringLiteral(">");
  }
  // A width text not yet set by any section is empty.
  QString f_wtext(int k) const { return w_[k] < 0 ? QString() : QString::number(w_[k]); }

  QString f_column_headings() const {
    QString row;
    // The headings use W1..W4 as the current section, or the one before, left them.
    for (int k = 1; k <= 4; ++k)
      row += f_td(k, QStringLiteral(" bgcolor=#C0C0C0")) + f_heading(f_, FormHeadings::adj_columns[k - 1]) +
             QStringLiteral("</td>");
    return row + QStringLiteral("</tr>");
  }

  void s_long_table(const Cells& cells) {
    page_ += QStringLiteral("<table border=1 width=") + QString::number(table_) + QStringLiteral("><tr>") +
             f_td(0, QStringLiteral(" bgcolor=#C0C0C0")) + f_heading(f_, FormHeadings::adj_long_corner) +
             QStringLiteral("</td>") + f_column_headings();
    // One row per case heading, column k taking cells[k - 1][row].
    for (int row = 0; row < 6; ++row) {
      page_ += QStringLiteral("<tr>") + f_td(0) + f_heading(f_, FormHeadings::adj_cases[row]) +
               QStringLiteral("</td>");
      for (int k = 1; k <= 4; ++k) page_ += f_td(k) + cells[k - 1][row].text + QStringLiteral("</p></td>");
      page_ += QStringLiteral("</tr>");
    }
    page_ += QStringLiteral("</table>");
  }

  void s_short_table(const Cells& cells) {
    // The corner spans the heading row and the single form row; f_column_headings closes the first
    // row before "<tr>" opens the second.
    page_ += QStringLiteral("<p> </p><table border=1 width=") + QString::number(table_) +
             QStringLiteral("><tr>") + f_td(0, QStringLiteral(" bgcolor=#C0C0C0 rowspan=2")) +
             f_heading(f_, FormHeadings::adj_short_corner) + QStringLiteral("</td>") + f_column_headings() +
             QStringLiteral("<tr>");
    for (int k = 1; k <= 4; ++k) page_ += f_td(k) + cells[k - 1][0].text + QStringLiteral("</p></td>");
    page_ += QStringLiteral("</tr></table>");
  }

  // One form column: W2 and W3 are the short-form section's, when it was built.
  void s_comparison_table(const Cells& cells) {
    // 160 is added to table_, which here counts only the heading column and one form column.
    page_ += QStringLiteral("<p> </p><table border=1 width=") + QString::number(table_ + 160) +
             QStringLiteral("><tr>") + f_td(0, QStringLiteral(" bgcolor=#C0C0C0")) +
             f_heading(f_, FormHeadings::adj_comparative) + QStringLiteral("</td>") + f_td(1) +
             cells[0][0].text + QStringLiteral("</p></td>") + f_td(2, QStringLiteral(" bgcolor=#C0C0C0")) +
             f_heading(f_, FormHeadings::adj_superlative) + QStringLiteral("</td>") + f_td(3) +
             cells[0][1].text + QStringLiteral("</p></td></tr></table>");
  }

  TfMain& f_;
  const int mid_;
  const int mask_;
  const int mode_;
  int u_ = 0;
  // -1 marks a width that no section has set yet.
  std::array<int, 5> w_ = {-1, -1, -1, -1, -1};
  int table_ = 0;
  int largest_ = 0;
  QString page_;
};

}  // namespace

// A fresh AdjPage per call, so widths and the widest table start unset for every page.
QString f_henka_adj(TfMain& f, int mid, int mask, int mode) { return AdjPage(f, mid, mask, mode).f_build(); }
