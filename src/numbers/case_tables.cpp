/*
 * Builds HTML declension tables of a number's Russian words and grows fHenka to fit them.
 * f_num_tables picks a layout from f.entry.pattern. Each table builder emits rows through
 * f_case_row, whose cells call f_case_cell, which runs f_num_words and reads f.num_results.words.
 * Every reading overwrites f.num_results, so the caption that f_table_frame adds is the digits
 * left by the last cell read. Header cells are left open so that the row that follows continues
 * beside them.
 */
#include "numbers/case_tables.h"

#include <algorithm>

#include "mainwin/tf_main.h"
#include "numbers/case_label_table.h"
#include "numbers/num_checks.h"
#include "numbers/num_results.h"
#include "numbers/numeral_words.h"
#include "wordforms/tf_henka.h"

namespace {

constexpr int kOrdinalRowCount = 26;  // rows the ordinal table adds to the window's height
constexpr double kRowHeight = 1.95;   // window height per row, in font sizes
constexpr int kColumnWidth = 8;       // window width per significant digit, in font sizes

QString f_label(const char16_t* text) { return QString::fromUtf16(text); }

// A grey header cell spanning `rows` rows; the rows beside it continue its table row.
QString f_header_cell(TfMain& f, int width, const QString& rows, const QString& label) {
  // The cell is left open on purpose. The next row's prefix, "</td>", closes it, so that row
  // shares the header's table row.
  return QStringLiteral("<tr><td width=%1 rowspan=%2 align=center bgcolor=#C0C0C0>").arg(width).arg(rows) +
         f.st.html.jp_span + label + QStringLiteral("</span>");
}

// The table around its rows; the caption is the digits text the rows' last reading left.
QString f_table_frame(TfMain& f, const QString& integer, const QString& fraction, const QString& suffix,
                      const QString& rows) {
  // A refused number leaves the digits of an earlier reading; it gets no caption.
  const QString caption = f_num_check(integer, fraction) ? f.num_results.digits : QString();
  return QStringLiteral("<table border=1 width=100%>") + caption + suffix + QStringLiteral("<br>") + rows +
         QStringLiteral("</table>");
}

}  // namespace

// Returns an empty string for a number that f_num_check refuses. Otherwise it returns the words
// that f_num_words leaves in f.num_results, which each call overwrites.
QString f_case_cell(TfMain& f, const QString& integer, const QString& fraction, int g, int ordinal, int c,
                    int extra) {
  if (!f_num_check(integer, fraction)) return {};
  f_num_words(f, integer, fraction, g, ordinal, c, extra);
  return f.num_results.words;
}

QString f_case_row(TfMain& f, int span, const QString& prefix, const QString& label, const QString& integer,
                   const QString& fraction, int g, int ordinal, int c, int extra) {
  // The label cell widens with span. Span 1 gives width=60 with no colspan; span 2 gives width=90
  // colspan=2, which also covers the sub-header column.
  QString row = prefix + QStringLiteral("<td width=") + QString::number(30 * (span + 1));
  if (span > 1) row += QStringLiteral(" colspan=") + QString::number(span);
  row += QStringLiteral(" align=center bgcolor=#C0C0C0>") + f.st.html.jp_span + label +
         QStringLiteral("</span></td><td>");
  // The note replaces the form and no reading runs, so f.num_results keeps the previous cell's
  // values.
  if (c == kCaseSameAsNomGen) {
    row += f.st.html.jp_span + f_label(kCaseAccusativeNote) + QStringLiteral("</span>");
  } else {
    row += f.st.html.ru_span + f_case_cell(f, integer, fraction, g, ordinal, c, extra) +
           QStringLiteral("</span>");
  }
  return row + QStringLiteral("</td></tr>");
}

QString f_case_table(TfMain& f, const QString& integer, const QString& fraction, int g, int accusative) {
  const QString tr = QStringLiteral("<tr>");
  QString rows;
  // Six rows in case order. The accusative row, c 3, uses the caller's code instead: 3 for a form,
  // or kCaseSameAsNomGen for the note.
  for (int c = 0; c < 6; ++c) {
    rows += f_case_row(f, 1, tr, f_label(TCaseLabelTable[c]), integer, fraction, g, 0,
                       c == 3 ? accusative : c, 0);
  }
  return f_table_frame(f, integer, fraction, QString(), rows);
}

// Builds four groups, g 1 to 4, each under a header cell, and passes mode as the ordinal argument.
// In mode 0, masculine and plural get two accusative rows, giving 7 rows, and the other labels
// span 2 columns. In mode 1, every group has 6 rows and the accusative shows the note.
QString f_case_table_gn(TfMain& f, const QString& integer, const QString& fraction, int mode) {
  const QString tr = QStringLiteral("<tr>");
  const QString beside = QStringLiteral("</td>");
  const int span = mode == 0 ? 2 : 1;
  auto row = [&](int row_span, const QString& prefix, const QString& label, int g, int c) {
    return f_case_row(f, row_span, prefix, label, integer, fraction, g, mode, c, 0);
  };
  QString rows;
  for (int g = 1; g <= 4; ++g) {
    const bool two_accusatives = g == 1 || g == 4;  // masculine and plural: animacy matters
    const QString count = mode == 0 && two_accusatives ? QStringLiteral("7") : QStringLiteral("6");
    rows += f_header_cell(f, 30, count, f_label(TCaseGroupLabelTable[g - 1]));
    rows += row(span, beside, f_label(TCaseLabelTable[0]), g, 0);
    rows += row(span, tr, f_label(TCaseLabelTable[1]), g, 1);
    rows += row(span, tr, f_label(TCaseLabelTable[2]), g, 2);
    if (two_accusatives && mode == 1) {
      rows += row(1, tr, f_label(TCaseLabelTable[3]), g, kCaseSameAsNomGen);
    } else if (two_accusatives) {
      rows += f_header_cell(f, 30, QStringLiteral("2"), f_label(kCaseAccusativeHeader));
      rows += row(1, beside, f_label(kCaseInanimate), g, 3);
      rows += row(1, tr, f_label(kCaseAnimate), g, 1);  // the animate accusative is the genitive
    } else {
      rows += row(span, tr, f_label(TCaseLabelTable[3]), g, 3);
    }
    rows += row(span, tr, f_label(TCaseLabelTable[4]), g, 4);
    rows += row(span, tr, f_label(TCaseLabelTable[5]), g, 5);
  }
  return f_table_frame(f, integer, fraction, mode == 1 ? QStringLiteral("й") : QString(), rows);
}

