#include "mainwin/program_options.h"

#include "common/silent_x_server.h"
#include "common/xvfb.h"
#include "mainwin/main_window_fixture.h"
#include "mainwin/program_process.h"
#include "platform/widgets.h"

namespace {

using testing_support::Program;
using testing_support::ProgramInstall;
using testing_support::f_program;

struct OptionsCase {
  QStringList arguments;
  bool maintenance;
  bool refused;
};

// nelvo takes "--maintenance"; the toolkit's options, with their values, are the toolkit's.
TEST(ProgramOptions, OnlyTheMaintenanceSwitchAndTheToolkitsOwnAreTaken) {
  const OptionsCase cases[] = {
      {{"nelvo"}, false, false},
      {{"nelvo", "--maintenance"}, true, false},
      {{"nelvo", "--maintenance", "--maintenance"}, true, false},
      {{"nelvo", "--maint"}, false, true},
      {{"nelvo", "-maintenance"}, false, true},
      {{"nelvo", "--maintenance", "file.vud"}, true, true},
      {{"nelvo", "--bogus"}, false, true},
      {{"nelvo", "-"}, false, true},
      {{"nelvo", "--"}, false, true},
      // The toolkit's, with a value, with one dash or two, or with the value after "=".
      {{"nelvo", "-platform", "offscreen", "--maintenance"}, true, false},
      {{"nelvo", "--platform", "xcb"}, false, false},
      {{"nelvo", "-style", "fusion"}, false, false},
      {{"nelvo", "-style=fusion", "--maintenance"}, true, false},
      {{"nelvo", "--style=fusion"}, false, false},
      {{"nelvo", "-stylesheet", "a.qss", "-stylesheet=b.qss"}, false, false},
      {{"nelvo", "-display", ":1", "-geometry", "400x300", "-name", "n", "-title", "t"}, false, false},
      {{"nelvo", "-qwindowgeometry", "400x300", "-qwindowtitle", "t", "-qwindowicon", "i"}, false, false},
      {{"nelvo", "-platformtheme", "gtk3", "-platformpluginpath", "/p", "-plugin", "evdevkeyboard"},
       false,
       false},
      {{"nelvo", "-session", "s", "-icon", "i", "-visual", "33", "-qmljsdebugger", "port:1"}, false, false},
      {{"nelvo", "-qmljsdebugger=port:1"}, false, false},
      {{"nelvo", "-reverse", "--nograb", "-dograb", "-widgetcount", "-testability"}, false, false},
      // A value that looks like an option is still the value, as the toolkit takes it.
      {{"nelvo", "-style", "--maintenance"}, false, false},
      // Without its value, or with one glued on where the toolkit takes none.
      {{"nelvo", "-platform"}, false, true},
      {{"nelvo", "--maintenance", "-style"}, true, true},
      {{"nelvo", "-platform=offscreen"}, false, true},
      {{"nelvo", "-reverse=1"}, false, true},
      // Three dashes, and other names, are no one's.
      {{"nelvo", "---platform", "xcb"}, false, true},
      {{"nelvo", "-platforms", "xcb"}, false, true},
      {{"nelvo", "-sync"}, false, true},
  };
  for (const OptionsCase& c : cases) {
    const ProgramOptions o = f_program_options(c.arguments);
    EXPECT_EQ(o.maintenance, c.maintenance) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(!o.error.isEmpty(), c.refused) << c.arguments.join(' ').toStdString();
    if (c.refused) {
      EXPECT_TRUE(o.error.endsWith("\nusage: nelvo [--maintenance]")) << o.error.toStdString();
    }
  }
  EXPECT_TRUE(f_program_options({"nelvo", "--maint"}).error.contains("--maint"));
  EXPECT_TRUE(f_program_options({"nelvo", "-platform"}).error.contains("\"-platform\" needs a value"));
}

// The program's environment with no display of any kind.
QProcessEnvironment f_without_display(QProcessEnvironment env) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  return env;
}

TEST(ProgramArguments, AWrongOneIsToldWithoutADisplay) {
  Program p(f_without_display(QProcessEnvironment::systemEnvironment()), {"--bogus"});
  ASSERT_TRUE(p.f_ended_within(60000)) << p.f_errors().toStdString();
  EXPECT_EQ(p.process().exitCode(), 2);
  EXPECT_EQ(p.f_errors(), "nelvo: unknown argument \"--bogus\"\nusage: nelvo [--maintenance]\n");
}

