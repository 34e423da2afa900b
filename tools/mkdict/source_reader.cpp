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
// text that holds it, and a source written with CR alone would otherwise read as one line. The
// first line may start with a byte-order mark, which counts towards the limit, so that a line cut
// just past the limit is always refused.
std::optional<QString> f_decode_line(QByteArray bytes, bool first, QString& text) {
  if (bytes.endsWith('\r')) bytes.chop(1);
  if (bytes.contains('\0')) return QStringLiteral("the line holds a NUL byte");
  if (bytes.contains('\r'))
    return QStringLiteral("a carriage return inside the line (lines end in LF or CR LF)");
  if (bytes.size() > kMaxLineBytes)
    return QStringLiteral("the line is longer than %1 bytes").arg(kMaxLineBytes);
  if (first && bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  QStringDecoder decoder(QStringDecoder::Utf8);
  text = decoder.decode(bytes);
  if (decoder.hasError()) return QStringLiteral("the line is not valid UTF-8");
  return std::nullopt;
}

// Takes the lines of a source one at a time, in order, each without its LF.
class SourceLines {
 public:
  explicit SourceLines(Source& source) : source_(source) {}

  std::optional<SourceError> s_take(const QByteArray& bytes) {
    const int number = ++number_;
    QString decoded;
    if (auto error = f_decode_line(bytes, number == 1, decoded)) return SourceError{number, *error};
    const QString line = decoded.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) return std::nullopt;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      if (auto error = s_open_section(line, open_)) return SourceError{number, *error};
      return std::nullopt;
    }
    if (open_.kind == nullptr)
      return SourceError{number, QStringLiteral("a line before the first [section]")};
    if (auto error = open_.kind->read_line(open_.argument, {number, line}, source_))
      return SourceError{number, *error};
    return std::nullopt;
  }

 private:
  Source& source_;
  OpenSection open_;
  int number_ = 0;
};

}  // namespace

std::optional<SourceError> s_read_source_text(const QByteArray& bytes, Source& source) {
  SourceLines lines(source);
  for (const QByteArray& line : bytes.split('\n'))
    if (auto error = lines.s_take(line)) return error;
  return std::nullopt;
}

std::optional<SourceError> s_read_source_file(const QString& path, Source& source) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return SourceError{0, QStringLiteral("cannot open: ") + file.errorString()};
  SourceLines lines(source);
  QByteArray pending;  // the start of a line whose LF has not been read yet
  QByteArray block(64 * 1024, Qt::Uninitialized);
  for (;;) {
    const qint64 n = file.read(block.data(), block.size());
    if (n < 0) return SourceError{0, QStringLiteral("cannot read: ") + file.errorString()};
    if (n == 0) break;
    pending.append(block.constData(), static_cast<qsizetype>(n));
    qsizetype from = 0;
    for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n', from)) {
      if (auto error = lines.s_take(pending.mid(from, end - from))) return error;
      from = end + 1;
    }
    pending.remove(0, from);
    // Past the limit even should a CR LF follow: the line is refused without waiting for its end.
    if (pending.size() > kMaxLineBytes + 1) return lines.s_take(pending.left(kMaxLineBytes + 2));
  }
  return lines.s_take(pending);
}

}  // namespace mkdict
