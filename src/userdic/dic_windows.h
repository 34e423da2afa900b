// The export dialog and the progress window of the user-dictionary operations.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

class Tf_export : public QDialog {
  Q_OBJECT

 public:
  explicit Tf_export(QWidget* owner = nullptr);
};

class Tf_progress : public QWidget {
  Q_OBJECT

 public:
  explicit Tf_progress(QWidget* owner = nullptr);
  QLabel* Label1 = nullptr;  // the counter, "i/n"
  QProgressBar* ProgressBar1 = nullptr;
};

extern Tf_export* f_export;
extern Tf_progress* f_progress;
