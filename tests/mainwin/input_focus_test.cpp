// A user's first act is to type a word: the input box holds the keyboard's focus when the main
// window first shows, and again when a second start brings the window forward, without a click.
// Seen from outside on an X server of its own, bare and with a window manager: the word typed is
// searched (Ctrl+F) and so enters the Japanese history (Latin letters are no Russian input), which
// nelvo writes when it quits (Ctrl+Q).
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "mainwin/program_process.h"
#include "mainwin/single_copy_support.h"
#include "mainwin/x_server.h"
#include "mainwin/x_windows.h"

namespace {

using testing_support::f_waited;
using testing_support::f_windows_of;
using testing_support::f_x_environment;
using testing_support::Program;
using testing_support::ProgramInstall;
using testing_support::XDisplay;
using testing_support::XServer;

// The window managers of the cases: none (a bare virtual server), and one.
const char* const kManagers[] = {"", "openbox"};

// The entries of the Japanese history that nelvo wrote (UTF-8 with BOM, CR LF).
QStringList f_history_jp(const ProgramInstall& inst) {
  QFile file(inst.folder() + "/historyj");
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(file.readAll());
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Types `word` into `window` key by key as it is, searches it and quits; whether the program then
// ended by itself with status 0.
bool f_typed_searched_quit(XDisplay& x, unsigned long window, Program& p, const std::string& word) {
  for (const char c : word) x.s_key(window, std::string(1, c).c_str());
  x.s_key(window, "f", true);
  x.s_key(window, "q", true);
  return p.f_ended_within(120000) && p.process().exitCode() == 0;
}

// The one window of `p` once it shows; 0 when none does within three minutes.
unsigned long f_shown_window(XDisplay& x, Program& p) {
  std::vector<unsigned long> shown;
  f_waited([&] { return (shown = f_windows_of(x, p.pid())).size() == 1 || !p.running(); });
  return shown.size() == 1 ? shown[0] : 0;
}

// Typed as soon as the window shows, and typed once the program has settled.
TEST(InputFocus, AtFirstShowTheWordTypedReachesTheInputBox) {
  for (const char* manager : kManagers) {
    for (const bool settled : {false, true}) {
      SCOPED_TRACE(std::string("window manager \"") + manager + (settled ? "\", settled" : "\", at once"));
      XServer server(manager);
      ASSERT_FALSE(server.display().empty()) << "the X server did not start";
      ProgramInstall inst;
      ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
      XDisplay x(server.display());
      ASSERT_TRUE(x.ok());
      Program p(f_x_environment(inst, server), {});
      const unsigned long window = f_shown_window(x, p);
      ASSERT_NE(window, 0u) << p.f_errors().toStdString();
      if (settled) {
        ASSERT_TRUE(testing_support::f_programs_idle()) << "the program stayed busy";
      }
      ASSERT_TRUE(f_typed_searched_quit(x, window, p, "xyz")) << p.f_errors().toStdString();
      EXPECT_EQ(f_history_jp(inst), QStringList{"xyz"});
    }
  }
}

// The user moved the focus on (Tab) and left; a second start brings the window forward, and the
// word typed then reaches the input box.
TEST(InputFocus, BroughtForwardByASecondStartTheInputBoxHasTheFocus) {
  for (const char* manager : kManagers) {
    SCOPED_TRACE(std::string("window manager \"") + manager + "\"");
    XServer server(manager);
    ASSERT_FALSE(server.display().empty()) << "the X server did not start";
    ProgramInstall inst;
    ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
    XDisplay x(server.display());
    ASSERT_TRUE(x.ok());
    const QProcessEnvironment env = f_x_environment(inst, server);
    Program p(env, {});
    const unsigned long window = f_shown_window(x, p);
    ASSERT_NE(window, 0u) << p.f_errors().toStdString();
    ASSERT_TRUE(testing_support::f_programs_idle()) << "the program stayed busy";
    x.s_key(window, "Tab");
    Program second(env, {});
    ASSERT_TRUE(second.f_ended_within(120000));
    EXPECT_EQ(second.f_errors(), testing_support::f_answered(inst));
    const unsigned long forward = f_shown_window(x, p);
    ASSERT_NE(forward, 0u) << p.f_errors().toStdString();
    ASSERT_TRUE(f_typed_searched_quit(x, forward, p, "xyz")) << p.f_errors().toStdString();
    EXPECT_EQ(f_history_jp(inst), QStringList{"xyz"});
  }
}

}  // namespace
