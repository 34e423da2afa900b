/*
 * Owns the nine windows through unique pointers and mirrors each into a global pointer, so code
 * outside this class can reach them. The constructor creates them in a fixed order and sets each
 * global as soon as its window exists. The destructor clears the globals in reverse order; the
 * members destroy the windows only after that body has run. Start-up handlers are a separate call,
 * s_start, made once all nine windows exist.
 */
#include "mainwin/app_windows.h"

#include "lookup/list_windows.h"
#include "mainwin/keyboard_window.h"
#include "mainwin/settings_store.h"
#include "mainwin/small_windows.h"
#include "mainwin/tf_main.h"
#include "platform/core/registry.h"
#include "tutor/tf_tutor.h"
#include "userdic/dic_windows.h"
#include "wordforms/tf_henka.h"

AppWindows::AppWindows() {
  main_ = std::make_unique<TfMain>();
  fMain = main_.get();
  henka_ = std::make_unique<TfHenka>();
  fHenka = henka_.get();
  keyboard_ = std::make_unique<TfKeyboard>();
  fKeyboard = keyboard_.get();
  version_ = std::make_unique<TfVersion>();
  fVersion = version_.get();
  word_trans_ = std::make_unique<TfWordTrans>();
  fWordTrans = word_trans_.get();
  word_phrase_ = std::make_unique<TfWordPhrase>();
  fWordPhrase = word_phrase_.get();
  export_ = std::make_unique<Tf_export>();
  f_export = export_.get();
  progress_ = std::make_unique<Tf_progress>();
  f_progress = progress_.get();
  tutor_ = std::make_unique<TfTutor>();
  fTutor = tutor_.get();
  // The program ends when the main window closes, whichever other windows are still open.
  for (QWidget* w : std::initializer_list<QWidget*>{fHenka, fKeyboard, fVersion, fWordTrans, fWordPhrase,
                                                    f_export, f_progress, fTutor})
    w->setAttribute(Qt::WA_QuitOnClose, false);
}

AppWindows::~AppWindows() {
  fTutor = nullptr;
  f_progress = nullptr;
  f_export = nullptr;
  fWordPhrase = nullptr;
  fWordTrans = nullptr;
  fVersion = nullptr;
  fKeyboard = nullptr;
  fHenka = nullptr;
  fMain = nullptr;
}

// Looks up the installation folder in the settings at each call.
void AppWindows::s_start() { s_start(f_install_dir(platform::Registry())); }

void AppWindows::s_start(const QString& install_dir) {
  // Only these three windows get a start-up handler here, and the main window's runs first.
  main_->FormCreate(install_dir);
  keyboard_->FormCreate();
  tutor_->FormCreate();
}
