// The tutor and phrasebook window: four graded word lists, the user's own list and the
// phrasebook, each a list of item lines whose first two characters are the mark field ("* " or
// two blanks). The controls are laid out in tf_tutor_layout.cpp; the handlers live in the files
// of the feature they belong to.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <memory>

#include "tutor/level_lists.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform {
class ListBox;
class Timer;
class PageControl;
class RadioButton;
}  // namespace platform

// The window's size when no usable one is stored, and the least it can be made.
inline constexpr int kTutorWidth = 328;
inline constexpr int kTutorHeight = 478;
inline constexpr int kTutorMinWidth = 240;
inline constexpr int kTutorMinHeight = 240;

class TfTutor : public QWidget {
  Q_OBJECT

 public:
  explicit TfTutor(QWidget* owner = nullptr);
  ~TfTutor() override;

  // Start-up: captions, size, level page and word filter from the main window, the level lists
  // from their files, then the first refill. Nothing at all in the not-installed state.
  void FormCreate();
  // Close handler: t_close_save.
  void FormClose();

  // List handlers.
  void lbLevelClick();
  void PageControl1Change();
  void pc_levelChange();
  void b_go_firstClick();
  void b_go_prevClick();
  void b_go_nextClick();
  void b_go_lastClick();
  void b_markClick();
  void b_all_setClick();
  void b_all_clearClick();
  void rbExerciseWord0Click();
  void rbExerciseWord1Click();
  void rbExerciseWord2Click();
  // The user list's page.
  void b_addClick();
  void b_delClick();
  void b_sortClick();
  void b_newClick();
  void b_loadClick();
  void b_saveClick();
  // The phrasebook page.
  void b_menuClick();
  void rbCont0Click();
  void rbCont1Click();
  void rbLang0Click();
  void rbLang1Click();
  // The voice exercise.
  void b_snd_startClick();
  void b_snd_setClick();
  void Timer1Timer();

  // Outer pages: the word lists and the phrasebook.
  platform::PageControl* PageControl1 = nullptr;
  QWidget* ts_word = nullptr;
  QWidget* ts_talk = nullptr;
  // Pages of the word lists: "Level 1" to "Level 4" and "User's".
  platform::PageControl* pc_level = nullptr;
  std::array<QWidget*, 5> ts_level{};
  // lbLevel0 to lbLevel4 and the phrasebook list lbLevel.
  platform::ListBox* lbLevel0 = nullptr;
  platform::ListBox* lbLevel1 = nullptr;
  platform::ListBox* lbLevel2 = nullptr;
  platform::ListBox* lbLevel3 = nullptr;
  platform::ListBox* lbLevel4 = nullptr;
  platform::ListBox* lbLevel = nullptr;
  // The topic table: one line per topic-menu line, never shown.
  QListWidget* lbTalk = nullptr;

  // The user list's page.
  QWidget* p_user = nullptr;
  QPushButton* b_add = nullptr;
  QPushButton* b_del = nullptr;
  QPushButton* b_sort = nullptr;
  QPushButton* b_new = nullptr;
  QPushButton* b_load = nullptr;
  QPushButton* b_save = nullptr;
  QLabel* l_ul_file_d = nullptr;  // the file name of the user word-list path
  QLabel* l_ul_path = nullptr;    // its folder, with the closing "/"; hidden

  // The phrasebook page.
  QWidget* p_phasebook = nullptr;
  QGroupBox* gbLang = nullptr;
  platform::RadioButton* rbLang0 = nullptr;
  platform::RadioButton* rbLang1 = nullptr;
  QGroupBox* gbCont = nullptr;
  platform::RadioButton* rbCont0 = nullptr;
  platform::RadioButton* rbCont1 = nullptr;
  QPushButton* b_menu = nullptr;

  // The bottom panel: counters, navigation, marks, word filter and the voice exercise.
  QWidget* p_control = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* l_mark = nullptr;
  QLabel* l_u_mark = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* l_count = nullptr;
  QLabel* l_u_count = nullptr;
  QLineEdit* ecurrent = nullptr;
  QPushButton* b_go_first = nullptr;
  QPushButton* b_go_prev = nullptr;
  QPushButton* b_go_next = nullptr;
  QPushButton* b_go_last = nullptr;
  QPushButton* b_mark = nullptr;
  QPushButton* b_all_set = nullptr;
  QPushButton* b_all_clear = nullptr;
  QGroupBox* gbExerciseWord = nullptr;
  platform::RadioButton* rbExerciseWord0 = nullptr;
  platform::RadioButton* rbExerciseWord1 = nullptr;
  platform::RadioButton* rbExerciseWord2 = nullptr;
  QPushButton* b_snd_start = nullptr;
  QPushButton* b_snd_set = nullptr;

  // Paces the voice exercise: one item a tick while the exercise runs.
  std::unique_ptr<platform::Timer> Timer1;
  // Set while a tick plays its item: its waits let events through, and no tick may start inside one.
  bool tick_running = false;
  // The start button was clicked during the tick: the exercise stops when the tick ends.
  bool stop_held = false;

  // Hidden labels that hold state: the list code, the chosen menu line, the phrasebook code.
  QLabel* l_former = nullptr;
  QLabel* lbLine = nullptr;
  QLabel* l_talk = nullptr;

  // 1 after a mark or an edit of the active list; makes leaving a phrasebook section write it back.
  unsigned char list_changed = 0;
  int last_random_pick = 0;
  QString talk_master_path;
  // Body of the phrasebook section read last: 1-based start and length in the master text;
  // start 0 while no section was read.
  int talk_start = 0;
  int talk_length = 0;
  // The open dialog's filter; the maintenance switch widens it for the rest of the run.
  QString open_filter;
  // lv_0 to lv_4: how each level list was read and what its file holds.
  std::array<LevelFile, 5> level_files{};

 protected:
  void closeEvent(QCloseEvent* event) override;
};

extern TfTutor* fTutor;
