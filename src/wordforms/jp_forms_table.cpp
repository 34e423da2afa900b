/*
 * Builds the table of plain and polite forms of a Japanese adjective or verb. FormsPage picks a
 * grid of ending codes by the entry's class and reads each position's endings in s_endings. It
 * then cuts the headword stems against a reference position and measures the four columns from the
 * readings. The page holds the title and class line, two heading rows, four predicative and
 * attributive rows in two groups, and the single rows from grid row 4 on. The heading language
 * follows japanese_headings, and the window is sized from the label and the first two columns.
 */
#include "wordforms/jp_forms_table.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/ru_markup.h"
#include "data/text_code.h"
#include "mainwin/tf_main.h"
#include "wordforms/form_cells.h"
#include "wordforms/jp_forms_headings.h"
#include "wordforms/jp_paradigm.h"

namespace {

using GridRow = std::array<int, 4>;

// Columns: plain affirmative, plain negative, polite affirmative, polite negative; 0 = no form.
const std::vector<GridRow> kAdjectiveGrid = {
    {0x0818, 0x0819, 0x081A, 0x081B}, {0x081C, 0x081D, 0x081E, 0x081F},
    {0x0820, 0x0821, 0, 0},           {0x0824, 0x0825, 0, 0},
    {0x0810, 0x0910, 0x0948, 0},      {0x0840, 0x0841, 0, 0},
    {0x0848, 0x0849, 0x084A, 0x084B}, {0x07EC, 0x07ED, 0x07EE, 0x07EF},
    {0x0828, 0x0829, 0, 0},           {0x0858, 0, 0, 0}};
// Row 2, column 2 (plain negative past) follows the consecutive codes of the other full rows.
const std::vector<GridRow> kVerbGrid = {
    {0x0C18, 0x0C19, 0x0C1A, 0x0C1B}, {0x0C1C, 0x0C1D, 0x0C1E, 0x0C1F}, {0x0C20, 0x0C21, 0x0C22, 0x0C23},
    {0x0C24, 0x0C25, 0x0C26, 0x0C27}, {0x0C38, 0x0C39, 0x0C3A, 0},      {0x0C30, 0x0C31, 0, 0},
    {0x0C40, 0x0C41, 0, 0},           {0x0C48, 0x0C49, 0x0C4A, 0x0C4B}, {0x0C50, 0x0C51, 0, 0},
    {0x0C28, 0x0C29, 0, 0},           {0x0C60, 0x0C61, 0, 0},           {0x0C58, 0, 0, 0}};

// Written forms of the adjectives' continuative row.
const std::array<QString, 3> kContinuativeNotes = {QStringLiteral("(+た)"), QStringLiteral("(+なる)"),
                                                   QStringLiteral("(+ある)")};
// A full-width space marks a cell without a form. Optional rows are skipped when their first cell
// is this mark.
const QString kEmptyCell = QStringLiteral("　");
// Label width in characters. Of the 12, 5 go to the group label and 7 to the tense label.
constexpr int kLabelChars = 12;
constexpr int kGroupChars = 5;
// The row indices are 0-based, so row 4 is the first single row.
constexpr int kContinuativeRow = 4;  // 0-based grid rows
constexpr int kOptionalRowA = 7;
constexpr int kOptionalRowB = 9;

bool f_adjective_class(int k) { return (k >= 21 && k <= 24) || k == 26; }

// Classes that are not listed take the line from f_jp_group_note.
QString f_class_line(const TfMain& f, int k) {
  const QString j = f_jp_para(f);
  if (k == 21 || k == 26) return j + QStringLiteral("い</span>-прилагательное </p>");
  if (k == 22) return j + QStringLiteral("な</span>-прилагательное </p>");
  if (k == 23) return QStringLiteral("сослагательное наклонение глагола + вспомагательный глагол 「た」</p>");
  if (k == 24) return QStringLiteral("существительное+「の」+「ある」</p>");
  if (k == 25) return QStringLiteral("существительное+「の」</p>");
  return f_jp_group_note(k);
}

// filled is set only when both the written ending and the reading were found.
struct Position {
  bool filled = false;
  QString written;
  QString reading;
};

class FormsPage {
 public:
  // Any non-zero japanese selects Japanese headings.
  FormsPage(TfMain& f, int japanese) : f_(f), japanese_(japanese != 0) {}

