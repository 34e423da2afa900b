/*
 * Defines the keyboard window's global pointer and its top-level constructor.
 */
#include "mainwin/small_windows.h"

TfKeyboard* fKeyboard = nullptr;

TfKeyboard::TfKeyboard(QWidget* owner) : QWidget(owner, Qt::Window) {}
