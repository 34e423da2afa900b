// The tutor and phrasebook window: graded word lists, the user's own list and the phrasebook.
#pragma once

#include <QListWidget>
#include <QWidget>
#include <array>

class TfTutor : public QWidget {
  Q_OBJECT

 public:
  explicit TfTutor(QWidget* owner = nullptr);

  // Start-up: size from the main window's labels and the level lists from their files.
  // Nothing at all in the not-installed state.
  void FormCreate();
  // Close handler: t_close_save.
  void FormClose();
  // Saves the level lists and copies the window size into the main window's labels.
  void t_close_save();

  // lbLevel0 to lbLevel4: the graded lists "Level 1" to "Level 4" and the user's list.
  std::array<QListWidget*, 5> lbLevel{};

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QString f_level_path(int level) const;
  // A level list whose file could not be read is not written back, so a damaged or locked
  // file is never replaced by an empty list.
  std::array<bool, 5> level_loaded_{};
};

extern TfTutor* fTutor;
