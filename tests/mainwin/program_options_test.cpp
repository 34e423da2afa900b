#include "mainwin/program_options.h"

#include "mainwin/main_window_fixture.h"
#include "platform/widgets.h"

namespace {

struct OptionsCase {
  QStringList arguments;
  bool maintenance;
  bool refused;
};

TEST(ProgramOptions, OnlyTheMaintenanceSwitchIsTaken) {
  const OptionsCase cases[] = {
      {{"nelvo"}, false, false},
      {{"nelvo", "--maintenance"}, true, false},
      {{"nelvo", "--maintenance", "--maintenance"}, true, false},
      {{"nelvo", "--maint"}, false, true},
      {{"nelvo", "-maintenance"}, false, true},
      {{"nelvo", "--maintenance", "file.vud"}, true, true},
  };
  for (const OptionsCase& c : cases) {
    const ProgramOptions o = f_program_options(c.arguments);
    EXPECT_EQ(o.maintenance, c.maintenance) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(!o.error.isEmpty(), c.refused) << c.arguments.join(' ').toStdString();
  }
  EXPECT_TRUE(f_program_options({"nelvo", "--maint"}).error.contains("--maint"));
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
