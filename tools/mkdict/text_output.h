// The bytes of the line files mkdict writes: every line followed by CR LF, either UTF-8 behind
// a byte-order mark or in the system code page (CP932).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace mkdict {

QByteArray f_utf8_bom_text(const QString& text);
QByteArray f_utf8_bom_lines(const QStringList& lines);

// Nothing when a character has no CP932 code.
std::optional<QByteArray> f_code_page_bytes(const QString& text);
std::optional<QByteArray> f_code_page_lines(const QStringList& lines);

}  // namespace mkdict