  QString f_build() {
    const CurrentEntry& e = f_.entry;
    const bool adjective = f_adjective_class(e.jp_class);
    const std::vector<GridRow>& grid = adjective ? kAdjectiveGrid : kVerbGrid;
    const int u = f_jp_width_unit(f_);
    const JpHeadword word = f_jp_split(e.text);
    // The endings must be read before the stems, because the reference position comes from them.
    s_endings(grid, adjective);

    // Class 23 takes its reference from grid row 3, column 0; every other class takes it from row
    // 0, column 0.
    const Position& reference = positions_[e.jp_class == 23 ? 3 : 0][0];
    const QString written_stem = f_jp_stem(word.written, e.jp_stem_h, reference.written);
    const QString reading_stem = f_jp_stem(word.reading, e.jp_stem_f, reference.reading);
    std::array<int, 4> chars{};
    for (int k = 0; k < 4; ++k) {
      int measure = 0;
      // Only readings are measured: their length plus 2 brackets, plus the reading stem and 1. For
      // example, reading 4 and stem 3 give 10 characters, with a minimum of 4.
      for (const auto& row : positions_)
        if (row[k].filled) measure = std::max<int>(measure, row[k].reading.size() + 2);
      chars[k] = std::max<int>(measure + reading_stem.size() + 1, 4);
    }
    std::array<QString, 4> w;
    for (int k = 0; k < 4; ++k) w[k] = QString::number(chars[k] * u);
    const QString label = QString::number(kLabelChars * u);
    const QString group_label = QString::number(kGroupChars * u);
    const QString tense_label = QString::number((kLabelChars - kGroupChars) * u);
    const QString j = f_jp_para(f_);

    std::vector<std::array<QString, 4>> cells(grid.size());
    for (size_t r = 0; r < grid.size(); ++r) {
      for (int k = 0; k < 4; ++k) {
        const Position& p = positions_[r][k];
        // An unfilled position shows kEmptyCell, which the optional-row test compares against.
        cells[r][k] = p.filled
                          ? j + data::f_html_esc(written_stem + p.written) + QStringLiteral("<br>[") +
                                data::f_html_esc(reading_stem + p.reading) + QStringLiteral("]</span></p>")
                          : kEmptyCell;
      }
    }
    const auto positions_html = [&](size_t r) {
      QString html;
      for (int k = 0; k < 4; ++k)
        html +=
            QStringLiteral("<td width=") + w[k] + QStringLiteral(">") + cells[r][k] + QStringLiteral("</td>");
      return html;
    };

    // The table width adds the label to all four columns. For example, u 10 with columns 10, 10,
    // 12 and 12 gives 560.
    QString page = f_jp_title(f_, word, e.jp_stem_h) + f_class_line(f_, e.jp_class) +
                   QStringLiteral("</p><table border=1 width=") +
                   QString::number((kLabelChars + chars[0] + chars[1] + chars[2] + chars[3]) * u) +
                   QStringLiteral(">");
    // The corner spans two columns and two rows, so the next row begins directly with the polarity
    // headings.
    page += QStringLiteral("<tr><td width=") + label +
            QStringLiteral(" colspan=2 rowspan=2 bgcolor=#C0C0C0>　</td>");
    page += QStringLiteral("<td width=") + QString::number((chars[0] + chars[1]) * u) +
            QStringLiteral(" colspan=2 align=center bgcolor=#C0C0C0>") + j +
            f_heading(JpFormsHeadings::plain) + QStringLiteral("</td>");
    page += QStringLiteral("<td width=") + QString::number((chars[2] + chars[3]) * u) +
            QStringLiteral(" colspan=2 align=center bgcolor=#C0C0C0>") + j +
            f_heading(JpFormsHeadings::polite) + QStringLiteral("</td>");
    // Under plain and under polite, the columns alternate between affirmative and negative.
    for (int k = 0; k < 4; ++k) {
      page += (k == 0 ? QStringLiteral("<tr><td width=") : QStringLiteral("<td width=")) + w[k] +
              QStringLiteral(" align=center bgcolor=#C0C0C0>") + j +
              f_heading(k % 2 == 0 ? JpFormsHeadings::affirmative : JpFormsHeadings::negative) +
              QStringLiteral("</td>");
    }
    const std::array<const JpHeading*, 2> groups = {&JpFormsHeadings::predicative,
                                                    &JpFormsHeadings::attributive};
    // Group 0 is predicative, with grid rows 0 and 1; group 1 is attributive, with rows 2 and 3.
    // Each group label spans its non-past row and its past row.
    for (size_t g = 0; g < 2; ++g) {
      page += QStringLiteral("<tr><td width=") + group_label +
              QStringLiteral(" rowspan=2 bgcolor=#C0C0C0 align=center>") + j + f_heading(*groups[g]) +
              QStringLiteral("</td><td width=") + tense_label +
              QStringLiteral(" bgcolor=#C0C0C0 align=center>") + f_heading(JpFormsHeadings::non_past) +
              QStringLiteral("</td>") + positions_html(2 * g) + QStringLiteral("</tr>");
      page += QStringLiteral("<tr><td width=") + tense_label +
              QStringLiteral(" bgcolor=#C0C0C0 align=center>") + f_heading(JpFormsHeadings::past) +
              QStringLiteral("</td>") + positions_html(2 * g + 1) + QStringLiteral("</tr>");
    }
    // The heading index r − 4 lines up with adjective_rows or verb_rows.
    for (size_t r = 4; r < grid.size(); ++r) {
      // Only rows 7 and 9 are optional; every other row is shown even if all its cells are empty.
      if ((r == kOptionalRowA || r == kOptionalRowB) && cells[r][0] == kEmptyCell) continue;
      const JpHeading& heading =
          adjective ? JpFormsHeadings::adjective_rows[r - 4] : JpFormsHeadings::verb_rows[r - 4];
      page += QStringLiteral("<tr><td width=") + label +
              QStringLiteral(" colspan=2 bgcolor=#C0C0C0 align=center>") + f_heading(heading) +
              QStringLiteral("</td>");
      // The adjective's continuative row sets its three forms in a borderless inner table that
      // spans all four columns, with a blank fourth cell.
      if (adjective && r == kContinuativeRow) {
        QString inner;
        for (int k = 0; k < 3; ++k)
          inner += QStringLiteral("<td width=") + w[k] + QStringLiteral(">") + cells[r][k] +
                   QStringLiteral("</td>");
        page += QStringLiteral("<td colspan=4><table border=0 width=100%><tr>") + inner +
                QStringLiteral("<td width=") + w[3] + QStringLiteral(">　</td></tr></table></tr>");
      } else {
        page += positions_html(r) + QStringLiteral("</tr>");
      }
    }
    page += QStringLiteral("</table></body></html>");

    // Only the label and the first two columns count, at 2.4 font units per character. For
    // example, F 10 with 10 and 10 characters gives 768. The height is 44 font heights plus 150.
    const long double basis =
        static_cast<long double>(2.4) * f_page_font(f_) * (kLabelChars + chars[0] + chars[1]);
    s_henka_fit(f_, 44, 150, basis, 80);
    return page;
  }

