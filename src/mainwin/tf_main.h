// The main window. It owns the program state: the data layer's part (st) and the groups below,
// and its controls under their given names. Its behaviour lives in the subsystem folders as
// functions taking TfMain&; this class only holds and lays out.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSplitter>
#include <QTextEdit>
#include <QToolButton>
#include <memory>
#include <set>
#include <vector>

#include "data/main_state.h"
#include "lookup/current_entry.h"
#include "lookup/word_analysis_lists.h"
#include "numbers/num_results.h"

namespace platform {
class CheckBox;
class Edit;
class ListBox;
class MediaPlayer;
class PageControl;
class PageView;
class RadioButton;
class UpDown;
}  // namespace platform

struct UserFilesKnown;  // user_operation.cpp

// The main window's size when no usable one is stored.
inline constexpr int kMainWidth = 333;
inline constexpr int kMainHeight = 473;

class TfMain : public QMainWindow {
  Q_OBJECT

 public:
  explicit TfMain(QWidget* owner = nullptr);
  ~TfMain() override;

  // Start-up handler: run once after all nine windows exist, on the installation folder the
  // program's entry read from the settings and locked (empty: not installed). It does not read
  // INSTALLDIR again, so a change of the setting meanwhile cannot move it to an unlocked folder.
  void FormCreate(const QString& install_dir);
  // Close handler: saves what the working state holds; nothing in the not-installed state.
  void FormClose();
  void mmExit1Click();

  // Settings page and interface language.
  void Settings1Click();
  void rbDispMode0Click();
  void rbDispMode1Click();
  void cbAllPhraseClick();
  void cbAllSampleClick();
  void rbPhraseList0Click();
  void rbPhraseList1Click();
  void e_font_sizeChange();
  void rbDisplayScale1Click();
  void rbTouchPad0Click();
  void rbTouchPad1Click();
  void Button1Click();
  void rbInputMode0Click();
  void rbInputMode1Click();
  // About box.
  void AboutBRENVIK1Click();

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
  // Line files not saved over in this run, because their read failed or their two files disagree:
  // the catalogue, and word lists by dictionary number.
  bool catalogue_blocked = false;
  bool catalogue_touched = false;  // a stamp or word count not yet saved
  std::set<int> word_lists_blocked;
  bool word_list_save_deferred = false;  // an import saves the word lists once, at its end
  std::set<QString> word_keys_deferred;  // while deferred: every line of lb_user_word_ndx
  // The user tables as last known sound, and the description index that goes with them: kept by
  // the operations of this window (user_operation.cpp).
  std::shared_ptr<UserFilesKnown> user_files_known;

  // Left by the user-entry lookup of a registration: a headword's word-text id, or a phrase's
  // token count followed by its tokens' word-text ids.
  std::vector<int> entry_words;

  // Settings mirrors.
  signed char exercise_level = 0;
  unsigned char exercise_word = 0;
  int user_dic_no = 0;
  QString user_name;
  QString user_word_list_file;
  signed char user_word_list_changed = 0;
  int keyboard_page = 0;
  int os_language = 0;

  // Captions the entry pages put on their buttons and tab, in the interface language.
  QString detail_caption;
  QString tan_gen_caption;
  QString pf_caption;
  QString impf_caption;
  QString phrase_caption;
  // The page of a lookup that found nothing; %1 stands for the text looked up.
  QString not_found_caption;

  // Limits and lookup state.
  int input_limit = 0;
  QString word_page_buffer;
  // Characters of eInput's text before the word the look-ahead list completes.
  int assist_offset = 0;
  // 1 once the separate list windows were opened in this run: they are placed only the first time.
  unsigned char sep_windows_opened = 0;

