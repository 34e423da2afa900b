// Shut-down: the close handler of the main window, run once however the window closes.
#include <QCloseEvent>

#include "data/file_slots.h"
#include "data/folder_guard.h"
#include "mainwin/history_files.h"
#include "mainwin/keyboard_window.h"
#include "mainwin/settings_store.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/core/registry.h"
#include "platform/widgets.h"
#include "tutor/tf_tutor.h"
#include "userdic/dic_catalogue.h"

void TfMain::mmExit1Click() { close(); }

void TfMain::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    closed_ = true;
    FormClose();
  }
  event->accept();
}

void TfMain::FormClose() {
  if (st.not_installed != 0) return;

  // The keyboard's page is stored whether the keyboard is shown or hidden.
  if (fKeyboard != nullptr) keyboard_page = f_keyboard_page(*fKeyboard);
  platform::Registry reg;
  s_settings_save(*this, reg);
  // Its close handler runs whether the tutor is shown or hidden, and leaves the window's size
  // in lTutorWidth and lTutorHeight.
  if (fTutor != nullptr) fTutor->close();
  s_tutor_size_save(*this, reg);
  if (!reg.sync())
    platform::dialogs().message(QStringLiteral("File ") + reg.file_name() +
                                QStringLiteral(" cannot be written."));

  data::s_slots_close(st);
  if (catalogue_touched) s_dic_list_save(*this);

  const std::pair<platform::ListBox*, QString> histories[] = {
      {lbHistoryRu, history_path_ru}, {lbHistoryJp, history_path_jp}, {lbHistoryYomi, history_path_yomi}};
  for (const auto& [list, path] : histories) {
    // Asked before each file: the box of a failed one lets the folder be replaced meanwhile. Said
    // once, when the folder was found replaced, with what is not saved.
    if (!data::f_install_kept(st)) return;
    if (!f_history_save(*list, path))
      platform::dialogs().message(QStringLiteral("File ") + path + QStringLiteral(" cannot be written."));
  }
}