// Without a display and with no platform chosen, the toolkit would abort with a hint to reinstall:
// one line says what is missing and the command that starts it under a virtual display, with the
// arguments it was given, as a shell reads them back.
TEST(ProgramArguments, WithoutADisplayOneLineSaysHowToStartIt) {
  struct Case {
    const char* display;
    QStringList arguments;
    QString what;
    QString command;
  };
  const Case cases[] = {
      {nullptr, {}, "no display found (DISPLAY and WAYLAND_DISPLAY are unset)", ""},
      {nullptr,
       {"--maintenance"},
       "no display found (DISPLAY and WAYLAND_DISPLAY are unset)",
       " --maintenance"},
      // A display number no server listens on.
      {":987",
       {"--maintenance", "-style", "it's a style", "-title", ""},
       "no display found (the display \":987\" named by DISPLAY cannot be reached)",
       " --maintenance -style 'it'\\''s a style' -title ''"},
  };
  ASSERT_FALSE(QFile::exists("/tmp/.X11-unix/X987"));
  for (const Case& c : cases) {
    ProgramInstall inst;
    ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
    QProcessEnvironment env = f_without_display(inst.f_environment());
    if (c.display != nullptr) env.insert("DISPLAY", c.display);
    Program p(env, c.arguments);
    ASSERT_TRUE(p.f_ended_within(60000)) << p.f_errors().toStdString();
    EXPECT_EQ(p.process().exitCode(), 1) << c.what.toStdString();
    EXPECT_EQ(p.f_errors(), QStringLiteral("nelvo: ") + c.what +
                                ". Start it under a virtual one:  xvfb-run -a -s '-screen 0 1280x800x24' " +
                                f_program() + c.command + "\n");
  }
}

// A display whose server answers but refuses the program (its key not given, or another key):
// the X library would print the server's reason before the program's line; the one line says it
// is a refusal, with that reason.
TEST(ProgramArguments, ADisplayThatRefusesTheProgramIsToldInOneLine) {
  QTemporaryDir keys;
  ASSERT_TRUE(testing_support::f_x_key_written(keys.filePath("server")));
  ASSERT_TRUE(testing_support::f_x_key_written(keys.filePath("other")));
  QProcess server;
  const QString display =
      QString::fromStdString(testing_support::f_xvfb_started(server, {"-auth", keys.filePath("server")}));
  ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";
  const struct {
    QString key_file;
    QString reason;
  } cases[] = {
      {keys.filePath("none"), "Authorization required, but no authorization protocol specified"},
      {keys.filePath("other"), "Invalid MIT-MAGIC-COOKIE-1 key"},
  };
  for (const auto& c : cases) {
    ProgramInstall inst;
    ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
    QProcessEnvironment env = f_without_display(inst.f_environment());
    env.insert("DISPLAY", display);
    env.insert("XAUTHORITY", c.key_file);
    Program p(env, {"--maintenance"});
    ASSERT_TRUE(p.f_ended_within(60000)) << p.f_errors().toStdString();
    EXPECT_EQ(p.process().exitCode(), 1) << c.reason.toStdString();
    EXPECT_EQ(p.f_errors(),
              "nelvo: the X server of the display \"" + display +
                  "\" named by DISPLAY refuses this program (\"" + c.reason +
                  "\"). Name the display's key in XAUTHORITY, or start it under a virtual one:  "
                  "xvfb-run -a -s '-screen 0 1280x800x24' " + f_program() + " --maintenance\n");
  }
  server.kill();
  server.waitForFinished();
}

// A display whose server takes the connection and never answers (stopped, or anything else that
// listens and stays silent), by its local socket and by TCP: the start does not wait for ever but
// says so in one line after a few seconds.
TEST(ProgramArguments, ADisplayThatNeverAnswersIsToldInOneLine) {
  testing_support::SilentXServer server;
  ASSERT_FALSE(server.f_displays().isEmpty()) << "Xvfb did not start";
  for (const QString& display : server.f_displays()) {
    ProgramInstall inst;
    ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
    QProcessEnvironment env = f_without_display(inst.f_environment());
    env.insert("DISPLAY", display);
    Program p(env, {"--maintenance"});
    ASSERT_TRUE(p.f_ended_within(120000)) << display.toStdString();
    EXPECT_EQ(p.process().exitCode(), 1) << display.toStdString();
    EXPECT_EQ(p.f_errors(), "nelvo: the X server of the display \"" + display +
                                "\" named by DISPLAY did not answer within 5 seconds. Start it under a "
                                "virtual one:  xvfb-run -a -s '-screen 0 1280x800x24' " + f_program() +
                                " --maintenance\n");
  }
}

