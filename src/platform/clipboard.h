// The system clipboard's text behind a small interface, so that tests can use a fake. Text read
// from it has its line ends turned into CR LF, whatever the source program wrote.
#pragma once

#include <QString>

namespace platform {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual QString text() = 0;
  virtual void set_text(const QString& text) = 0;
};

// The installed clipboard. Before anything is installed it is a FakeClipboard shared by the
// process; main() installs a QtClipboard.
Clipboard& clipboard();
// Installs `c` (not owned; it must outlive its use). nullptr restores the default.
void set_clipboard(Clipboard* c);

// CR LF, lone CR and lone LF all become CR LF.
QString normalise_line_ends(const QString& text);

// The clipboard of the desktop (QGuiApplication::clipboard()).
class QtClipboard : public Clipboard {
 public:
  QString text() override;
  void set_text(const QString& text) override;
};

// Holds the text in memory; reads it back as the real one does.
class FakeClipboard : public Clipboard {
 public:
  QString text() override { return normalise_line_ends(text_); }
  void set_text(const QString& text) override { text_ = text; }

 private:
  QString text_;
};

}  // namespace platform
