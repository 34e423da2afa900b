#include "platform/core/text_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <cstdio>

#include "platform/core/file_hooks.h"

namespace platform {

namespace {

constexpr char kCodePage[] = "CP932";
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

}  // namespace

QStringList split_lines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.append(text.mid(start, i - start));
    if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.append(text.mid(start));
  return lines;
}

QByteArray to_code_page(const QString& text) {
  QStringEncoder encoder(kCodePage);
  QByteArray bytes = encoder(text);
  if (!encoder.hasError()) return bytes;
  // The converter's own substitute is a two-byte code; the program expects "?" per character.
  // A converter keeps its error once set, so each character gets a fresh one.
  bytes.clear();
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype len =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    QStringEncoder one_encoder(kCodePage);
    const QByteArray one = one_encoder(text.mid(i, len));
    bytes += one_encoder.hasError() ? QByteArray("?") : one;
    i += len;
  }
  return bytes;
}

QString from_code_page(const QByteArray& bytes) {
  QStringDecoder decoder(kCodePage, QStringConverter::Flag::Stateless);
  return decoder(bytes);
}

std::optional<QStringList> read_lines(const QString& path, TextEncoding encoding) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  file.close();
  if (encoding == TextEncoding::CodePage) return split_lines(from_code_page(bytes));
  if (bytes.startsWith(kUtf8Bom)) bytes.remove(0, kUtf8Bom.size());
  return split_lines(QString::fromUtf8(bytes));
}

namespace {

QByteArray f_line_bytes(const QStringList& lines, TextEncoding encoding) {
  QByteArray bytes;
  if (encoding == TextEncoding::Utf8) {
    bytes = kUtf8Bom;
    for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
  } else {
    for (const QString& line : lines) bytes += to_code_page(line) + "\r\n";
  }
  return bytes;
}

}  // namespace

bool write_lines(const QString& path, const QStringList& lines, TextEncoding encoding) {
  const QByteArray bytes = f_line_bytes(lines, encoding);
  if (!f_announce_change(path)) return false;
  QSaveFile file(path);
  // Unbuffered, so that a failing write is seen here: commit() does not report a failed flush.
  const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                       !f_fault_step(FileStep::Write) && file.write(bytes) == bytes.size();
  if (!written || f_fault_step(FileStep::Rename)) {
    file.cancelWriting();
    file.commit();
    s_report_change_failed(path);
    return false;
  }
  if (file.commit()) return true;
  s_report_change_failed(path);
  return false;
}

bool write_scratch_lines(const QString& path, const QStringList& lines, TextEncoding encoding) {
  const QByteArray bytes = f_line_bytes(lines, encoding);
  QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
  if (!file.open()) return false;
  // Readable by others as a file written in place would be; the temporary file starts private.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                      QFileDevice::ReadOther);
  if (file.write(bytes) != bytes.size() || !file.flush()) return false;
  if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
    return false;
  file.setAutoRemove(false);
  return true;
}

}  // namespace platform