  // Menus.
  QMenu* Translate1 = nullptr;
  QMenu* Tools1 = nullptr;
  QMenu* Help1 = nullptr;
  QAction* mmUndo1 = nullptr;
  QAction* mmTranslate2 = nullptr;
  QAction* mmTranslateTextfromClipboard1 = nullptr;
  QAction* mmClear1 = nullptr;
  QAction* mmExercize1 = nullptr;
  QAction* mmPhasebook1 = nullptr;
  QAction* mmExit1 = nullptr;
  QAction* UserDic1 = nullptr;
  QAction* Settings1 = nullptr;
  QAction* AboutBRENVIK1 = nullptr;
  // The pop-up menu of eInput.
  QMenu* PopupMenu1 = nullptr;
  QAction* m1Cut1 = nullptr;
  QAction* m1Copy1 = nullptr;
  QAction* m1Paste1 = nullptr;
  QAction* m1Clear1 = nullptr;
  QAction* m1SelectAll1 = nullptr;
  QAction* m1Undo1 = nullptr;
  QAction* m1Translate1 = nullptr;
  QAction* m1TranslateTextfromClipboard1 = nullptr;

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
  QPushButton* bFind = nullptr;
  QPushButton* b_tutor = nullptr;
  QGroupBox* gbInputMode = nullptr;
  platform::RadioButton* rbInputMode0 = nullptr;
  platform::RadioButton* rbInputMode1 = nullptr;
  platform::CheckBox* cb_yomi = nullptr;
  platform::CheckBox* cb_pred = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QLabel* l_select = nullptr;
  QLabel* lbSelA = nullptr;
  platform::ListBox* lbWordSelect = nullptr;
  platform::ListBox* lbAssistSelect = nullptr;  // the look-ahead list, over the page
  QPushButton* b_AssistSelect = nullptr;
  QWidget* p_btn_list = nullptr;  // the button bar over the entry pages
  QPushButton* b_detail = nullptr;
  QPushButton* b_voice = nullptr;
  QPushButton* b_henka = nullptr;
  QPushButton* b_sep = nullptr;
  QTabWidget* PageControl3 = nullptr;
  QWidget* ts_detail = nullptr;
  QWidget* ts_list = nullptr;
  QWidget* ts_phrase = nullptr;
  platform::PageView* wbTrans = nullptr;
  QWidget* p_impf_tan = nullptr;  // the partner rows: p_impf_word over p_tan_gen
  QWidget* p_impf_word = nullptr;
  QPushButton* b_impf_word = nullptr;
  QTextEdit* re_impf_word = nullptr;
  QWidget* p_tan_gen = nullptr;
  QPushButton* b_tan_gen = nullptr;
  QTextEdit* re_tan_gen = nullptr;
  platform::ListBox* lbWordTrans = nullptr;
  platform::ListBox* lbWordPhrase = nullptr;
  CurrentEntry entry;
  int analysis_kind = 0;      // how the word analysis reached the entry (bits), 64 for none
  WordAnalysisLists anal;     // lists of the last word analysis
  NumberResults num_results;  // texts of the last number reading

  // Word-by-word page.
  platform::PageView* WebBrowser1 = nullptr;
  QLabel* lbNumDisp = nullptr;
  QPushButton* bNumDisp = nullptr;

  // History page: three panes in a splitter, the Japanese one between the other two.
  QSplitter* history_panes = nullptr;
  QWidget* pHistoryRu = nullptr;
  QWidget* pHistoryJp = nullptr;
  QWidget* pHistoryYomi = nullptr;
  QLabel* l_history_ru = nullptr;
  QLabel* l_history_jp = nullptr;
  QLabel* l_history_yomi = nullptr;
  QPushButton* b_clear_ru = nullptr;
  QPushButton* b_clear_jp = nullptr;
  QPushButton* b_clear_yomi = nullptr;
  platform::ListBox* lbHistoryRu = nullptr;
  platform::ListBox* lbHistoryJp = nullptr;
  platform::ListBox* lbHistoryYomi = nullptr;

