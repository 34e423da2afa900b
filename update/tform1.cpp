#include "tform1.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <initializer_list>

#include "u_update.h"

TForm1* Form1 = nullptr;

namespace {

// Client area of the window as designed; it only grows when a message needs more room.
constexpr int c_client_width = 484;
constexpr int c_client_height = 96;
constexpr int c_right_margin = 24;

QLabel* f_label_new(QWidget* parent, const QString& text, const QRect& geometry) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setFont(QFont("Tahoma", 12));
  label->setGeometry(geometry);
  return label;
}

}  // namespace

std::unique_ptr<QMessageBox> f_error_box(const QString& message) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QCoreApplication::applicationName(),
                                           QString(), QMessageBox::Ok);
  box->setTextFormat(Qt::PlainText);
  box->setText(message);
  return box;
}

TForm1::TForm1() {
  setWindowTitle("BRENVIK Update Program");
  setFont(QFont("Tahoma", 8));
  resize(c_client_width, c_client_height);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setGeometry(8, 0, 361, 25);
  Memo1->hide();
  version = f_label_new(this, "Version 2.xx.xxx", QRect(40, 63, 117, 19));
  Label1 = f_label_new(this, "更新ファイルをコピーしています。", QRect(24, 25, 200, 19));
  Button1 = new QPushButton("OK", this);
  Button1->setGeometry(256, 63, 97, 25);
  Button1->setDefault(true);
  setTabOrder(Memo1, Button1);
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

  report_error = [](const QString& message) { f_error_box(message)->exec(); };
  report_progress = [this](qint64 bytes) { s_progress_show(bytes); };
}

// The window as it stands while the run works: painted, but taking no input, so that OK cannot
// end the program half-way.
void TForm1::s_progress_show(qint64 bytes) {
  Label1->setText(QStringLiteral("更新ファイルをコピーしています。（%1 MB）").arg(bytes >> 20));
  Label1->resize(Label1->sizeHint());
  if (!isVisible()) show();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm1::FormCreate() {
  u_update(*this);
  s_labels_fit();
}

void TForm1::Button1Click() { close(); }

// A plain window has no default button of its own, as a dialog has: the key is passed on here
// when the focus is not on OK.
void TForm1::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && Button1->isEnabled()) {
    Button1->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

// The labels size themselves to their texts, as designed labels do; the longest line is wider
// than the designed window, which then widens rather than cut it off. A message of several lines
// moves the row below it down by its further lines, and the window grows by as much.
void TForm1::s_labels_fit() {
  for (QLabel* label : {version, Label1}) label->resize(label->sizeHint());
  const QFontMetrics metrics = Label1->fontMetrics();
  const int further = metrics.boundingRect(QRect(), 0, Label1->text()).height() -
                      metrics.boundingRect(QRect(), 0, Label1->text().section('\n', 0, 0)).height();
  for (QWidget* below : std::initializer_list<QWidget*>{version, Button1})
    below->move(below->x(), below->y() + further);
  const int needed = Label1->geometry().right() + c_right_margin;
  resize(std::max(needed, width()), height() + further);
}
