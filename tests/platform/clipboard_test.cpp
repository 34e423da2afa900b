/*
 * Checks that every line end in clipboard text becomes CR LF: through the conversion function on
 * its own, and through both the Qt-backed and the fake clipboard. Also checks that the clipboard
 * callers reach can be swapped for another and put back.
 */
#include "platform/clipboard.h"

#include <gtest/gtest.h>

namespace {

TEST(ClipboardTest, LineEndsBecomeCrLf) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"a", "a"},
      {"a\nb", "a\r\nb"},
      {"a\rb\r", "a\r\nb\r\n"},
      {"a\r\nb", "a\r\nb"},
      {"\n\r\r\n", "\r\n\r\n\r\n"},
  };
  // A lone LF becomes CR LF, and so does a lone CR, even at the end. An existing CR LF stays one
  // pair, so "\n\r\r\n" gives three pairs, not four.
  for (const auto& c : cases) EXPECT_EQ(platform::normalise_line_ends(c.in), c.out) << c.in;
}

TEST(ClipboardTest, RealAndFakeReadBackNormalised) {
  platform::QtClipboard real;
  platform::FakeClipboard fake;
  for (platform::Clipboard* c :
       {static_cast<platform::Clipboard*>(&real), static_cast<platform::Clipboard*>(&fake)}) {
    // Cyrillic and CJK text checks that non-ASCII characters survive the round trip while both
    // line ends are rewritten.
    c->set_text(QString::fromUtf8("слово\n辞書\r"));
    EXPECT_EQ(c->text(), QString::fromUtf8("слово\r\n辞書\r\n"));
  }
}

TEST(ClipboardTest, InstalledClipboard) {
  platform::FakeClipboard mine;
  platform::Clipboard* fallback = &platform::clipboard();
  EXPECT_NE(dynamic_cast<platform::FakeClipboard*>(fallback), nullptr);
  platform::set_clipboard(&mine);
  platform::clipboard().set_text("x");
  EXPECT_EQ(mine.text(), "x");
  platform::set_clipboard(nullptr);
  // Installing nullptr returns the very same fallback object, not a new one.
  EXPECT_EQ(&platform::clipboard(), fallback);
}

}  // namespace
