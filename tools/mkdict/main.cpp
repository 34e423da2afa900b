// mkdict SOURCE OUTDIR: builds a complete installation folder from a readable source
// (README.md). Exit code 0 when OUTDIR was written, 1 with a report on standard error otherwise;
// on failure OUTDIR is left as it was.
#include <QFile>
#include <QString>
#include <cstdio>

#include "mkdict/output_folder.h"
#include "mkdict/source_reader.h"
#include "mkdict/writers.h"

namespace {

int f_report(const QString& where, int line, const QString& message) {
  const QString text = line > 0 ? QStringLiteral("%1:%2: %3\n").arg(where).arg(line).arg(message)
                                : QStringLiteral("%1: %2\n").arg(where, message);
  const QByteArray bytes = text.toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: mkdict SOURCE OUTDIR\n", stderr);
    return 1;
  }
  const QString source_path = QFile::decodeName(argv[1]);
  const QString install = QFile::decodeName(argv[2]);
  mkdict::Source source;
  if (const auto error = mkdict::s_read_source_file(source_path, source))
    return f_report(source_path, error->line, error->message);
  mkdict::OutputFolder out;
  if (!out.s_begin(install) || !mkdict::s_write_install(source, out) || !out.s_commit()) {
    if (out.error_line() > 0) return f_report(source_path, out.error_line(), out.error());
    return f_report(QStringLiteral("mkdict"), 0, out.error());
  }
  return 0;
}
