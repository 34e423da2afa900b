#include "platform/dialogs_qt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <algorithm>
#include <climits>

#include "platform/file_dialog_args.h"
#include "platform/files_left.h"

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
  s_box_shown_or_end(text);
  const std::unique_ptr<QMessageBox> box = f_message_box(QMessageBox::Question, title, text, buttons);
  box->setDefaultButton(QMessageBox::Yes);
  return answer_of(box->exec());
}

// The widest a box grows before it wraps its text (Qt's own bound).
int f_wrap_width(const QRect& screen) { return std::min(screen.width() / 2, 500); }

// A box sizes itself to its whole text and puts its buttons below it, so a long list of entries
// would push them off the screen. A text taller than half the screen is shown instead in a
// scrolling view of that height, in the label's place; the box keeps the text, so copying it
// still takes it whole.
void s_long_text_scrolled(QMessageBox& box, const QString& text) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  const QScreen* screen = box.screen() != nullptr ? box.screen() : QGuiApplication::primaryScreen();
  if (label == nullptr || grid == nullptr || screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  const int width = f_wrap_width(room);
  const int height = room.height() / 2;
  const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, width, INT_MAX),
                                                         Qt::TextWordWrap | Qt::TextExpandTabs, text);
  if (needed.height() <= height) return;
  int row = 0;
  int column = 0;
  int rows = 0;
  int columns = 0;
  grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
  auto* view = new QPlainTextEdit(&box);
  view->setObjectName(QStringLiteral("message_text"));
  view->setReadOnly(true);
  view->setTabChangesFocus(true);
  // A line ends in CR LF in the program's texts; the view would make each of the two a line end.
  view->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  view->setMinimumWidth(width);
  view->setFixedHeight(height);
  label->hide();
  grid->addWidget(view, row, column, rows, columns);
}

}  // namespace

std::unique_ptr<QMessageBox> f_message_box(QMessageBox::Icon icon, const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons) {
  auto box = std::make_unique<QMessageBox>(icon, title, QString(), buttons, QApplication::activeWindow());
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  s_long_text_scrolled(*box, text);
  return box;
}

std::unique_ptr<QInputDialog> f_input_box(const QString& caption, const QString& prompt,
                                          const QString& default_text) {
  auto box = std::make_unique<QInputDialog>(QApplication::activeWindow());
  box->setInputMode(QInputDialog::TextInput);
  box->setWindowTitle(caption);
  box->setLabelText(prompt);
  box->setTextValue(default_text);
  // The prompt's label is the dialog's own; it exists once the prompt is set.
  for (QLabel* label : box->findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
  return box;
}

void QtDialogs::message(const QString& text) {
  s_box_shown_or_end(text);
  f_message_box(QMessageBox::NoIcon, application_title(), text, QMessageBox::Ok)->exec();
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
  s_box_shown_or_end(prompt);
  const std::unique_ptr<QInputDialog> box = f_input_box(caption, prompt, default_text);
  if (box->exec() != QDialog::Accepted) return std::nullopt;
  return box->textValue();
}

QString QtDialogs::open_file(const QString& caption, const QString& folder, const QString& filter) {
  s_box_shown_or_end(caption);
  return remember_folder(QFileDialog::getOpenFileName(
      QApplication::activeWindow(), caption, f_file_dialog_start(folder, last_folder_, QDir::homePath()),
      f_file_dialog_filter(filter)));
}

QString QtDialogs::save_file(const QString& caption, const QString& folder, const QString& filter) {
  s_box_shown_or_end(caption);
  QFileDialog box(QApplication::activeWindow(), caption,
                  f_file_dialog_start(folder, last_folder_, QDir::homePath()), f_file_dialog_filter(filter));
  box.setAcceptMode(QFileDialog::AcceptSave);
  // Qt's own dialog adds the extension before it asks whether to replace a file, so the question is
  // about the name written; a desktop's dialog asks about the name typed and Qt adds it after.
  box.setOption(QFileDialog::DontUseNativeDialog);
  box.setDefaultSuffix(f_file_dialog_suffix(filter));
  if (box.exec() != QDialog::Accepted) return QString();
  return box.selectedFiles().value(0);
}

void QtDialogs::s_save_written(const QString& path) { last_folder_ = QFileInfo(path).absolutePath(); }

QString QtDialogs::remember_folder(const QString& chosen) {
  if (!chosen.isEmpty()) last_folder_ = QFileInfo(chosen).absolutePath();
  return chosen;
}

}  // namespace platform