  // Settings page: three sub-pages.
  platform::PageControl* PageControl5 = nullptr;
  QWidget* ts_set0 = nullptr;
  QWidget* ts_set01 = nullptr;
  QWidget* ts_set1 = nullptr;
  // General settings 1.
  QGroupBox* gbDispMode = nullptr;
  platform::RadioButton* rbDispMode0 = nullptr;
  platform::RadioButton* rbDispMode1 = nullptr;
  QGroupBox* gbExerciseSound = nullptr;
  platform::RadioButton* rbExerciseSound0 = nullptr;
  platform::RadioButton* rbExerciseSound1 = nullptr;
  platform::RadioButton* rbExerciseSound2 = nullptr;
  QGroupBox* gbDisplayScale = nullptr;
  platform::RadioButton* rbDisplayScale0 = nullptr;
  platform::RadioButton* rbDisplayScale1 = nullptr;
  platform::RadioButton* rbDisplayScale2 = nullptr;
  QGroupBox* gbResultMode = nullptr;
  platform::RadioButton* rbResultMode0 = nullptr;
  platform::RadioButton* rbResultMode1 = nullptr;
  platform::RadioButton* rbResultMode2 = nullptr;
  QGroupBox* gbTouchPad = nullptr;
  platform::RadioButton* rbTouchPad0 = nullptr;
  platform::RadioButton* rbTouchPad1 = nullptr;
  QGroupBox* gbPrepos = nullptr;
  platform::RadioButton* rbPrepos0 = nullptr;
  platform::RadioButton* rbPrepos1 = nullptr;
  platform::CheckBox* cbConstNotForm = nullptr;
  platform::CheckBox* cbAnalForm = nullptr;
  QLabel* lbAnalForm = nullptr;
  platform::CheckBox* cbDecimTblDisp = nullptr;
  // Never shown, never stored: they keep their design states.
  QGroupBox* gbSpell = nullptr;
  platform::RadioButton* rbSpell0 = nullptr;
  platform::RadioButton* rbSpell1 = nullptr;
  QGroupBox* gbPre = nullptr;
  platform::RadioButton* rbPre0 = nullptr;
  platform::RadioButton* rbPre1 = nullptr;
  QGroupBox* gbAhead = nullptr;
  platform::RadioButton* rbAhead0 = nullptr;
  platform::RadioButton* rbAhead1 = nullptr;
  QGroupBox* gbRuVoice = nullptr;
  platform::RadioButton* rbRuVoice0 = nullptr;
  platform::RadioButton* rbRuVoice1 = nullptr;
  QGroupBox* gbJpVoice = nullptr;
  platform::RadioButton* rbJpVoice0 = nullptr;
  platform::RadioButton* rbJpVoice1 = nullptr;
  // General settings 2.
  QGroupBox* gbPhraseList = nullptr;
  platform::RadioButton* rbPhraseList0 = nullptr;
  platform::RadioButton* rbPhraseList1 = nullptr;
  QLabel* l_disp_detail = nullptr;
  platform::CheckBox* cbAllPhrase = nullptr;
  QLineEdit* e_max_phrase = nullptr;
  platform::UpDown* ud_max_phrase = nullptr;
  QLabel* l_max_phrase = nullptr;
  platform::CheckBox* cbAllSample = nullptr;
  QLineEdit* e_max_sample = nullptr;
  platform::UpDown* ud_max_sample = nullptr;
  QLabel* l_max_sample = nullptr;
  QLabel* l_his_max = nullptr;
  QLabel* l_his_max_rus = nullptr;
  QLabel* l_his_max_jpn = nullptr;
  QLabel* l_his_max_yomi = nullptr;
  QLineEdit* e_his_max_rus = nullptr;
  QLineEdit* e_his_max_jpn = nullptr;
  QLineEdit* e_his_max_yomi = nullptr;
  platform::UpDown* ud_his_max_rus = nullptr;
  platform::UpDown* ud_his_max_jpn = nullptr;
  platform::UpDown* ud_his_max_yomi = nullptr;
  QLabel* l_font_size = nullptr;
  platform::Edit* e_font_size = nullptr;
  platform::UpDown* ud_font_size = nullptr;
  QPushButton* b_ud_reset = nullptr;
  QPlainTextEdit* m_ud_reset = nullptr;
  // Sound exercise settings, read by the tutor.
  QLabel* l_snd_wdtr = nullptr;
  QGroupBox* gb_snd_random = nullptr;
  platform::RadioButton* rb_snd_random0 = nullptr;
  platform::RadioButton* rb_snd_random1 = nullptr;
  platform::CheckBox* cb_snd_continue = nullptr;
  QLabel* l_snd_repeat = nullptr;
  QLineEdit* e_snd_repeat = nullptr;
  platform::UpDown* ud_snd_repeat = nullptr;
  QLabel* l_snd_int = nullptr;
  QLineEdit* e_snd_int = nullptr;
  platform::UpDown* ud_snd_int = nullptr;
  QGroupBox* gb_snd_order = nullptr;
  platform::RadioButton* rb_snd_order0 = nullptr;
  platform::RadioButton* rb_snd_order1 = nullptr;
  QLabel* l_snd_wd = nullptr;
  platform::CheckBox* cb_snd_wd_hist = nullptr;
  QLabel* l_snd_wd_repeat = nullptr;
  QLineEdit* e_snd_wd_repeat = nullptr;
  platform::UpDown* ud_snd_wd_repeat = nullptr;
  QLabel* l_snd_wd_int = nullptr;
  QLineEdit* e_snd_wd_int = nullptr;
  platform::UpDown* ud_snd_wd_int = nullptr;
  QLabel* l_snd_pause = nullptr;
  QLineEdit* e_snd_pause = nullptr;
  platform::UpDown* ud_snd_pause = nullptr;
  QLabel* l_snd_tr = nullptr;
  platform::CheckBox* cb_snd_tr_hist = nullptr;
  QLabel* l_snd_tr_repeat = nullptr;
  QLineEdit* e_snd_tr_repeat = nullptr;
  platform::UpDown* ud_snd_tr_repeat = nullptr;
  QLabel* l_snd_tr_int = nullptr;
  QLineEdit* e_snd_tr_int = nullptr;
  platform::UpDown* ud_snd_tr_int = nullptr;
  QGroupBox* gb_snd_tr_item = nullptr;
  platform::RadioButton* rb_snd_tr_item0 = nullptr;
  platform::RadioButton* rb_snd_tr_item1 = nullptr;
  QLineEdit* e_snd_tr_n = nullptr;
  platform::UpDown* ud_snd_tr_n = nullptr;
  QGroupBox* gb_snd_tr_order = nullptr;
  platform::RadioButton* rb_snd_tr_order0 = nullptr;
  platform::RadioButton* rb_snd_tr_order1 = nullptr;

