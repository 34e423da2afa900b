/*
 * Tests of how the main window reads its settings at start-up and writes them at shut-down. Each
 * test puts raw values into the settings file with s_store, whose section is "SetUp" unless one is
 * given. It starts the window with f_start and checks widgets and fields. It then closes the
 * window and calls windows.reset(), after which f_stored returns the whole file as "section/key"
 * pairs. The cases cover an empty file, stored values outside a control's codes or malformed, the
 * order in which reading applies values, a full write-back, damaged bytes in the file, and a file
 * that cannot be written.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "main_window_fixture.h"
#include "platform/widgets.h"
#include "tutor/tf_tutor.h"

namespace {

using Settings = MainWindowTest;

// With nothing stored, each up-down and its edit box agree (5 and "5", 10 and "10"), and lang_flag
// 1 goes with rbDispMode1.
TEST_F(Settings, AnEmptySettingsFileGivesEveryDefault) {
  TfMain& f = f_start();
  EXPECT_EQ(f.st.lang_flag, 1);
  EXPECT_TRUE(f.rbDispMode1->isChecked());
  EXPECT_EQ(f.gbDispMode->title(), "表示モード");
  EXPECT_EQ(f.exercise_level, 0);
  EXPECT_TRUE(f.rbExerciseSound0->isChecked());
  EXPECT_EQ(f.exercise_word, 0);
  EXPECT_TRUE(f.rbResultMode1->isChecked());
  EXPECT_EQ(f.user_dic_no, 0);
  EXPECT_EQ(f.l_user_dic->text(), "0");
  EXPECT_TRUE(f.rbUserDic0->isChecked());
  EXPECT_EQ(f.st.user_dic_switch, 0);
  EXPECT_TRUE(f.rbDisplayScale0->isChecked());
  EXPECT_TRUE(f.rbPrepos0->isChecked());
  EXPECT_TRUE(f.rbTouchPad0->isChecked());
  EXPECT_TRUE(f.rbPhraseList1->isChecked());
  EXPECT_TRUE(f.cbConstNotForm->isChecked());
  EXPECT_TRUE(f.cbAnalForm->isChecked());
  EXPECT_FALSE(f.cbDecimTblDisp->isChecked());
  EXPECT_EQ(f.ud_max_phrase->position(), 5);
  EXPECT_EQ(f.e_max_phrase->text(), "5");
  EXPECT_FALSE(f.cbAllPhrase->isChecked());
  EXPECT_TRUE(f.e_max_phrase->isEnabled());
  EXPECT_EQ(f.ud_max_sample->position(), 5);
  EXPECT_FALSE(f.cbAllSample->isChecked());
  EXPECT_EQ(f.ud_his_max_rus->position(), 30);
  EXPECT_EQ(f.ud_his_max_jpn->position(), 30);
  EXPECT_EQ(f.ud_his_max_yomi->position(), 30);
  EXPECT_EQ(f.ud_font_size->position(), 10);
  EXPECT_EQ(f.e_font_size->text(), "10");
  EXPECT_TRUE(f.user_name.isEmpty());
  EXPECT_TRUE(f.user_word_list_file.isEmpty());
  EXPECT_EQ(f.user_word_list_changed, 0);
  EXPECT_FALSE(f.cb_snd_continue->isChecked());
  EXPECT_FALSE(f.cb_snd_wd_hist->isChecked());
  EXPECT_FALSE(f.cb_snd_tr_hist->isChecked());
  EXPECT_TRUE(f.rb_snd_random0->isChecked());
  EXPECT_TRUE(f.rb_snd_order0->isChecked());
  EXPECT_TRUE(f.rb_snd_tr_item0->isChecked());
  EXPECT_TRUE(f.rb_snd_tr_order0->isChecked());
  // The eight sound up-downs are checked in one loop, so a failure names the object whose position
  // is wrong.
  const std::pair<platform::UpDown*, int> positions[] = {
      {f.ud_snd_repeat, 1}, {f.ud_snd_int, 2},       {f.ud_snd_wd_repeat, 1}, {f.ud_snd_wd_int, 3},
      {f.ud_snd_pause, 2},  {f.ud_snd_tr_repeat, 1}, {f.ud_snd_tr_int, 3},    {f.ud_snd_tr_n, 2}};
  for (const auto& [ud, position] : positions)
    EXPECT_EQ(ud->position(), position) << ud->objectName().toStdString();
  // 333 by 473 is the default size; the size cases below fall back to it.
  EXPECT_EQ(f.size(), QSize(333, 473));
  EXPECT_EQ(f.bNumDisp->text(), "ON");
  EXPECT_TRUE(f.cb_pred->isChecked());
  EXPECT_EQ(f.keyboard_page, 3);
  EXPECT_EQ(f.os_language, 0);
  EXPECT_TRUE(f.rbOSLangMode0->isChecked());
  EXPECT_EQ(f.lTutorHeight->text(), "478");
  EXPECT_EQ(f.lTutorWidth->text(), "328");
  // The hidden switches keep their design states.
  EXPECT_TRUE(f.rbSpell1->isChecked() && f.rbPre1->isChecked() && f.rbAhead1->isChecked());
  EXPECT_TRUE(f.rbRuVoice1->isChecked() && f.rbJpVoice1->isChecked());
  EXPECT_TRUE(f.gbSpell->isHidden() && f.gbRuVoice->isHidden() && f.gbJpVoice->isHidden());
}

// One key, the raw text stored under it, a predicate on the started window, and a section that
// only needs naming for the Maintenance key.
struct StoredCase {
  const char* name;
  const char* stored;
  std::function<bool(const TfMain&)> holds;
  const char* section = "SetUp";
};

// The table gives each key's own mapping rather than one rule. SearchResultMode 7 selects mode 2
// and 256 selects mode 0, ExerciseLevel 255 reads as -1, and ExerciseWord 258 reads as 2.
// MaxPhrase "many" keeps 5, his_max_rus 5000 is held at 2000 and snd_tr_n 0 is raised to 1.
// OSLanguageMode 5 keeps 5 and checks rbOSLangMode1. A size with spaces, " 400 ", is accepted.
TEST_F(Settings, StoredValuesOutsideTheirCodesReadAsTheTableSays) {
  const StoredCase cases[] = {
      {"SearchResultMode", "7", [](const TfMain& f) { return f.rbResultMode2->isChecked(); }},
      {"SearchResultMode", "256", [](const TfMain& f) { return f.rbResultMode0->isChecked(); }},
      {"snd_continue", "2", [](const TfMain& f) { return !f.cb_snd_continue->isChecked(); }},
      {"snd_continue", "1", [](const TfMain& f) { return f.cb_snd_continue->isChecked(); }},
      {"snd_order", "2", [](const TfMain& f) { return f.rb_snd_order0->isChecked(); }},
      {"snd_order", "1", [](const TfMain& f) { return f.rb_snd_order1->isChecked(); }},
      {"ExerciseSound", "5", [](const TfMain& f) { return f.rbExerciseSound2->isChecked(); }},
      {"DisplayScale", "257", [](const TfMain& f) { return f.rbDisplayScale1->isChecked(); }},
      {"UserDicUse", "256",
       [](const TfMain& f) { return f.rbUserDic0->isChecked() && f.st.user_dic_switch == 0; }},
      {"UserDicUse", "3",
       [](const TfMain& f) { return f.rbUserDic1->isChecked() && f.st.user_dic_switch == 1; }},
      {"TouchPd", "512", [](const TfMain& f) { return f.rbTouchPad0->isChecked(); }},
      {"snd_random", "256", [](const TfMain& f) { return f.rb_snd_random1->isChecked(); }},
      {"ConstNotForm", "256", [](const TfMain& f) { return f.cbConstNotForm->isChecked(); }},
      {"ExerciseLevel", "255", [](const TfMain& f) { return f.exercise_level == -1; }},
      {"ExerciseWord", "258", [](const TfMain& f) { return f.exercise_word == 2; }},
      {"DisplayMode", "2",
       [](const TfMain& f) {
         // DisplayMode 2 sets lang_flag 2 yet checks rbDispMode1, and the find button gets the
         // same "Search" caption as mode 0.
         return f.st.lang_flag == 2 && f.rbDispMode1->isChecked() && f.bFind->text() == "Search";
       }},
      {"DisplayMode", "0",
       [](const TfMain& f) {
         // Mode 0 checks rbDispMode0; 257 below gives lang_flag 1 and the other caption.
         return f.st.lang_flag == 0 && f.rbDispMode0->isChecked() && f.bFind->text() == "Search";
       }},
      {"DisplayMode", "257",
       [](const TfMain& f) { return f.st.lang_flag == 1 && f.bFind->text() == "検索"; }},
      {"MaxPhrase", "many", [](const TfMain& f) { return f.ud_max_phrase->position() == 5; }},
      {"his_max_rus", "5000", [](const TfMain& f) { return f.ud_his_max_rus->position() == 2000; }},
      {"snd_tr_n", "0", [](const TfMain& f) { return f.ud_snd_tr_n->position() == 1; }},
      {"UserDic", "12", [](const TfMain& f) { return f.user_dic_no == 12 && f.l_user_dic->text() == "12"; }},
      {"OSLanguageMode", "5",
       [](const TfMain& f) { return f.os_language == 5 && f.rbOSLangMode1->isChecked(); }, "Maintenance"},
      // A stored size that is no whole number above 0 opens the window at its default size.
      {"MainWidth", "-40", [](const TfMain& f) { return f.size() == QSize(333, 473); }},
      {"MainHeight", "-40", [](const TfMain& f) { return f.size() == QSize(333, 473); }},
      {"MainWidth", "abc", [](const TfMain& f) { return f.size() == QSize(333, 473); }},
      {"MainHeight", "abc", [](const TfMain& f) { return f.size() == QSize(333, 473); }},
      {"MainWidth", "0", [](const TfMain& f) { return f.size() == QSize(333, 473); }},
      {"MainHeight", "-2147483648", [](const TfMain& f) { return f.size() == QSize(333, 473); }},
      {"MainHeight", "12345678901234567890", [](const TfMain& f) { return f.size() == QSize(333, 473); }},
      {"MainWidth", "350", [](const TfMain& f) { return f.size() == QSize(350, 473); }},
      {"MainHeight", " 400 ", [](const TfMain& f) { return f.size() == QSize(333, 400); }},
  };
  // Each case clears the file, stores one key, starts a fresh window and drops it with
  // windows.reset(), so no case sees another's value; the failure message names the key and the
  // stored text.
  for (const StoredCase& c : cases) {
    testing_support::clear_settings();
    s_store(c.name, c.stored, c.section);
    EXPECT_TRUE(c.holds(f_start())) << c.name << " = " << c.stored;
    windows.reset();
  }
}

TEST_F(Settings, ReadingRunsTheClickHandlersInTheReadingOrder) {
  // The phrase list off disables the detail controls; the "all" values read later enable the
  // maxima again, and the stored width wins over the 125% scale.
  s_store("PhraseList", "0");
  s_store("all_sample", "1");
  s_store("DisplayScale", "1");
  s_store("MainWidth", "350");
  s_store("TouchPd", "1");
  TfMain& f = f_start();
  // The phrase list's disabling stays on cbAllPhrase and l_disp_detail, since nothing read later
  // enables them. The phrase maximum is enabled again because all_phrase is left at its default,
  // and the sample maximum stays disabled because all_sample is 1.
  EXPECT_FALSE(f.cbAllPhrase->isEnabled());
  EXPECT_FALSE(f.l_disp_detail->isEnabled());
  EXPECT_TRUE(f.e_max_phrase->isEnabled());
  EXPECT_TRUE(f.l_max_phrase->isEnabled());
  EXPECT_FALSE(f.e_max_sample->isEnabled());
  EXPECT_EQ(f.width(), 350);
  // TouchPd 1 gives the 16-point word list of touch-pad mode.
  EXPECT_EQ(f.lbWordSelect->font().pointSize(), 16);
}

TEST_F(Settings, StartAndExitWriteBackWhatWasStored) {
  s_installed();
  // 47 SetUp keys, and OSLanguageMode in Maintenance below, make 48, the count a first run writes.
  // The values are mostly non-default and include odd ones: ExerciseLevel -2, ul_change -1,
  // MaxSample 0 and a UserName with a comma and non-Latin letters.
  const std::pair<const char*, const char*> stored[] = {
      {"DisplayMode", "0"},      {"ExerciseLevel", "-2"}, {"ExerciseSound", "2"},     {"ExerciseWord", "1"},
      {"SearchResultMode", "0"}, {"UserDic", "3"},        {"UserDicUse", "1"},        {"DisplayScale", "2"},
      {"Prepos", "1"},           {"TouchPd", "1"},        {"PhraseList", "0"},        {"ConstNotForm", "0"},
      {"AnalForm", "0"},         {"DecimTblDisp", "1"},   {"MaxPhrase", "7"},         {"all_phrase", "1"},
      {"MaxSample", "0"},        {"all_sample", "1"},     {"his_max_rus", "10"},      {"his_max_jpn", "2000"},
      {"his_max_yomi", "45"},    {"font_size", "12"},     {"UserName", "Иван, 山田"}, {"ul_file", "mine.txt"},
      {"ul_change", "-1"},       {"snd_continue", "1"},   {"snd_wd_hist", "1"},       {"snd_tr_hist", "1"},
      {"snd_random", "1"},       {"snd_repeat", "10"},    {"snd_int", "30"},          {"snd_order", "1"},
      {"snd_wd_repeat", "4"},    {"snd_wd_int", "60"},    {"snd_pause", "5"},         {"snd_tr_repeat", "2"},
      {"snd_tr_int", "9"},       {"snd_tr_item", "1"},    {"snd_tr_order", "1"},      {"snd_tr_n", "9"},
      {"MainHeight", "520"},     {"MainWidth", "360"},    {"NumbDisp", "OFF"},        {"pred", "0"},
      {"Keyboard", "1"},         {"TutorHeight", "500"},  {"TutorWidth", "400"},
  };
  for (const auto& [name, value] : stored) s_store(name, value);
  s_store("OSLanguageMode", "1", "Maintenance");
  // The snapshot is taken after s_installed and the stores, so it includes whatever s_installed
  // wrote; the whole map must come back unchanged.
  const QMap<QString, QString> before = f_stored();
  f_start().close();
  windows.reset();
  EXPECT_EQ(f_stored(), before);
}

// A few KiB of bytes no settings file holds, as a damaged disk or another program may leave
// them. Their lines open sections the program never reads, so that the save, which reads every
// section, meets damage the start-up did not.
QByteArray f_binary_garbage() {
  QByteArray bytes;
  // Each of the eight chunks is a newline, "[" and 512 noise bytes seeded by i, so each opens a
  // section header; 8 × 514 = 4112 bytes in all.
  for (int i = 0; i < 8; ++i) bytes += "\n[" + testing_support::f_noise_bytes(512, i);
  return bytes;
}

// What the settings store finds reading a copy of `path`, so that this process's own store has
// not read the file before the program does.
QSettings::Status f_read_status_of_copy(const QString& path) {
  // The temporary folder takes the copy with it when the function returns. A failed copy is
  // reported as AccessError, and allKeys makes the store parse every section before status() is
  // asked.
  QTemporaryDir dir;
  const QString copy = dir.path() + "/copy.ini";
  if (!QFile::copy(path, copy)) return QSettings::AccessError;
  QSettings s(copy, QSettings::IniFormat);
  s.allKeys();
  return s.status();
}

// Unreadable bytes are what the start-up's reading found, not a failed write: shut-down writes
// the file without a message, and the installation it names stays.
TEST_F(Settings, UnreadableBytesInTheFileAreNoWriteFailureAtShutDown) {
  s_installed();
  s_store("MaxPhrase", "7");
  const QString ini = platform::Registry().file_name();
  {
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::Append));
    const QByteArray garbage = f_binary_garbage();
    ASSERT_EQ(file.write(garbage), garbage.size());
  }
  // This confirms the appended bytes really make the file unreadable before the program starts;
  // otherwise the test would exercise no damage.
  ASSERT_EQ(f_read_status_of_copy(ini), QSettings::FormatError);
  // Messages are allowed so that any shown would be collected; the empty list at the end proves
  // none was shown.
  boxes.allow_messages = true;
  TfMain& f = f_start();
  // The installation is still recognised and MaxPhrase reads 7, so the start-up took the good
  // lines that come before the damage.
  EXPECT_EQ(f.st.not_installed, 0);
  EXPECT_EQ(f.ud_max_phrase->position(), 7);
  // The changed value proves the shut-down really wrote the file, not that the old one was left in
  // place.
  f.ud_max_phrase->set_position(9);
  f.close();
  windows.reset();
  EXPECT_EQ(boxes.messages(), QStringList());
  // The rewritten file no longer gives a format error, while the installation folder and the new
  // value survive.
  EXPECT_EQ(f_read_status_of_copy(ini), QSettings::NoError);
  QMap<QString, QString> after = f_stored();
  EXPECT_EQ(after["2.0/INSTALLDIR"], install->folder());
  EXPECT_EQ(after["SetUp/MaxPhrase"], "9");
}

// A settings file that cannot be written is told once, naming it. The file's place taken by a
// folder stops the write even for a user whom permissions do not stop.
TEST_F(Settings, ASettingsFileThatCannotBeWrittenIsOneMessageAtShutDown) {
  s_installed();
  const QString ini = platform::Registry().file_name();
  boxes.allow_messages = true;
  TfMain& f = f_start();
  // The file is swapped for a folder only after start-up has read it, so only the shut-down write
  // meets the obstacle.
  ASSERT_TRUE(QFile::remove(ini));
  ASSERT_TRUE(QDir().mkdir(ini));
  f.close();
  windows.reset();
  // Exactly one message, naming the full path.
  EXPECT_EQ(boxes.messages(), QStringList({"File " + ini + " cannot be written."}));
  EXPECT_TRUE(QDir(ini).removeRecursively());
}

TEST_F(Settings, AFirstRunWritesEveryDefault) {
  s_installed();
  f_start().close();
  windows.reset();
  QMap<QString, QString> after = f_stored();
  // take() removes the installation key, so the remaining 48 are settings only. The spot-checked
  // values match those the empty-file test reads from the controls.
  EXPECT_EQ(after.take("2.0/INSTALLDIR"), install->folder());
  EXPECT_EQ(after.size(), 48);
  EXPECT_EQ(after["SetUp/DisplayMode"], "1");
  EXPECT_EQ(after["SetUp/SearchResultMode"], "1");
  EXPECT_EQ(after["SetUp/his_max_yomi"], "30");
  EXPECT_EQ(after["SetUp/MainWidth"], "333");
  EXPECT_EQ(after["SetUp/NumbDisp"], "ON");
  EXPECT_EQ(after["SetUp/TutorWidth"], "328");
  EXPECT_EQ(after["Maintenance/OSLanguageMode"], "0");
}

}  // namespace
