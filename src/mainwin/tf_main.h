// The main window. It owns the program state: the data layer's part (st) and the groups below,
// and its controls under their given names. Its behaviour lives in the subsystem folders as
// functions taking TfMain&; this class only holds and lays out.
#pragma once

#include "data/main_state.h"

#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>

namespace platform {
class Edit;
class ListBox;
class MediaPlayer;
class PageControl;
class PageView;
class RadioButton;
}  // namespace platform

class TfMain : public QMainWindow {
  Q_OBJECT

 public:
  explicit TfMain(QWidget* owner = nullptr);
  ~TfMain() override;

  // Start-up handler: run once after all nine windows exist.
  void FormCreate();
  // Close handler: saves what the working state holds; nothing in the not-installed state.
  void FormClose();
  void mmExit1Click();

  data::MainState st;

  // Folders and paths (the installation folder is st.install_folder).
  QString rtf_scratch_path;
  QString level_list_prefix;
  QString data_ext;
  QString voice_folder_ru, voice_folder_jp;
  QString key_sound_folder_ru, key_sound_folder_kana;
  QString user_word_list_folder;
  QString tutor_folder;
  QString history_path_ru, history_path_jp, history_path_yomi;
  QString catalogue_name_path, catalogue_attr_path;

  // Settings mirrors.
  signed char exercise_level = 0;
  unsigned char exercise_word = 0;
  int user_dic_no = 0;
  QString user_name;
  QString user_word_list_file;
  signed char user_word_list_changed = 0;
  int keyboard_page = 0;
  int os_language = 0;

  // Limits and lookup state.
  int input_limit = 0;
  QString word_page_buffer;

  // Menus.
  QMenu* Translate1 = nullptr;
  QMenu* Tools1 = nullptr;
  QMenu* Help1 = nullptr;
  QAction* mmExit1 = nullptr;
  QAction* UserDic1 = nullptr;
  QAction* Settings1 = nullptr;
  QAction* mmAbout1 = nullptr;

  // Pages.
  platform::PageControl* PageControl2 = nullptr;
  QWidget* ts_find = nullptr;
  QWidget* ts_browser = nullptr;
  QWidget* ts_history = nullptr;
  QWidget* ts_set = nullptr;
  QWidget* ts_user = nullptr;
  QWidget* ts_user_list = nullptr;
  QWidget* ts_mainte = nullptr;
  QWidget* ts_not_installed = nullptr;

  // Search page.
  platform::Edit* eInput = nullptr;
  QPushButton* b_find = nullptr;
  QPushButton* b_tutor = nullptr;
  platform::RadioButton* rbInputMode0 = nullptr;
  platform::RadioButton* rbInputMode1 = nullptr;
  QLabel* l_select = nullptr;
  QLabel* lbSelA = nullptr;
  platform::ListBox* lbWordSelect = nullptr;
  platform::PageView* wbTrans = nullptr;

  // Word-by-word page.
  platform::PageView* WebBrowser1 = nullptr;
  QPushButton* bNumDisp = nullptr;

  // History page.
  platform::ListBox* lbHistoryRu = nullptr;
  platform::ListBox* lbHistoryJp = nullptr;
  platform::ListBox* lbHistoryYomi = nullptr;

  // User-dictionary list page.
  platform::ListBox* lb_dic_name = nullptr;

  // Maintenance page: switches and the hidden lists and labels other parts use as storage.
  platform::RadioButton* rbMainte0 = nullptr;
  platform::RadioButton* rbMainte1 = nullptr;
  platform::RadioButton* rbUnicode0 = nullptr;
  platform::RadioButton* rbUnicode1 = nullptr;
  platform::RadioButton* rbWindows = nullptr;
  platform::RadioButton* rbAndroid = nullptr;
  QListWidget* lb_dic_num = nullptr;
  QListWidget* lbSelect = nullptr;
  QLabel* lTutorWidth = nullptr;
  QLabel* lTutorHeight = nullptr;

  // Not-installed page.
  QLabel* l_not_installed = nullptr;
  QPushButton* b_not_installed_ok = nullptr;

  platform::MediaPlayer* MediaPlayer1 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool closed_ = false;
};

// The main window while the program runs; set before its start-up handler runs.
extern TfMain* fMain;
