// The real modal boxes. Each is parented to the active window, so the program's windows take no
// input while it is open. The file dialogs take the program's filter texts ("Text (*.txt)|*.txt")
// and start where f_file_dialog_start puts them: in the folder of the last file an open dialog chose
// or a Save wrote. A save dialog adds the filter's extension to a name typed without one
// (f_file_dialog_suffix) and asks before it names an existing file.
#pragma once

#include <QInputDialog>
#include <QMessageBox>
#include <memory>

#include "platform/core/dialogs.h"

namespace platform {

// The message and input boxes as QtDialogs shows them, built but not yet shown. Their texts are
// plain: a box names dictionaries, words and paths that come from users and files, and Qt would
// otherwise read any text that looks like HTML as markup. A message box whose text would be taller
// than half its screen (a list of thousands of entries) shows it in a scrolling view of that
// height, so that the box and its buttons stay on the screen.
std::unique_ptr<QMessageBox> f_message_box(QMessageBox::Icon icon, const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons);
std::unique_ptr<QInputDialog> f_input_box(const QString& caption, const QString& prompt,
                                          const QString& default_text);

class QtDialogs : public Dialogs {
 public:
  void message(const QString& text) override;
  int question(const QString& title, const QString& text) override;
  int question_cancel(const QString& title, const QString& text) override;
  std::optional<QString> input(const QString& caption, const QString& prompt,
                               const QString& default_text) override;
  QString open_file(const QString& caption, const QString& folder, const QString& filter) override;
  QString save_file(const QString& caption, const QString& folder, const QString& filter) override;
  void s_save_written(const QString& path) override;

 private:
  QString remember_folder(const QString& chosen);
  QString last_folder_;
};

}  // namespace platform