  // User-dictionary registration page.
  QLabel* l_user_dic_mnt = nullptr;
  QLabel* l_user_dic_mnt1 = nullptr;
  QLabel* l_word_ru = nullptr;
  QGroupBox* gb_rik = nullptr;
  QLabel* l_hinsi = nullptr;
  QLabel* l_cate = nullptr;
  QLabel* l_desc_ru = nullptr;
  QLabel* l_desc_jp = nullptr;
  QLabel* l_word_jp = nullptr;
  QLabel* l_word_furi = nullptr;
  QPushButton* b_word_reg = nullptr;
  QPushButton* b_word_save = nullptr;
  QPushButton* b_word_cancel = nullptr;
  platform::Edit* e_new_word_ru = nullptr;
  QSlider* TrackBar2 = nullptr;  // stress position over e_new_word_ru, one step a character
  platform::RadioButton* rb_rik0 = nullptr;
  platform::RadioButton* rb_rik1 = nullptr;
  platform::Edit* e_rik = nullptr;
  platform::Edit* e_rik2 = nullptr;
  QComboBox* cb_hin = nullptr;
  QComboBox* cb_cate = nullptr;
  platform::Edit* e_new_word_jp = nullptr;
  platform::Edit* e_new_word_yomi = nullptr;
  QPlainTextEdit* Memo5 = nullptr;
  // Kept off screen: the Russian description and the pair as it was loaded for editing.
  QWidget* p_user_mnt = nullptr;
  QPlainTextEdit* Memo4 = nullptr;
  QLabel* e_rik_bak = nullptr;
  QLabel* e_rik2_bak = nullptr;
  QLabel* TrackBar2_bak = nullptr;
  QLabel* e_new_word_ru_bak = nullptr;
  QLabel* cb_hin_bak = nullptr;
  QLabel* Memo4_bak = nullptr;
  QLabel* e_new_word_jp_bak = nullptr;
  QLabel* e_new_word_yomi_bak = nullptr;
  QLabel* cb_cate_bak = nullptr;
  QLabel* Memo5_bak = nullptr;
  QLabel* li_mid = nullptr;
  QLabel* ls_r2j = nullptr;
  QLabel* lsc_hin = nullptr;
  QLabel* ls_cate = nullptr;
  QLabel* li_dsc_ru = nullptr;
  QLabel* li_mid_jp = nullptr;
  QLabel* li_tanh = nullptr;
  QLabel* li_tanf = nullptr;
  QLabel* li_dsc_jp = nullptr;

