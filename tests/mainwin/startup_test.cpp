#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>

#include "data/html_page.h"
#include "lookup/search_dispatcher.h"
#include "mainwin/main_window_fixture.h"
#include "platform/page_view.h"
#include "platform/widgets.h"
#include "tutor/tf_tutor.h"
#include "wordforms/tf_henka.h"

namespace {

using testing_support::f_bytes;
using testing_support::s_put;
using testing_support::TempInstall;

using testing_support::f_items;

class StartUp : public MainWindowTest {};

TEST_F(StartUp, WithoutAnInstallationShowsOnlyTheMessagePageAndSavesNothing) {
  const QString ini = platform::Registry().file_name();
  QDir(QFileInfo(ini).path()).removeRecursively();
  {
    AppWindows w;
    w.s_start();
    TfMain& f = w.main();
    EXPECT_EQ(f.st.not_installed, 1);
    EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_not_installed);
    EXPECT_EQ(f.l_not_installed->text(), "プログラムは正しくインストールされていません。");
    EXPECT_EQ(f.b_not_installed_ok->text(), "OK");
    EXPECT_EQ(f.b_not_installed_ok->x(), 100);
    EXPECT_FALSE(f.Translate1->isEnabled());
    EXPECT_FALSE(f.Tools1->isEnabled());
    EXPECT_FALSE(f.Help1->isEnabled());
    for (int i = 0; i < f.PageControl2->count(); ++i)
      EXPECT_FALSE(f.PageControl2->page_tab_visible(f.PageControl2->widget(i))) << i;
    EXPECT_EQ(fTutor->lbLevel0->count(), 0);
    f.show();
    f.b_not_installed_ok->click();
    EXPECT_FALSE(f.isVisible());
  }
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(ini).path()));
}

TEST_F(StartUp, ReachesTheWorkingState) {
  s_installed();
  const TempInstall& inst = *install;
  AppWindows w;
  w.s_start();
  TfMain& f = w.main();
  EXPECT_EQ(f.st.not_installed, 0);
  EXPECT_EQ(f.st.install_folder, inst.folder() + "/");
  EXPECT_EQ(f.st.user_entry_base, 0x1000000);
  EXPECT_EQ(f.st.user_phrase_base, 0x2000000);
  EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_find);
  EXPECT_EQ(f.lbSelA->text(), "[0/0]");
  EXPECT_TRUE(f.eInput->text().isEmpty());
  EXPECT_EQ(f.st.history_switch, 1);
  EXPECT_EQ(f.input_limit, 500);
  for (QWidget* page : {f.ts_find, f.ts_browser, f.ts_history})
    EXPECT_TRUE(f.PageControl2->page_tab_visible(page));
  for (QWidget* page : {f.ts_set, f.ts_user, f.ts_user_list, f.ts_not_installed})
    EXPECT_FALSE(f.PageControl2->page_tab_visible(page));
  EXPECT_TRUE(f.Translate1->isEnabled() && f.Tools1->isEnabled() && f.Help1->isEnabled());
  EXPECT_EQ(f.level_list_prefix, inst.data_folder() + "lv_");
  EXPECT_EQ(f.rtf_scratch_path, inst.folder() + "/sample");
  EXPECT_EQ(f.catalogue_name_path, inst.data_folder() + "dc_0rrr.mp3");
  EXPECT_EQ(f.history_path_yomi, inst.folder() + "/historyy");
  EXPECT_TRUE(f.st.slot[data::d8_2].is_open());
  EXPECT_EQ(fTutor->size(), QSize(328, 478));
}

// The program's entry locks the folder the settings name and hands it to start-up, which does not
// read the setting again: a change of it meanwhile cannot move the program to a folder it never
// locked.
TEST_F(StartUp, WorksOnTheFolderItWasGivenWhateverTheSettingSaysByThen) {
  s_installed();
  const QString folder = install->folder();
  for (const QString& now : {QString(), folder + "/voice"}) {
    testing_support::set_install_dir(now);
    AppWindows w;
    w.s_start(folder);
    EXPECT_EQ(w.main().st.not_installed, 0) << now.toStdString();
    EXPECT_EQ(w.main().st.install_folder, folder + "/") << now.toStdString();
  }
  testing_support::set_install_dir(folder);
  AppWindows w;
  w.s_start(QString());
  EXPECT_EQ(w.main().st.not_installed, 1);
}

