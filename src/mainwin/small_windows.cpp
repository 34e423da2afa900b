#include "mainwin/small_windows.h"

TfKeyboard* fKeyboard = nullptr;
TfVersion* fVersion = nullptr;

TfKeyboard::TfKeyboard(QWidget* owner) : QWidget(owner, Qt::Window) {}

TfVersion::TfVersion(QWidget* owner) : QDialog(owner) {}
