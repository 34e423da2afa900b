// The real modal boxes. Each is parented to the active window, so the program's windows take no
// input while it is open. The file dialogs take the program's filter texts ("Text (*.txt)|*.txt")
// and start where f_file_dialog_start puts them, remembering the folder of the last file chosen.
#pragma once

#include "platform/core/dialogs.h"

namespace platform {

class QtDialogs : public Dialogs {
 public:
  void message(const QString& text) override;
  int question(const QString& title, const QString& text) override;
  int question_cancel(const QString& title, const QString& text) override;
  std::optional<QString> input(const QString& caption, const QString& prompt,
                               const QString& default_text) override;
  QString open_file(const QString& caption, const QString& folder, const QString& filter) override;
  QString save_file(const QString& caption, const QString& folder, const QString& filter) override;

 private:
  QString remember_folder(const QString& chosen);
  QString last_folder_;
};

}  // namespace platform
