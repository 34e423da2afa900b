/*
 * Builds the two-column page of a Japanese auxiliary verb's six conjugation bases. Every ending of
 * kBases is read first: the written ending from jp_class2 and the reading from jp_class. The
 * terminal base's ending then gives both stems cut from the headword, and the longest ending sets
 * the width of the form column. Rows are written in kBases order, one <br>-joined line per
 * variant. The window is then sized from both column widths and from a line count built up row by
 * row.
 */
#include "wordforms/jp_bases_table.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/ru_markup.h"
#include "mainwin/tf_main.h"
#include "wordforms/form_cells.h"
#include "wordforms/jp_paradigm.h"

namespace {

// One base of the table: its ending codes, its labels in both languages and its line allowance for
// the window height.
struct BaseRow {
  std::vector<int> codes;  // first variant first
  const char16_t* japanese;
  const char16_t* russian;
  int lines;  // lines the row takes on the page, whatever its variants
};

// The first code of each row must have a written ending, or the whole row is left out.
const std::array<BaseRow, 6> kBases = {{
    {{0x1C08, 0x1D08}, u"未然形", u"Непредсказуемая форма", 2},
    {{0x1C10, 0x1D10, 0x1E10}, u"連用形", u"Наречное наклонение", 1},
    {{0x1C18, 0x1D18}, u"終止形", u"Заключительная форма", 2},
    {{0x1C20, 0x1D20}, u"連体形", u"Прилагательное причастие", 2},
    {{0x1C28}, u"仮定形", u"Условная форма", 1},
    {{0x1C30, 0x1D30}, u"命令形", u"Повелительная форма", 2},
}};
// The terminal base's endings are the reference for cutting the stems, so every row shares one
// written stem and one reading stem.
constexpr int kTerminal = 0x1C18;
// Width of the label column, in characters.
constexpr int kLabelChars = 11;
constexpr int kRunningBase = 1;  // 連用形: one more line for each further variant shown

struct Ending {
  QString written;
  QString reading;
};

}  // namespace

QString f_henka_jp_bases(TfMain& f, int japanese_headings) {
  const bool japanese = japanese_headings != 0;
  const CurrentEntry& e = f.entry;
  const int u = f_jp_width_unit(f);
  const JpHeadword word = f_jp_split(e.text);
  std::array<std::vector<Ending>, 6> endings;
  int longest = 0;
  Ending terminal;
  for (size_t b = 0; b < kBases.size(); ++b) {
    for (int code : kBases[b].codes) {
      Ending ending{f_jp_ending(f.st, e.jp_class2, code), f_jp_ending(f.st, e.jp_class, code)};
      // The 3 allows for the two brackets and one spare character. For example, a written ending
      // of 2 and a reading of 3 give 8.
      longest = std::max<int>(longest, ending.written.size() + ending.reading.size() + 3);
      // kTerminal occurs once in kBases, so terminal holds that single ending.
      if (code == kTerminal) terminal = ending;
      endings[b].push_back(ending);
    }
  }
  const QString written_stem = f_jp_stem(word.written, e.jp_stem_h, terminal.written);
  const QString reading_stem = f_jp_stem(word.reading, e.jp_stem_f, terminal.reading);
  // For example, longest 8 with stems of 2 and 3 gives 14 characters; the minimum is 4.
  const int c2 = std::max<int>(longest + written_stem.size() + reading_stem.size() + 1, 4);
  const QString w1 = QString::number(kLabelChars * u);
  const QString w2 = QString::number(c2 * u);
  const QString j = f_jp_para(f);
  const QString p = kCellPrefix;

  QString page = f_jp_title(f, word, e.jp_stem_h) + QStringLiteral(" Вспомогательный глагол") +
                 QStringLiteral("</p><table border=1 width=") + QString::number((kLabelChars + c2) * u) +
                 QStringLiteral(">");
  page += QStringLiteral("<tr><td width=") + w1 + QStringLiteral(" bgcolor=#C0C0C0>") + j + p +
          (japanese ? QStringLiteral("&nbsp;変化形名称") : QStringLiteral("&nbsp;название формы")) +
          QStringLiteral("</span></p></td><td width=") + w2 + QStringLiteral(" bgcolor=#C0C0C0>") + j + p +
          (japanese ? QStringLiteral("&nbsp;変化形") : QStringLiteral("&nbsp;форма")) +
          QStringLiteral("</span></p></td></tr>");
  // The count starts at 4, and each shown row adds its allowance.
  int lines = 4;
  for (size_t b = 0; b < kBases.size(); ++b) {
    // A variant without a written ending is left out; a reading without one leaves its brackets out.
    const auto line = [&](const Ending& ending) {
      QString text = data::f_html_esc(written_stem + ending.written);
      if (!ending.reading.isEmpty())
        text += QStringLiteral("[") + data::f_html_esc(reading_stem + ending.reading) + QStringLiteral("]");
      return text;
    };
    // A base whose first variant has no written ending is dropped, even if a later variant has
    // one.
    if (endings[b][0].written.isEmpty()) continue;
    page += QStringLiteral("<tr><td width=") + w1 + QStringLiteral(">") + p +
            QString::fromUtf16(japanese ? kBases[b].japanese : kBases[b].russian) +
            QStringLiteral("</span></p></td><td width=") + w2 + QStringLiteral(">") + j + line(endings[b][0]);
    // The allowance is fixed by kBases, except for the running base, which also adds one line per
    // further variant shown.
    lines += kBases[b].lines;
    for (size_t v = 1; v < endings[b].size(); ++v) {
      if (endings[b][v].written.isEmpty()) continue;
      page += QStringLiteral("<br>") + line(endings[b][v]);
      if (b == kRunningBase) ++lines;
    }
    page += QStringLiteral("</span></p></td></tr>");
  }
  page += QStringLiteral("</table></body></html>");

  const long double basis =
      static_cast<long double>(f_page_font(f)) * static_cast<long double>(1.4) * (kLabelChars + c2);
  // Each counted line is 1.8 font heights, so 10 lines give 18 heights plus 150 pixels. For
  // example, with F 10 and c2 14, the width basis is 10 × 1.4 × 25 = 350.
  s_henka_fit(f, static_cast<long double>(1.8) * lines, 150, basis, 80);
  return page;
}
