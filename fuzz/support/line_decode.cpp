#include "support/line_decode.h"

#include <iconv.h>

#include <QStringDecoder>
#include <algorithm>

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

// Whether the bytes are text in the code page. Asked of the C library rather than of the
// program's decoder, which puts U+001A (SUB) in place of bytes it cannot read and drops a lead
// byte at the very end.
bool f_code_page_valid(const QByteArray& bytes) {
  static const iconv_t cd = iconv_open("UTF-16LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  QByteArray in = bytes;
  QByteArray out(bytes.size() * 4 + 4, '\0');
  char* in_at = in.data();
  std::size_t in_left = static_cast<std::size_t>(in.size());
  char* out_at = out.data();
  std::size_t out_left = static_cast<std::size_t>(out.size());
  return iconv(cd, &in_at, &in_left, &out_at, &out_left) != static_cast<std::size_t>(-1) && in_left == 0;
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
      file.damaged << (!f_code_page_valid(line) || text.contains(kReplacement) ||
                       (text.contains(QChar(0x1A)) && !line.contains('\x1A')));
    }
  }
  return file;
}

QString f_clean_lines_differ(const FileLines& before, const FileLines& after) {
  const QStringList was = before.f_clean();
  const QStringList now = after.f_clean();
  if (was == now) return {};
  for (qsizetype k = 0; k < std::min(was.size(), now.size()); ++k)
    if (was[k] != now[k])
      return QStringLiteral("undamaged line %1 was \"%2\", is \"%3\"").arg(k).arg(was[k], now[k]);
  return QStringLiteral("%1 undamaged lines became %2").arg(was.size()).arg(now.size());
}

}  // namespace fuzz_support
