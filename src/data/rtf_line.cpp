/*
 * Builds a one-paragraph bold RTF document from the shared header and the caller's runs, then
 * writes it as the "sample" scratch file in the installation folder. f_head_rtf must call
 * i_mid2tan1 first, because that call fills m.headword.rtf, which is what gets written.
 */
#include "data/rtf_line.h"

#include "data/folder_guard.h"
#include "data/headword_text.h"
#include "data/lang_msg.h"
#include "data/rtf_header.h"
#include "data/text_code.h"
#include "platform/core/text_file.h"

namespace data {

RtfLine f_rtf_line(MainState& m, const QByteArray& runs, bool japanese, const QString& font_size) {
  const QString path = m.install_folder + QStringLiteral("sample");
  const QByteArray line = QByteArray(kRtfHeader) + (japanese ? "\\lang1041\\f1\\fs" : "\\lang1049\\f0\\fs") +
                          font_size.toLatin1() + "\\b" + runs + "\\b0\\par}";
  // When f_install_kept(m) is false, nothing is written and no message is shown. The caller still
  // gets the document, with an empty path.
  if (!f_install_kept(m)) return {QString(), line};
  if (platform::write_scratch_lines(path, QStringList{QString::fromLatin1(line)},
                                    platform::TextEncoding::CodePage))
    return {path, line};
  const QString text = QStringLiteral("f_rtf_line: File ") + path + QStringLiteral(" cannot be opened.");
  f_lang_msg(m, 0, text, QString(), text, QString());
  return {QString(), line};
}

RtfLine f_head_rtf(MainState& m, int i_mid, const QString& font_size) {
  i_mid2tan1(m, i_mid, kKindRu);
  return f_rtf_line(m, m.headword.rtf, false, font_size);
}

}  // namespace data