QString f_case_table_g3(TfMain& f, const QString& integer, const QString& fraction, int accusative) {
  const QString tr = QStringLiteral("<tr>");
  auto row = [&](int span, const QString& prefix, const QString& label, int g, int c) {
    return f_case_row(f, span, prefix, label, integer, fraction, g, 0, c, 0);
  };
  // Builds a three-row header cell with one row per gender. The first row continues the header's
  // row; the other two start new rows.
  auto by_gender = [&](const char16_t* header, int c) {
    QString rows = f_header_cell(f, 30, QStringLiteral("3"), f_label(header));
    for (int g = 1; g <= 3; ++g) {
      rows += row(1, g == 1 ? QStringLiteral("</td>") : tr, f_label(TCaseGenderLabelTable[g - 1]), g, c);
    }
    return rows;
  };
  QString rows = by_gender(kCaseNominativeHeader, 0);
  // The cases that do not vary by gender are read once, with g 1, and span both label columns.
  rows += row(2, tr, f_label(TCaseLabelTable[1]), 1, 1);
  rows += row(2, tr, f_label(TCaseLabelTable[2]), 1, 2);
  rows += by_gender(kCaseAccusativeHeader, accusative);
  rows += row(2, tr, f_label(TCaseLabelTable[4]), 1, 4);
  rows += row(2, tr, f_label(TCaseLabelTable[5]), 1, 5);
  return f_table_frame(f, integer, fraction, QString(), rows);
}

QString f_num_tables(TfMain& f, const QString& integer, const QString& fraction) {
  // The cells' readings overwrite the kind, so it is taken first.
  const int kind = f.entry.pattern;
  QString text;
  int row_count = 8;
  // Kind 1 gives the mode 0 group table with 28 rows. Kind 2 gives the gender table with
  // accusative forms and 12 rows, and kind 20 the same table with the note. Kind 11 gives a
  // six-row table with g 1. Kind 3 and any unlisted kind give a six-row table with g 4.
  switch (kind) {
    case 1:
      text = f_case_table_gn(f, integer, fraction, 0);
      row_count = 28;
      break;
    case 2:
    case 20:
      text = f_case_table_g3(f, integer, fraction, kind == 2 ? 3 : kCaseSameAsNomGen);
      row_count = 12;
      break;
    case 3:
    case 30:
      text = f_case_table(f, integer, fraction, 4, kind == 3 ? 3 : kCaseSameAsNomGen);
      break;
    case 11:
      text = f_case_table(f, integer, fraction, 1, 3);
      break;
    default:
      text = f_case_table(f, integer, fraction, 4, 3);
      break;
  }
  // With no fraction, the mode 1 group table follows and adds 26 rows to the height.
  if (fraction.isEmpty()) {
    text += QStringLiteral("<br>") + f_case_table_gn(f, integer, fraction, 1);
    row_count += kOrdinalRowCount;
  }
  const int font_size = f.st.html.font_size_text[0].toInt();
  // Example: integer "1200", empty fraction, font size 12. siglen gives 3 and 0, so width = 3*12*8
  // = 288. The default kind plus the extra table gives 34 rows, so height = int(34*12*1.95) = 795.
  int width = (f_num_siglen(integer, false) + f_num_siglen(fraction, false)) * font_size * kColumnWidth;
  int height = static_cast<int>(row_count * font_size * kRowHeight);
  // The window only grows: each side keeps the larger of the new and current size. A font size
  // text that is not a number reads as 0, which leaves the size unchanged.
  if (fHenka) {
    width = std::max(width, fHenka->width());
    height = std::max(height, fHenka->height());
    fHenka->resize(width, height);
  }
  return text;
}

// Counts trailing zeros, or leading zeros when from_front is set, and returns the length minus
// them plus one. For example, "1200" gives 3, "000" gives 1 and an empty string gives 0.
int f_num_siglen(const QString& digits, bool from_front) {
  if (digits.isEmpty()) return 0;
  int zeros = 0;
  const int n = static_cast<int>(digits.size());
  while (zeros < n && digits[from_front ? zeros : n - 1 - zeros] == u'0') ++zeros;
  return n - zeros + 1;
}

QString f_num_line(TfMain& f, const QString& integer, bool no_digits, int g, int ordinal, int c,
                   const QString& label) {
  // Returns an empty string for a refused number. Otherwise it returns the digits line, with й
  // appended when label is empty and the line left out when no_digits is set, followed by the
  // words and the label.
  if (!f_num_check(integer, QString())) return {};
  f_num_words(f, integer, QString(), g, ordinal, c, 0);
  const NumberResults& r = f.num_results;
  QString line;
  if (!no_digits)
    line = r.digits + (label.isEmpty() ? QStringLiteral("й") : QString()) + QStringLiteral("<br>");
  return line + r.words + f.st.html.jp_span + label + QStringLiteral("</span><br>");
}
