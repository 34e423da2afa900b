#include "userdic/line_files.h"

#include <QFile>
#include <QStringDecoder>

#include "mainwin/tf_main.h"
#include "platform/core/text_file.h"
#include "platform/widgets.h"

namespace {

std::optional<QByteArray> f_file_bytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}

// UTF-8 with its mark skipped; a text that is not valid UTF-8 yields no lines.
QStringList f_utf8_lines(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(bytes);
  if (decoder.hasError()) return {};
  return platform::split_lines(text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text);
}

// A byte-order mark is honoured; otherwise the system code page.
QStringList f_code_page_lines(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return f_utf8_lines(bytes);
  return platform::split_lines(platform::from_code_page(bytes));
}

}  // namespace

bool f_line_files_unicode(const TfMain& f) { return f.rbMainte0->isChecked() || f.rbUnicode1->isChecked(); }

std::optional<std::pair<QStringList, QStringList>> f_line_pair_load(const TfMain& f,
                                                                    const QString& first_path,
                                                                    const QString& second_path) {
  const std::optional<QByteArray> first = f_file_bytes(first_path);
  const std::optional<QByteArray> second = f_file_bytes(second_path);
  if (!first || !second) return std::nullopt;
  const bool unicode = f_line_files_unicode(f);
  std::pair<QStringList, QStringList> lines{unicode ? f_utf8_lines(*first) : f_code_page_lines(*first),
                                            unicode ? f_utf8_lines(*second) : f_code_page_lines(*second)};
  if (unicode && lines.first.isEmpty()) lines = {f_code_page_lines(*first), f_code_page_lines(*second)};
  return lines;
}

bool s_line_file_save(const TfMain& f, const QString& path, const QStringList& lines) {
  return platform::write_lines(
      path, lines, f_line_files_unicode(f) ? platform::TextEncoding::Utf8 : platform::TextEncoding::CodePage);
}
