/*
 * Reads and writes word-list files as lists of lines and keeps the encoding each file came in.
 * f_list_read chooses the encoding from a leading byte-order mark, then by whether the bytes are
 * valid UTF-8 beyond ASCII, and falls back to the code page. It splits the text into items and
 * records that encoding in the ListFile. f_list_bytes joins the items with CR LF and encodes them
 * by the recorded encoding, and s_list_write hands those bytes to platform::write_bytes.
 */
#include "tutor/tutor_list_file.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

#include "platform/core/text_file.h"

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kUtf16LeBom("\xFF\xFE");
const QByteArray kUtf16BeBom("\xFE\xFF");

// The file's own mark is cut off before decoding; a U+FEFF after it is part of the first item.
QString f_text(const QByteArray& bytes, QStringConverter::Encoding encoding) {
  QStringDecoder decoder(encoding,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  return decoder(bytes);
}

QByteArray f_utf16_bytes(const QString& text, QStringConverter::Encoding encoding) {
  QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
  return encoder(text);
}

// Valid UTF-8 with at least one byte beyond ASCII (pure ASCII reads the same either way).
bool f_utf8_beyond_ascii(const QByteArray& bytes) {
  // Bytes whose top bit is clear are ASCII, so "cat" returns false and is read through the code
  // page.
  const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
  if (ascii) return false;
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  // The decode is done only for hasError; the decoded text is not used.
  const QString text = decoder(bytes);
  return !decoder.hasError();
}

bool f_code_page_holds(const QString& text) {
  // A round trip through the code page gives back different text when a character is missing from
  // the code page.
  return platform::from_code_page(platform::to_code_page(text)) == text;
}

}  // namespace

std::optional<ListFile> f_list_read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  // A read error after a successful open is also nullopt, so a partly read file is never split
  // into items.
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  file.close();
  ListFile list;
  QString text;
  // The three-byte UTF-8 mark is tested first; the two UTF-16 marks differ in their byte order, so
  // at most one of them matches.
  if (bytes.startsWith(kUtf8Bom)) {
    list.encoding = ListEncoding::Utf8;
    text = f_text(bytes.mid(kUtf8Bom.size()), QStringConverter::Utf8);
  } else if (bytes.startsWith(kUtf16LeBom)) {
    list.encoding = ListEncoding::Utf16Le;
    // mid(2) drops the two-byte mark before decoding.
    text = f_text(bytes.mid(2), QStringConverter::Utf16LE);
  } else if (bytes.startsWith(kUtf16BeBom)) {
    list.encoding = ListEncoding::Utf16Be;
    text = f_text(bytes.mid(2), QStringConverter::Utf16BE);
  } else if (f_utf8_beyond_ascii(bytes)) {
    list.encoding = ListEncoding::Utf8NoMark;
    text = f_text(bytes, QStringConverter::Utf8);
  } else {
    // Without a mark or valid UTF-8, the encoding keeps its CodePage default.
    text = platform::from_code_page(bytes);
  }
  list.items = platform::split_lines(text);
  return list;
}

QByteArray f_list_bytes(const QStringList& items, ListEncoding encoding) {
  QString text;
  // Every item, the last one included, is followed by CR LF. An empty list gives empty text, which
  // in UTF-8 or UTF-16 is just the mark.
  for (const QString& item : items) text += item + QStringLiteral("\r\n");
  // Only a code-page list falls back, and always to UTF-8 with its mark; the other encodings hold
  // every character.
  if (encoding == ListEncoding::CodePage && !f_code_page_holds(text)) encoding = ListEncoding::Utf8;
  QByteArray bytes;
  switch (encoding) {
    case ListEncoding::CodePage:
      bytes = platform::to_code_page(text);
      break;
    case ListEncoding::Utf8:
      bytes = kUtf8Bom + text.toUtf8();
      break;
    case ListEncoding::Utf8NoMark:
      bytes = text.toUtf8();
      break;
    case ListEncoding::Utf16Le:
      bytes = kUtf16LeBom + f_utf16_bytes(text, QStringConverter::Utf16LE);
      break;
    case ListEncoding::Utf16Be:
      bytes = kUtf16BeBom + f_utf16_bytes(text, QStringConverter::Utf16BE);
      break;
  }
  return bytes;
}

bool s_list_write(const QString& path, const QStringList& items, ListEncoding encoding) {
  return platform::write_bytes(path, f_list_bytes(items, encoding));
}
