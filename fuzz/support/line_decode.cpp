#include "support/line_decode.h"

#include <QStringDecoder>
#include <algorithm>
#include <vector>

#include "platform/core/text_file.h"

namespace fuzz_support {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QChar kReplacement(0xFFFD);

// A byte-order mark inside the text is a character of the line, never dropped.
constexpr auto kKeepMarks = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

bool f_valid_utf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringConverter::Utf8, kKeepMarks);
  const QString text = decoder(bytes);
  return !decoder.hasError();
}

// Whether the program's code page reads the bytes as text: it puts U+FFFD in place of bytes it
// cannot read, so a line it could not read does not come back from its own writer. (The few
// characters the code page holds twice do not come back either; such lines are only left out of
// the comparisons.)
bool f_code_page_reads(const QByteArray& bytes, const QString& text) {
  return platform::to_code_page(text) == bytes && !text.contains(kReplacement);
}

// CR and LF never occur inside a UTF-8 or CP932 character, so the bytes split as the text would.
QList<QByteArray> f_byte_lines(const QByteArray& bytes) {
  QList<QByteArray> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') continue;
    lines.append(bytes.mid(start, i - start));
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.append(bytes.mid(start));
  return lines;
}

FileLines f_utf16_lines(const QByteArray& bytes, QStringConverter::Encoding encoding) {
  QStringDecoder decoder(encoding, kKeepMarks);
  const QString text = decoder(bytes);
  FileLines file;
  file.lines = platform::split_lines(text);
  for (const QString& line : file.lines) file.damaged << line.contains(kReplacement);
  return file;
}

}  // namespace

QStringList FileLines::f_clean() const {
  QStringList clean;
  for (qsizetype k = 0; k < lines.size(); ++k)
    if (!damaged[k]) clean << lines[k];
  return clean;
}

FileLines f_file_lines(const QByteArray& bytes, const LineEncodings& encodings) {
  if (encodings.utf16_marks && bytes.startsWith("\xFF\xFE"))
    return f_utf16_lines(bytes.mid(2), QStringConverter::Utf16LE);
  if (encodings.utf16_marks && bytes.startsWith("\xFE\xFF"))
    return f_utf16_lines(bytes.mid(2), QStringConverter::Utf16BE);
  bool utf8 = true;
  QByteArray body = bytes;
  if (bytes.startsWith(kUtf8Bom)) {
    body = bytes.mid(kUtf8Bom.size());
  } else if (encodings.code_page) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    utf8 = f_valid_utf8(bytes) && !(ascii && encodings.ascii_code_page);
  }
  FileLines file;
  for (const QByteArray& line : f_byte_lines(body)) {
    if (utf8) {
      QStringDecoder decoder(QStringConverter::Utf8, kKeepMarks);
      const QString text = decoder(line);
      file.lines << text;
      file.damaged << (decoder.hasError() || text.contains(kReplacement));
    } else {
      const QString text = platform::from_code_page(line);
      file.lines << text;
      file.damaged << !f_code_page_reads(line, text);
    }
  }
  return file;
}

QString f_clean_lines_differ(const FileLines& before, const FileLines& after) {
  // Whether `after` can be made of `before` by putting any one line, or none, in place of each
  // damaged line: reach[j] says the lines of `before` so far can give the first j of `after`.
  const qsizetype m = after.lines.size();
  std::vector<char> reach(static_cast<std::size_t>(m) + 1, 0);
  reach[0] = 1;
  qsizetype furthest_clean = -1;  // the last readable line that still found its place
  for (qsizetype k = 0; k < before.lines.size(); ++k) {
    std::vector<char> next(reach.size(), 0);
    bool any = false;
    for (qsizetype j = 0; j <= m; ++j) {
      if (!reach[j]) continue;
      if (before.damaged[k]) next[j] = 1;
      if (j < m && (before.damaged[k] || after.lines[j] == before.lines[k])) next[j + 1] = 1;
    }
    for (const char r : next) any = any || r != 0;
    if (!any)
      return QStringLiteral("readable line %1 \"%2\" is not where it was (after line %3)")
          .arg(k)
          .arg(before.lines[k])
          .arg(furthest_clean);
    if (!before.damaged[k]) furthest_clean = k;
    reach.swap(next);
  }
  if (reach[m]) return {};
  return QStringLiteral("%1 lines became %2").arg(before.lines.size()).arg(m);
}

}  // namespace fuzz_support