// "-h" and "--help" ask for the usage, as with other programs; after a wrong argument, or as a
// toolkit option's value, they do not.
TEST(ProgramOptions, HelpIsAskedByEitherSpelling) {
  const OptionsCase cases[] = {
      {{"nelvo", "--help"}, false, false},
      {{"nelvo", "-h"}, false, false},
      {{"nelvo", "--maintenance", "-h"}, true, false},
      {{"nelvo", "--help", "--bogus"}, false, false},
      {{"nelvo", "--bogus", "--help"}, false, true},
      {{"nelvo", "-style", "--help"}, false, false},
      {{"nelvo", "-help"}, false, true},
      {{"nelvo", "--h"}, false, true},
  };
  const bool asked[] = {true, true, true, true, false, false, false, false};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const ProgramOptions o = f_program_options(cases[i].arguments);
    const std::string line = cases[i].arguments.join(' ').toStdString();
    EXPECT_EQ(o.help, asked[i]) << line;
    EXPECT_EQ(!o.error.isEmpty(), cases[i].refused) << line;
  }
}

// The usage on standard output and status 0, before any lock, display or settings are looked at.
TEST(ProgramArguments, HelpPrintsTheUsageAndEndsWell) {
  for (const char* help : {"--help", "-h"}) {
    QProcess p;
    p.setProcessEnvironment(f_without_display(QProcessEnvironment::systemEnvironment()));
    p.start(NELVO_PROGRAM, {help});
    ASSERT_TRUE(p.waitForFinished(60000)) << help;
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << help;
    EXPECT_EQ(p.exitCode(), 0) << help;
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    EXPECT_TRUE(out.startsWith("usage: nelvo [--maintenance]\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("--maintenance ") && out.contains("-h, --help")) << out.toStdString();
    EXPECT_EQ(p.readAllStandardError(), QByteArray()) << help;
  }
}

// Without a display only the platform named on the command line lets the window show.
TEST(ProgramArguments, TheToolkitsOwnReachTheToolkit) {
  for (const QStringList& arguments :
       {QStringList{"-platform", "offscreen"}, QStringList{"--platform", "offscreen", "--maintenance"}}) {
    ProgramInstall inst;
    ASSERT_TRUE(inst.ok()) << inst.log().toStdString();
    Program p(f_without_display(inst.f_environment()), arguments);
    EXPECT_TRUE(inst.f_shown()) << arguments.join(' ').toStdString() << "\n" << p.f_errors().toStdString();
    EXPECT_TRUE(p.running()) << arguments.join(' ').toStdString();
  }
}

class MaintenanceOption : public MainWindowTest {};

// The page comes up as choosing "on" brings it: its tab and its companions on the other pages.
TEST_F(MaintenanceOption, ShowsTheMaintenancePageAfterStartUp) {
  s_installed();
  TfMain& f = f_start();
  ASSERT_FALSE(f.PageControl2->page_tab_visible(f.ts_mainte));
  s_maintenance_open(f);
  EXPECT_TRUE(f.rbMainte1->isChecked());
  EXPECT_TRUE(f.PageControl2->page_tab_visible(f.ts_mainte));
  for (QWidget* w : {f.p_mainte, f.p_mainte1, static_cast<QWidget*>(f.l_user_dic),
                     static_cast<QWidget*>(f.l_user_dic1), static_cast<QWidget*>(f.cbDecimTblDisp)})
    EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
  // Normal use is untouched: the search page stays in front.
  EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_find);
}

TEST_F(MaintenanceOption, LeavesANotInstalledProgramOnItsMessage) {
  TfMain& f = f_start();
  ASSERT_EQ(f.st.not_installed, 1);
  s_maintenance_open(f);
  EXPECT_FALSE(f.rbMainte1->isChecked());
  EXPECT_FALSE(f.PageControl2->page_tab_visible(f.ts_mainte));
  EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_not_installed);
}

}  // namespace
