/*
 * Returns the installed clipboard, or a process-wide fake before one is installed, and reads the
 * desktop clipboard's text with every line end rewritten as CR LF.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

namespace {

Clipboard* installed = nullptr;

}  // namespace

Clipboard& clipboard() {
  static FakeClipboard fake;
  return installed ? *installed : fake;
}

void set_clipboard(Clipboard* c) { installed = c; }

QString normalise_line_ends(const QString& text) {
  QString result;
  result.reserve(text.size() + text.size() / 16);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == '\r' || c == '\n') {
      result += QStringLiteral("\r\n");
      // A CR directly followed by LF is one line end, so skipping the LF turns "a\r\nb" into
      // "a\r\nb" rather than "a\r\n\r\nb".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      result += c;
    }
  }
  return result;
}

QString QtClipboard::text() { return normalise_line_ends(QGuiApplication::clipboard()->text()); }

void QtClipboard::set_text(const QString& text) { QGuiApplication::clipboard()->setText(text); }

}  // namespace platform
