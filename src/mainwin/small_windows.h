// The About box: a modal box with the title, a description and the version line.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

class TfVersion : public QDialog {
  Q_OBJECT

 public:
  explicit TfVersion(QWidget* owner = nullptr);

  // Closes the box, which ends its modal display.
  void Button1Click();

  QLabel* Label1 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* lbVer = nullptr;  // the version line, filled by the main window before each showing
  QPushButton* Button1 = nullptr;
};

extern TfVersion* fVersion;