// Pages reach the views of their targets, and the page parts follow the font-size setting.
TEST_F(StartUp, PagesGoToTheirViewsWithTheSettingsFontSize) {
  s_installed();
  const TempInstall& inst = *install;
  AppWindows w;
  w.s_start();
  TfMain& f = w.main();
  EXPECT_EQ(f.st.html.font_size_text[0], "10");
  f.ud_font_size->set_position(14);
  EXPECT_EQ(f.st.html.font_size_text[0], "14");

  data::s_html_show(f.st, "<p>x</p>", data::kTargetTrans);
  data::s_html_show(f.st, "<p>y</p>", data::kTargetForms);
  data::s_html_nav(f.st, "sample.htm", 0);
  EXPECT_EQ(f.wbTrans->current_path(), inst.folder() + "/samp2.htm");
  EXPECT_EQ(fHenka->WebBrowser1->current_path(), inst.folder() + "/samp3.htm");
  EXPECT_EQ(f.WebBrowser1->current_path(), inst.folder() + "/sample.htm");
}

TEST_F(StartUp, MissingStandardFilesAreReportedInOneMessageAndLookupsStaySilent) {
  s_installed();
  const TempInstall& inst = *install;
  QFile::remove(inst.data_folder() + "d8_0rrr.mp3");
  QFile::remove(inst.data_folder() + "d04_1rr.mp3");
  boxes.allow_messages = true;
  AppWindows w;
  w.s_start();
  EXPECT_EQ(boxes.messages(),
            QStringList({"Files in " + inst.data_folder() + " cannot be opened: d04_1rr.mp3, d8_0rrr.mp3."}));
  EXPECT_EQ(w.main().PageControl2->currentWidget(), w.main().ts_find);
  EXPECT_FALSE(w.main().st.slot[data::d8_0].is_open());
  EXPECT_TRUE(w.main().st.slot[data::d8_1].is_open());
  for (const char* text : {"книга", "мама читает книгу"}) {
    w.main().eInput->setText(QString::fromUtf8(text));
    s_find(w.main());
  }
  EXPECT_EQ(boxes.messages().size(), 1);
}

// The settings may name the installation folder with a closing "/": every path the program
// makes from it, and every message naming one, has a single separator.
TEST_F(StartUp, AClosingSeparatorInTheInstallationFolderGivesPathsWithOneSeparator) {
  s_installed();
  const QString folder = install->folder();
  QFile::remove(install->data_folder() + "d8_0rrr.mp3");
  boxes.allow_messages = true;
  for (const QString& spelled : {folder, folder + "/", folder + "//"}) {
    testing_support::set_install_dir(spelled);
    boxes.shown.clear();
    AppWindows w;
    w.s_start();
    TfMain& f = w.main();
    EXPECT_EQ(boxes.messages(), QStringList({"File " + folder + "/voice/d8_0rrr.mp3 cannot be opened."}))
        << spelled.toStdString();
    EXPECT_EQ(f.st.install_folder, folder + "/");
    EXPECT_EQ(f.st.data_folder(), folder + "/voice/");
    EXPECT_EQ(f.history_path_ru, folder + "/historyr");
    EXPECT_EQ(f.catalogue_name_path, folder + "/voice/dc_0rrr.mp3");
  }
}

// A folder named in the settings that has gone (or cannot be read) is one message, and the
// program stays in the not-installed state: nothing is looked up and nothing written back.
TEST_F(StartUp, AMissingInstallationFolderIsOneMessageAndTheNotInstalledState) {
  s_installed();
  const QString data_folder = install->data_folder();
  ASSERT_TRUE(QDir(data_folder).removeRecursively());
  boxes.allow_messages = true;
  {
    AppWindows w;
    w.s_start();
    EXPECT_EQ(boxes.messages(), QStringList({"Folder " + data_folder + " cannot be opened."}));
    EXPECT_EQ(w.main().st.not_installed, 1);
    EXPECT_EQ(w.main().PageControl2->currentWidget(), w.main().ts_not_installed);
  }
  EXPECT_EQ(boxes.messages().size(), 1);
  EXPECT_FALSE(QFileInfo::exists(data_folder));
}

