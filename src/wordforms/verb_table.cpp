/*
 * Builds the verb page from five tables in a fixed order: present, past, imperative, participle
 * and gerund. Each table takes the variants of its form numbers, sizes every column from its
 * widest cell, and adds its pixel width to the running largest_. Building the participle cells
 * also enables or disables the four participle buttons. f_build leaves first_table_ and largest_
 * where the last build set them, so f_henka_verb uses a fresh VerbPage for each call.
 */
#include "wordforms/verb_table.h"

#include <QPushButton>
#include <algorithm>
#include <vector>

#include "mainwin/tf_main.h"
#include "wordforms/form_cells.h"
#include "wordforms/form_headings.h"
#include "wordforms/tf_henka.h"

namespace {

constexpr int kMinChars = 11;
constexpr int kNoForm = 0;  // the gerund's second row has no present form

class VerbPage {
 public:
  VerbPage(TfMain& f, int mid, int mask) : f_(f), mid_(mid), mask_(mask) {}

  QString f_build() {
    // u_ must be set before the first s_table, since every column width is computed from it.
    u_ = f_width_unit(f_);
    page_ = f_.st.html.page_head;
    const QString grey = QStringLiteral(" bgcolor=#C0C0C0");
    const auto& h = FormHeadings::verb_numbers;
    // Present: two columns of three form numbers, with the person headings as row labels.
    s_table({{584, 648, 712}, {592, 656, 720}}, FormHeadings::verb_present_corner, grey, {h[0], h[1]},
            {FormHeadings::verb_persons.begin(), FormHeadings::verb_persons.end()});
    const auto& g = FormHeadings::verb_genders;
    // Past and imperative have one data row and no row headings. The corner's rowspan=2 covers the
    // heading row and that data row, filling the label column.
    s_table({{800}, {808}, {816}, {824}}, FormHeadings::verb_past_corner, grey + QStringLiteral(" rowspan=2"),
            {g.begin(), g.end()}, {});
    const auto& i = FormHeadings::verb_imperatives;
    s_table({{1032}, {1040}, {3072}}, FormHeadings::verb_imperative_corner,
            grey + QStringLiteral(" rowspan=2"), {i.begin(), i.end()}, {});
    const auto& t = FormHeadings::verb_tenses;
    s_table({{1313, 1825}, {1569, 2081}}, FormHeadings::verb_participle_corner, grey, {t[0], t[1]},
            {FormHeadings::verb_voices.begin(), FormHeadings::verb_voices.end()});
    // The gerund has two data rows, so its corner spans 3 rows. Its first column's second row is
    // kNoForm, and the placeholder is written there.
    s_table({{2304, kNoForm}, {2560, 2816}}, FormHeadings::verb_gerund_corner,
            grey + QStringLiteral(" rowspan=3"), {t[0], t[1]}, {});
    page_ += QStringLiteral("</body></html>");
    // The window is sized from the widest of the five tables, in pixels.
    s_henka_fit(f_, 23.4, 260, largest_, 55);
    return page_;
  }

 private:
  FormCell f_cell(int hen) {
    // Count 0 keeps the placeholder from widening its column. Nothing is looked up and no button
    // is touched.
    if (hen == kNoForm) return {kCellPrefix + QStringLiteral("&nbsp;----"), 0};
    const FormVariants variants = f_form_variants(f_.st, mid_, hen);
    s_participle_button(hen, variants[0].has_value());
    return f_cell_text(f_, variants, mask_);
  }

  void s_participle_button(int hen, bool stored) {
    if (fHenka == nullptr) return;
    // Only the four participle form numbers map to a button; every other number gets nullptr and
    // changes nothing.
    QPushButton* button = hen == 1313   ? fHenka->b_nogen
                          : hen == 1825 ? fHenka->b_higen
                          : hen == 1569 ? fHenka->b_noka
                          : hen == 2081 ? fHenka->b_hika
                                        : nullptr;
    // A participle button is enabled only when its form has a first stored variant.
    if (button != nullptr) button->setEnabled(stored);
  }

  // One table: its columns of base form numbers, its corner heading with its cell attributes,
  // its column headings and, when it has them, its row headings.
  void s_table(const std::vector<std::vector<int>>& columns, const QString& corner,
               const QString& corner_attr, const std::vector<QString>& column_headings,
               const std::vector<QString>& row_headings) {
    std::vector<std::vector<FormCell>> cells(columns.size());
    std::vector<int> widths;
    // The total starts with the label column; each form column adds its own pixel width.
    int total = kMinChars * u_;
    for (size_t k = 0; k < columns.size(); ++k) {
      int widest = 0;
      for (int hen : columns[k]) {
        cells[k].push_back(f_cell(hen));
        widest = std::max(widest, cells[k].back().count);
      }
      widths.push_back(f_column_chars(widest, kMinChars) * u_);
      total += widths.back();
    }
    largest_ = std::max(largest_, total);

    const QString w0 = QString::number(kMinChars * u_);
    // An empty paragraph separates each table from the one before it; the first table gets none.
    if (!first_table_) page_ += QStringLiteral("<p> </p>");
    first_table_ = false;
    page_ += QStringLiteral("<table border=1 width=") + QString::number(total) +
             QStringLiteral("><tr><td width=") + w0 + corner_attr + QStringLiteral(">") +
             f_heading(f_, corner) + QStringLiteral("</td>");
    for (size_t k = 0; k < columns.size(); ++k) {
      page_ += QStringLiteral("<td width=") + QString::number(widths[k]) +
               QStringLiteral(" bgcolor=#C0C0C0>") + f_heading(f_, column_headings[k]) +
               QStringLiteral("</td>");
    }
    page_ += QStringLiteral("</tr>");
    // The row count is taken from the first column, and every call here gives each column the same
    // number of rows.
    for (size_t row = 0; row < columns[0].size(); ++row) {
      page_ += QStringLiteral("<tr>");
      // Tables without row headings write no label cell, because the corner's rowspan already
      // occupies that column.
      if (!row_headings.empty()) {
        page_ += QStringLiteral("<td width=") + w0 + QStringLiteral(">") + f_heading(f_, row_headings[row]) +
                 QStringLiteral("</td>");
      }
      for (size_t k = 0; k < columns.size(); ++k) {
        page_ += QStringLiteral("<td width=") + QString::number(widths[k]) + QStringLiteral(">") +
                 cells[k][row].text + QStringLiteral("</p></td>");
      }
      page_ += QStringLiteral("</tr>");
    }
    page_ += QStringLiteral("</table>");
  }

  TfMain& f_;
  const int mid_;
  const int mask_;
  int u_ = 0;
  int largest_ = 0;
  bool first_table_ = true;
  QString page_;
};

}  // namespace

QString f_henka_verb(TfMain& f, int mid, int mask) { return VerbPage(f, mid, mask).f_build(); }
