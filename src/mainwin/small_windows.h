// The screen keyboard and the About box.
#pragma once

#include <QDialog>
#include <QWidget>

class TfKeyboard : public QWidget {
  Q_OBJECT

 public:
  explicit TfKeyboard(QWidget* owner = nullptr);
};

class TfVersion : public QDialog {
  Q_OBJECT

 public:
  explicit TfVersion(QWidget* owner = nullptr);
};

extern TfKeyboard* fKeyboard;
extern TfVersion* fVersion;
