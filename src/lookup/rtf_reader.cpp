#include "lookup/rtf_reader.h"

#include <QColor>
#include <QTextCursor>
#include <QTextEdit>

namespace {

struct State {
  int font = 0, size = 0, colour = 0;
  bool bold = false;
  int skip_units = 1;  // \ucN: characters that stand in for each \u character
};

// Control words whose group holds no text: font table, colour table, generator and every
// "\*" destination.
bool f_skipped_destination(const QByteArray& word) {
  return word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info";
}

}  // namespace

std::vector<RtfRun> f_rtf_runs(const QByteArray& rtf) {
  std::vector<RtfRun> runs;
  // The stack starts with one default state and never pops below it, so a stray closing brace
  // still leaves a state to format with.
  std::vector<State> stack{State{}};
  std::vector<int> skip_depth;  // group depths whose text is skipped
  int depth = 0;
  int pending_skip = 0;  // fallback characters still to drop after a \u
  auto add = [&](QString text) {
    if (!skip_depth.empty()) return;
    const State& s = stack.back();
    if (!runs.empty() && runs.back().font == s.font && runs.back().size == s.size &&
        runs.back().colour == s.colour && runs.back().bold == s.bold) {
      runs.back().text += text;
      return;
    }
    runs.push_back({std::move(text), s.font, s.size, s.colour, s.bold});
  };
  const qsizetype n = rtf.size();
  for (qsizetype i = 0; i < n;) {
    const char c = rtf[i];
    if (c == '{') {
      ++depth;
      stack.push_back(stack.back());
      ++i;
    } else if (c == '}') {
      // A skipped group ends at the brace closing the depth where it began; braces nested inside
      // it pop only their own state.
      if (!skip_depth.empty() && skip_depth.back() == depth) skip_depth.pop_back();
      if (stack.size() > 1) stack.pop_back();
      --depth;
      ++i;
    } else if (c == '\\') {
      ++i;
      if (i >= n) break;
      const char d = rtf[i];
      if (d == '\'') {  // \'hh: one code page byte; the program writes only \'20 after a \u
        ++i;
        const QByteArray hex = rtf.mid(i, 2);
        i += 2;
        if (pending_skip > 0) {
          --pending_skip;
          continue;
        }
        add(QString(QChar(hex.toInt(nullptr, 16))));
      } else if (d == '*') {
        skip_depth.push_back(depth);
        ++i;
      } else if (std::isalpha(static_cast<unsigned char>(d))) {
        qsizetype j = i;
        while (j < n && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
        const QByteArray word = rtf.mid(i, j - i);
        qsizetype k = j;
        if (k < n && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) ++k;
        while (k < n && std::isdigit(static_cast<unsigned char>(rtf[k]))) ++k;
        const bool has_value = k > j;
        const int value = has_value ? rtf.mid(j, k - j).toInt() : 1;
        if (k < n && rtf[k] == ' ') ++k;  // the delimiting blank belongs to the control word
        i = k;
        State& s = stack.back();
        if (word == "u") {
          // Negative values are the signed 16-bit form: -3937 becomes 61599.
          add(QString(QChar(static_cast<char16_t>(value < 0 ? value + 65536 : value))));
          pending_skip = s.skip_units;
        } else if (word == "uc") {
          s.skip_units = value;
        } else if (word == "f") {
          s.font = value;
        } else if (word == "fs") {
          s.size = value;
        } else if (word == "cf") {
          s.colour = value;
        } else if (word == "b") {
          s.bold = !has_value || value != 0;
        } else if (word == "par") {
          add(QStringLiteral("\n"));
        } else if (f_skipped_destination(word)) {
          skip_depth.push_back(depth);
        }
      } else {  // an escaped character: \\, \{, \}
        add(QString(QLatin1Char(d)));
        ++i;
      }
    } else {
      // Raw line breaks in the source are layout only; paragraph ends come from \par alone.
      if (c != '\r' && c != '\n') {
        if (pending_skip > 0) {
          --pending_skip;
        } else {
          add(QString(QLatin1Char(c)));
        }
      }
      ++i;
    }
  }
  return runs;
}

bool s_rtf_load(QTextEdit* edit, const data::RtfLine& line) {
  edit->clear();
  if (line.path.isEmpty()) return false;
  static const QColor colours[] = {QColor(Qt::black), QColor(255, 0, 0), QColor(0, 0, 255),
                                   QColor(0, 128, 0)};
  static const char* const fonts[] = {"Arial", "MS Gothic", "Calibri"};
  QTextCursor cursor(edit->document());
  for (const RtfRun& run : f_rtf_runs(line.rtf)) {
    QTextCharFormat format;
    format.setFontFamilies({QString::fromLatin1(fonts[run.font >= 0 && run.font <= 2 ? run.font : 0])});
    // Sizes are in half points, so \fs20 gives 10 points; a run with no \fs keeps the edit's
    // default size.
    if (run.size > 0) format.setFontPointSize(run.size / 2.0);
    format.setForeground(colours[run.colour >= 0 && run.colour <= 3 ? run.colour : 0]);
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    QString text = run.text;
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);  // the one paragraph's own end
    cursor.insertText(text, format);
  }
  return true;
}