 private:
  // The written ending first; a missing one leaves the reading unread.
  void s_endings(const std::vector<GridRow>& grid, bool adjective) {
    const CurrentEntry& e = f_.entry;
    // positions_ is rebuilt with one row per grid row. Zero codes and missing written endings
    // leave a position unfilled.
    positions_.assign(grid.size(), {});
    for (size_t r = 0; r < grid.size(); ++r) {
      for (int k = 0; k < 4; ++k) {
        const int code = grid[r][k];
        if (code == 0) continue;
        Position& p = positions_[r][k];
        // As in the bases table, the written ending comes from jp_class2 and the reading from
        // jp_class.
        const int written_id = f_jp_ending_id(f_.st, e.jp_class2, code);
        if (written_id < 1) continue;
        p.written = f_text_read(f_.st, written_id, data::kKindJpEnding);
        const int reading_id = f_jp_ending_id(f_.st, e.jp_class, code);
        // A position with a written ending but no reading keeps its text but stays unfilled, so it
        // is shown as empty.
        if (reading_id < 1) continue;
        p.reading = f_text_read(f_.st, reading_id, data::kKindJpEnding);
        p.filled = true;
        // Only the first three filled positions of the adjective's row 4 get a note, one per
        // column.
        if (adjective && r == kContinuativeRow && k < 3) p.written += kContinuativeNotes[k];
      }
    }
  }

  // Japanese headings never use the kana wrap. Russian kana headings go in the Japanese span, and
  // all other Russian headings use the plain cell paragraph.
  QString f_heading(const JpHeading& h) const {
    if (japanese_) return f_jp_para(f_) + h.japanese;
    if (h.kana) return f_jp_para(f_) + h.russian + QStringLiteral("</span>-форма");
    return kCellPrefix + h.russian;
  }

  // The main window is held by reference; f_henka_jp_forms builds and drops the page within one
  // expression.
  TfMain& f_;
  const bool japanese_;
  std::vector<std::array<Position, 4>> positions_;
};

}  // namespace

// Each call uses a fresh FormsPage, so positions_ never carries over from one entry to the next.
QString f_henka_jp_forms(TfMain& f, int japanese_headings) {
  return FormsPage(f, japanese_headings).f_build();
}
