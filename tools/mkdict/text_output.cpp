/*
 * Turns text into file bytes, either as UTF-8 behind a byte-order mark or as CP932. The CP932 path
 * refuses any text that does not survive a round trip through the code page.
 */
#include "mkdict/text_output.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace mkdict {

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr char kBom[] = "\xEF\xBB\xBF";

}  // namespace

// The mark goes once in front of the whole text, not in front of each line.
QByteArray f_utf8_bom_text(const QString& text) { return QByteArray(kBom) + text.toUtf8(); }

QByteArray f_utf8_bom_lines(const QStringList& lines) {
  QString text;
  // Every line gets CR LF, the last one included; an empty list gives the mark alone.
  for (const QString& line : lines) text += line + QLatin1String(kLineEnd);
  return f_utf8_bom_text(text);
}

std::optional<QByteArray> f_code_page_bytes(const QString& text) {
  QStringEncoder encoder("CP932");
  QByteArray bytes = encoder.encode(text);
  if (!encoder.isValid() || encoder.hasError()) return std::nullopt;
  // The encoder puts "?" for a character it lacks without always flagging it.
  QStringDecoder decoder("CP932");
  // Decoding the bytes back catches silent replacements: a character outside CP932 comes back as
  // "?" and no longer equals the input.
  if (QString(decoder.decode(bytes)) != text) return std::nullopt;
  return bytes;
}

std::optional<QByteArray> f_code_page_lines(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) {
    const auto encoded = f_code_page_bytes(line);
    // One line with no CP932 code discards all the lines.
    if (!encoded) return std::nullopt;
    bytes += *encoded + kLineEnd;
  }
  return bytes;
}

}  // namespace mkdict
