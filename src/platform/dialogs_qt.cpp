#include "platform/dialogs_qt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/file_dialog_args.h"

namespace platform {

namespace {

QString application_title() { return QGuiApplication::applicationDisplayName(); }

int answer_of(int button) {
  switch (button) {
    case QMessageBox::Yes:
      return kAnswerYes;
    case QMessageBox::No:
      return kAnswerNo;
    default:
      return kAnswerCancel;
  }
}

int ask(const QString& title, const QString& text, QMessageBox::StandardButtons buttons) {
  QMessageBox box(QMessageBox::Question, title, text, buttons, QApplication::activeWindow());
  box.setDefaultButton(QMessageBox::Yes);
  return answer_of(box.exec());
}

}  // namespace

void QtDialogs::message(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, application_title(), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

int QtDialogs::question(const QString& title, const QString& text) {
  // Closing the box without a button counts as No.
  const int answer = ask(title, text, QMessageBox::Yes | QMessageBox::No);
  return answer == kAnswerYes ? kAnswerYes : kAnswerNo;
}

int QtDialogs::question_cancel(const QString& title, const QString& text) {
  return ask(title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

std::optional<QString> QtDialogs::input(const QString& caption, const QString& prompt,
                                        const QString& default_text) {
  bool ok = false;
  const QString text = QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal,
                                             default_text, &ok);
  if (!ok) return std::nullopt;
  return text;
}

QString QtDialogs::open_file(const QString& caption, const QString& folder, const QString& filter) {
  return remember_folder(QFileDialog::getOpenFileName(
      QApplication::activeWindow(), caption, f_file_dialog_start(folder, last_folder_, QDir::homePath()),
      f_file_dialog_filter(filter)));
}

QString QtDialogs::save_file(const QString& caption, const QString& folder, const QString& filter) {
  return remember_folder(QFileDialog::getSaveFileName(
      QApplication::activeWindow(), caption, f_file_dialog_start(folder, last_folder_, QDir::homePath()),
      f_file_dialog_filter(filter)));
}

QString QtDialogs::remember_folder(const QString& chosen) {
  if (!chosen.isEmpty()) last_folder_ = QFileInfo(chosen).absolutePath();
  return chosen;
}

}  // namespace platform