// Sizes from the settings file are outside input: a huge one is held to the screen.
TEST_F(StartUp, StoredWindowSizesAreHeldToTheScreen) {
  s_installed();
  platform::Registry reg;
  for (const char* name : {"MainHeight", "MainWidth"}) reg.write_int("SetUp", name, 2147483647);
  reg.write_text("SetUp", "TutorHeight", "-40");
  reg.write_text("SetUp", "TutorWidth", "20000");
  reg.sync();
  AppWindows w;
  w.s_start();
  const QSize screen = w.main().screen()->availableGeometry().size();
  EXPECT_EQ(w.main().size(), screen);
  EXPECT_EQ(fTutor->width(), screen.width());
  EXPECT_GE(fTutor->height(), 1);
}

TEST_F(StartUp, HistoriesReadWithAnyLineEndAndWrittenNewestFirstWithCrLf) {
  s_installed();
  const TempInstall& inst = *install;
  const QString ru = inst.folder() + "/historyr";
  const QString jp = inst.folder() + "/historyj";
  const QString yomi = inst.folder() + "/historyy";
  ASSERT_TRUE(s_put(
      ru, "\xEF\xBB\xBF\xD0\xB4\xD0\xBE\xD0\xBC\r\n\xD1\x81\xD1\x82\xD0\xBE\xD0\xBB\r\n"));  // дом, стол
  ASSERT_TRUE(s_put(jp, "\xE6\x97\xA5\xE6\x9C\xAC\n\xE6\x9C\xAC"));                          // 日本, 本
  ASSERT_TRUE(s_put(yomi, "\xE3\x83\x89\xE3\x83\xA0\r"));                                    // ドム
  {
    AppWindows w;
    w.s_start();
    TfMain& f = w.main();
    EXPECT_EQ(f_items(*f.lbHistoryRu), QStringList({"дом", "стол"}));
    EXPECT_EQ(f_items(*f.lbHistoryJp), QStringList({"日本", "本"}));
    EXPECT_EQ(f_items(*f.lbHistoryYomi), QStringList({"ドム"}));
    f.lbHistoryRu->insertItem(0, "кот");
    f.lbHistoryYomi->clear();
    f.mmExit1Click();
  }
  EXPECT_EQ(f_bytes(ru), QByteArray("\xEF\xBB\xBF") + QString("кот\r\nдом\r\nстол\r\n").toUtf8());
  // Unchanged, so not written again.
  EXPECT_EQ(f_bytes(jp), QByteArray("\xE6\x97\xA5\xE6\x9C\xAC\n\xE6\x9C\xAC"));
  EXPECT_EQ(f_bytes(yomi), QByteArray("\xEF\xBB\xBF"));
}