  // User-dictionary list page: the dictionary list and the word list.
  QLabel* l_user_dic_name1 = nullptr;
  QLabel* l_user_dic_name = nullptr;  // name and word count of the current dictionary
  QLabel* l_user_dic = nullptr;       // current dictionary number
  QLabel* l_user_dic1 = nullptr;
  QGroupBox* gbUserDic = nullptr;
  platform::RadioButton* rbUserDic0 = nullptr;
  platform::RadioButton* rbUserDic1 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* ts_dic_list = nullptr;
  QWidget* ts_word_list = nullptr;
  platform::ListBox* lb_dic_name = nullptr;
  QPushButton* b_dic_add = nullptr;
  QPushButton* b_dic_edit = nullptr;
  QPushButton* b_dic_del = nullptr;
  QPushButton* b_dic_export = nullptr;
  QPushButton* b_dic_import = nullptr;
  QLabel* lb_sort = nullptr;
  QPushButton* b_word_add = nullptr;
  QPushButton* b_word_edit = nullptr;
  QPushButton* b_word_del = nullptr;
  QPushButton* b_dic_sort_r = nullptr;
  QPushButton* b_dic_sort_j = nullptr;
  platform::ListBox* lb_user_word = nullptr;
  QListWidget* lb_user_word_ndx = nullptr;  // word keys, parallel to lb_user_word; never shown

  // Maintenance page: switches and the hidden lists and labels other parts use as storage.
  QWidget* p_mainte = nullptr;
  QWidget* p_mainte1 = nullptr;
  platform::RadioButton* rbMainte0 = nullptr;
  platform::RadioButton* rbMainte1 = nullptr;
  QCheckBox* cb_dim_chk = nullptr;  // with rbMainte1: the Russian lookup reports its list sizes
  platform::RadioButton* rbOSLangMode0 = nullptr;
  platform::RadioButton* rbOSLangMode1 = nullptr;
  QPushButton* Button1 = nullptr;  // toggles the touch-pad option
  QLabel* lbVer1 = nullptr;
  QLabel* lbVer2 = nullptr;
  platform::RadioButton* rbUnicode0 = nullptr;
  platform::RadioButton* rbUnicode1 = nullptr;
  platform::RadioButton* rbWindows = nullptr;
  platform::RadioButton* rbAndroid = nullptr;
  QListWidget* lb_dic_num = nullptr;
  QListWidget* lbSelect = nullptr;
  QListWidget* lbTrans = nullptr;
  QListWidget* lbPhrase = nullptr;
  QLabel* lTutorWidth = nullptr;
  QLabel* lPrePos = nullptr;  // the analysis kind the word analysis hands to the entry page
  QLabel* lTutorHeight = nullptr;
  // Pages of the maintenance page: the memo, the user-dictionary check and the data check.
  platform::PageControl* PageControl4 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QWidget* TabSheet5 = nullptr;
  QWidget* TabSheet7 = nullptr;
  QPlainTextEdit* Memo2 = nullptr;
  QPushButton* b_clear_memo2 = nullptr;
  QPushButton* b_mnt_user_word_chk = nullptr;
  // The import's mode (import, data check only, pseudo import), the version that stands for a
  // writer version that is not all digits, and the memo that takes the chosen file.
  QGroupBox* gbImportCheck = nullptr;
  QRadioButton* rbImportCheck0 = nullptr;
  QRadioButton* rbImportCheck1 = nullptr;
  QRadioButton* rbImportCheck2 = nullptr;
  QLabel* lbOldVersion = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* b_disp = nullptr;
  QLineEdit* ei_rec_b = nullptr;
  QLineEdit* ei_rec_e = nullptr;
  QCheckBox* cb_kensu = nullptr;
  QRadioButton* rgDic0 = nullptr;  // "標準"
  QRadioButton* rgDic1 = nullptr;  // "ユーザ"
  QLineEdit* eMaxChars = nullptr;
  platform::ListBox* lbDB = nullptr;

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
