/*
 * Takes the main window from its constructed state to either the working state or the
 * not-installed state. FormCreate first reads the settings and sets captions, then hides every tab
 * and disables the menus. It then either stops in the not-installed state, when there is no folder
 * or no usable data folder, or builds the paths, opens the data files, and loads the catalogue and
 * histories. s_main_pages ends the working path by re-showing the working tabs and menus. The
 * st.not_installed value this leaves behind decides whether FormClose writes anything back.
 */
#include "mainwin/startup.h"

#include <QFileInfo>

#include "data/file_slots.h"
#include "data/html_page.h"
#include "lookup/result_lists.h"
#include "mainwin/captions.h"
#include "mainwin/history_files.h"
#include "mainwin/input_focus.h"
#include "mainwin/page_views.h"
#include "mainwin/settings_store.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/core/paths.h"
#include "platform/core/registry.h"
#include "platform/widgets.h"
#include "userdic/dic_catalogue.h"
#include "userdic/user_operation.h"

void TfMain::FormCreate(const QString& install_dir) {
  st.user_entry_base = data::kUserEntryBase;
  st.user_phrase_base = data::kUserPhraseBase;
  // The settings are read in both states: they come from the registry, not from the installation
  // folder.
  s_settings_load(*this, platform::Registry());
  s_mainte_show(*this);
  s_ui_captions(*this);

  // Every working tab and menu starts hidden or disabled. Only s_main_pages, at the end of a
  // successful start, brings back the search, text and history tabs and the three menus.
  for (QWidget* page : {ts_set, ts_user_list, ts_find, ts_browser, ts_history, ts_user})
    PageControl2->set_page_tab_visible(page, false);
  Translate1->setEnabled(false);
  Tools1->setEnabled(false);
  Help1->setEnabled(false);

  // An empty folder takes the not-installed path. s_not_installed_show sets st.not_installed to 1,
  // so FormClose will return at once.
  if (install_dir.isEmpty()) {
    s_not_installed_show(*this);
    return;
  }
  // Cleared here so that a started program saves at shut-down; the failure branch below sets it
  // back to 1.
  st.not_installed = 0;
  // Joined with an empty part: the history and scratch paths below append file names straight onto
  // it.
  st.install_folder = platform::f_path_join(install_dir, {});
  // Without its data folder nothing can be looked up; one message instead of one per file, and
  // nothing is written back at shut-down.
  const QFileInfo data_folder(st.data_folder());
  // The folder must exist as a directory, be readable, and be enterable (executable) for its files
  // to be opened.
  if (!data_folder.isDir() || !data_folder.isReadable() || !data_folder.isExecutable()) {
    platform::dialogs().message(QStringLiteral("Folder ") + st.data_folder() +
                                QStringLiteral(" cannot be opened."));
    s_not_installed_show(*this);
    return;
  }

  // File paths are built first, then user files recovered, then the slots opened; FormClose closes
  // the same slots with s_slots_close.
  data::s_file_paths_build(st);
  s_user_files_recover(*this);
  data::s_slots_open(st);

  // Both catalogue paths are set before s_dic_list_load runs. FormClose saves the catalogue back
  // only when catalogue_touched is set.
  catalogue_name_path = st.data_folder() + data::f_file_name(data::kCatalogueNames);
  catalogue_attr_path = st.data_folder() + data::f_file_name(data::kCatalogueAttributes);
  s_dic_list_load(*this);

  s_folders_set(*this);
  s_page_views_set(*this);
  eInput->clear();
  // The page head uses the font size that the settings load left in ud_font_size.
  data::s_html_head(st, ud_font_size->position());

  // History files live in the installation folder, not the data folder. FormClose writes each list
  // back to the same path.
  history_path_ru = st.install_folder + QStringLiteral("historyr");
  history_path_jp = st.install_folder + QStringLiteral("historyj");
  history_path_yomi = st.install_folder + QStringLiteral("historyy");
  s_history_load(*lbHistoryRu, history_path_ru);
  s_history_load(*lbHistoryJp, history_path_jp);
  s_history_load(*lbHistoryYomi, history_path_yomi);

  // The prefix ends with "lv_", so a level list's path is the data folder followed by "lv_" and
  // its own name.
  level_list_prefix = st.data_folder() + QStringLiteral("lv_");
  data_ext = QStringLiteral(".mp3");
  st.history_switch = 1;
  input_limit = 500;
  word_page_buffer.clear();
  // The last step: only now do the working tabs and menus appear.
  s_main_pages(*this);
}

// Every folder member points at the data folder, except the scratch path, which is a file named
// "sample" in the installation folder.
void s_folders_set(TfMain& f) {
  const QString data_folder = f.st.data_folder();
  f.key_sound_folder_ru = data_folder;
  f.key_sound_folder_kana = data_folder;
  f.rtf_scratch_path = f.st.install_folder + QStringLiteral("sample");
  f.voice_folder_ru = data_folder;
  f.voice_folder_jp = data_folder;
  f.user_word_list_folder = data_folder;
  f.tutor_folder = data_folder;
}

void s_not_installed_show(TfMain& f) {
  // A nonzero value makes FormClose skip all saving. The page is selected even though its tab
  // stays hidden.
  f.st.not_installed = 1;
  f.l_not_installed->setText(QStringLiteral("プログラムは正しくインストールされていません。"));
  f.PageControl2->setCurrentWidget(f.ts_not_installed);
}

void s_main_pages(TfMain& f) {
  // The settings and user-dictionary tabs stay hidden here; only these three are shown.
  for (QWidget* page : {f.ts_find, f.ts_browser, f.ts_history})
    f.PageControl2->set_page_tab_visible(page, true);
  f.Translate1->setEnabled(true);
  f.Tools1->setEnabled(true);
  f.Help1->setEnabled(true);
  s_sel_count(f, 0);
  // The search page is selected before the focus call, so the focus goes to a control on the page
  // now showing.
  f.PageControl2->setCurrentWidget(f.ts_find);
  s_input_focus(f);
  // Cleared as part of entering the working state.
  f.st.tutor_lookup_flag = 0;
}