// Histories written in the code page (by earlier releases or another editor) or as UTF-8 without
// the mark are read as the words they hold, and a start and an exit that change nothing leave
// every file as it was. A line that cannot be read is never written back.
TEST_F(StartUp, HistoriesInAnyLineFileEncodingSurviveAStartAndAnExit) {
  s_installed();
  const TempInstall& inst = *install;
  const QString ru = inst.folder() + "/historyr";
  const QString jp = inst.folder() + "/historyj";
  const QString yomi = inst.folder() + "/historyy";
  const QByteArray ru_bytes =
      "\xEF\xBB\xBF\xD0\xB4\xD0\xBE\xD0\xBC\r\n\xD0\r\n\xD0\xBA\xD0\xBE\xD1\x82\r\n";  // дом, ?, кот
  const QByteArray jp_bytes = "\x93\xC7\x82\xDE\r\n\x82\xCB\x82\xB1\r\n";  // 読む, ねこ in CP932
  const QByteArray yomi_bytes = "\xE3\x81\xAD\xE3\x81\x93\n";              // ねこ in UTF-8
  ASSERT_TRUE(s_put(ru, ru_bytes));
  ASSERT_TRUE(s_put(jp, jp_bytes));
  ASSERT_TRUE(s_put(yomi, yomi_bytes));
  for (int run = 0; run < 2; ++run) {
    AppWindows w;
    w.s_start();
    TfMain& f = w.main();
    EXPECT_EQ(f_items(*f.lbHistoryRu), QStringList({"дом", "кот"})) << run;
    EXPECT_EQ(f_items(*f.lbHistoryJp), QStringList({"読む", "ねこ"})) << run;
    EXPECT_EQ(f_items(*f.lbHistoryYomi), QStringList({"ねこ"})) << run;
    f.mmExit1Click();
    EXPECT_EQ(f_bytes(ru), ru_bytes) << run;
    EXPECT_EQ(f_bytes(jp), jp_bytes) << run;
    EXPECT_EQ(f_bytes(yomi), yomi_bytes) << run;
  }
  // A changed history is written in the history format, with the words it was read as and
  // without the line that could not be read.
  {
    AppWindows w;
    w.s_start();
    TfMain& f = w.main();
    f.lbHistoryRu->insertItem(0, "стол");
    f.lbHistoryJp->insertItem(0, "犬");
    f.mmExit1Click();
  }
  EXPECT_EQ(f_bytes(ru), QByteArray("\xEF\xBB\xBF") + QString("стол\r\nдом\r\nкот\r\n").toUtf8());
  EXPECT_EQ(f_bytes(jp), QByteArray("\xEF\xBB\xBF") + QString("犬\r\n読む\r\nねこ\r\n").toUtf8());
  EXPECT_EQ(f_bytes(yomi), yomi_bytes);
}

TEST_F(StartUp, MissingHistoryFilesStartEmptyWithoutAMessage) {
  s_installed();
  AppWindows w;
  w.s_start();
  EXPECT_EQ(w.main().lbHistoryRu->count(), 0);
  EXPECT_TRUE(boxes.shown.empty());
}

// A catalogue that cannot be read must not cut start-up short: the histories still load, so
// the exit writes them back instead of empty lists over the user's files.
TEST_F(StartUp, MissingCatalogueIsReportedAndStartUpGoesOn) {
  s_installed();
  const TempInstall& inst = *install;
  const QString names = inst.data_folder() + "dc_0rrr.mp3";
  QFile::remove(names);
  const QString ru = inst.folder() + "/historyr";
  const QByteArray history =
      "\xEF\xBB\xBF"
      "abc\r\n";
  ASSERT_TRUE(s_put(ru, history));
  boxes.expect_message();
  {
    AppWindows w;
    w.s_start();
    TfMain& f = w.main();
    EXPECT_EQ(boxes.messages(), QStringList({"File " + names + " cannot be opened."}));
    EXPECT_EQ(f.lb_dic_name->count(), 0);
    EXPECT_EQ(f.lb_dic_num->count(), 0);
    EXPECT_EQ(f.PageControl2->currentWidget(), f.ts_find);
    f.close();
  }
  EXPECT_EQ(f_bytes(ru), history);
}

TEST_F(StartUp, OnlyTheMainWindowKeepsTheProgramRunning) {
  AppWindows w;
  EXPECT_TRUE(w.main().testAttribute(Qt::WA_QuitOnClose));
  for (QWidget* other : {static_cast<QWidget*>(fTutor), static_cast<QWidget*>(fHenka)})
    EXPECT_FALSE(other->testAttribute(Qt::WA_QuitOnClose));
}

TEST_F(StartUp, ClosingSavesTheTutorSizeEvenWhenTheTutorIsHidden) {
  s_installed();
  AppWindows w;
  w.s_start();
  fTutor->show();
  fTutor->resize(420, 530);
  fTutor->hide();
  w.main().close();
  EXPECT_EQ(w.main().lTutorWidth->text(), "420");
  EXPECT_EQ(w.main().lTutorHeight->text(), "530");
}

}  // namespace
