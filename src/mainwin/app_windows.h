// The nine windows of the program, created in their fixed order; each global reference is set
// as its window is made, so every start-up handler can reach every window.
#pragma once

#include <QString>
#include <memory>

class TfMain;
class TfHenka;
class TfKeyboard;
class TfVersion;
class TfWordTrans;
class TfWordPhrase;
class Tf_export;
class Tf_progress;
class TfTutor;

class AppWindows {
 public:
  // Creates the nine windows (hidden) and sets their global references.
  AppWindows();
  // Destroys them and clears the references.
  ~AppWindows();
  AppWindows(const AppWindows&) = delete;
  AppWindows& operator=(const AppWindows&) = delete;

  // Runs the start-up handlers in order: main window (on `install_dir`), screen keyboard, tutor.
  void s_start(const QString& install_dir);
  // The same on the folder the settings name now.
  void s_start();

  TfMain& main() { return *main_; }

 private:
  std::unique_ptr<TfMain> main_;
  std::unique_ptr<TfHenka> henka_;
  std::unique_ptr<TfKeyboard> keyboard_;
  std::unique_ptr<TfVersion> version_;
  std::unique_ptr<TfWordTrans> word_trans_;
  std::unique_ptr<TfWordPhrase> word_phrase_;
  std::unique_ptr<Tf_export> export_;
  std::unique_ptr<Tf_progress> progress_;
  std::unique_ptr<TfTutor> tutor_;
};
