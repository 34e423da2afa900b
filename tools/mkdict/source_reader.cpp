#include "mkdict/source_reader.h"

#include <QFile>
#include <QStringDecoder>

#include "mkdict/sections.h"

namespace mkdict {

namespace {

struct OpenSection {
  const SectionKind* kind = nullptr;
  QString argument;
};

// "[name]" or "[name argument]": the name may hold blanks ("d53 prefixes"), so a whole-header
// match is tried before a name followed by an argument.
std::optional<QString> s_open_section(const QString& header, OpenSection& open) {
  const QString inside = header.mid(1, header.size() - 2).simplified();
  for (const SectionKind& kind : f_section_kinds()) {
    const QString name = QString::fromLatin1(kind.name.data(), static_cast<qsizetype>(kind.name.size()));
    if (inside == name && kind.check_argument == nullptr) {
      open = {&kind, {}};
      return std::nullopt;
    }
    if (kind.check_argument != nullptr && inside.startsWith(name + QLatin1Char(' '))) {
      const QString argument = inside.mid(name.size() + 1);
      if (auto error = kind.check_argument(argument)) return error;
      open = {&kind, argument};
      return std::nullopt;
    }
  }
  return QStringLiteral("unknown section %1").arg(header);
}

// A line ends in LF or CR LF. A NUL or a CR inside the line is refused: a NUL would cut every
// text that holds it, and a source written with CR alone would otherwise read as one line.
std::optional<QString> f_decode_line(QByteArray bytes, QString& text) {
  if (bytes.endsWith('\r')) bytes.chop(1);
  if (bytes.contains('\0')) return QStringLiteral("the line holds a NUL byte");
  if (bytes.contains('\r'))
    return QStringLiteral("a carriage return inside the line (lines end in LF or CR LF)");
  QStringDecoder decoder(QStringDecoder::Utf8);
  text = decoder.decode(bytes);
  if (decoder.hasError()) return QStringLiteral("the line is not valid UTF-8");
  return std::nullopt;
}

}  // namespace

std::optional<SourceError> s_read_source_text(const QByteArray& bytes, Source& source) {
  const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
  const QList<QByteArray> lines = text.split('\n');
  OpenSection open;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i + 1);
    QString decoded;
    if (auto error = f_decode_line(lines[i], decoded)) return SourceError{number, *error};
    const QString line = decoded.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      if (auto error = s_open_section(line, open)) return SourceError{number, *error};
      continue;
    }
    if (open.kind == nullptr) return SourceError{number, QStringLiteral("a line before the first [section]")};
    if (auto error = open.kind->read_line(open.argument, {number, line}, source))
      return SourceError{number, *error};
  }
  return std::nullopt;
}

std::optional<SourceError> s_read_source_file(const QString& path, Source& source) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return SourceError{0, QStringLiteral("cannot open: ") + file.errorString()};
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    return SourceError{0, QStringLiteral("cannot read: ") + file.errorString()};
  return s_read_source_text(bytes, source);
}

}  // namespace mkdict
