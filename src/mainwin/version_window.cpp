// The About box and the menu command that shows it.
#include <QVBoxLayout>

#include "mainwin/small_windows.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

// Null until a dialog is assigned to it. AboutBRENVIK1Click dereferences it, so it must point to a
// built TfVersion before that command runs.
TfVersion* fVersion = nullptr;

namespace {

// The font is set in pixels rather than points, so the three centred About lines keep the sizes
// given here.
QLabel* f_label(const QString& text, const QString& font_name, int pixels) {
  auto* label = new platform::Label(text);
  QFont font(font_name);
  font.setPixelSize(pixels);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

TfVersion::TfVersion(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("About BRENVIK"));
  auto* column = new QVBoxLayout(this);
  Label1 = f_label(QStringLiteral("BRENVIK"), QStringLiteral("Georgia"), 48);
  Label5 =
      f_label(QStringLiteral("Russian-Japanese Electronic Dictionary"), QStringLiteral("MS UI Gothic"), 16);
  lbVer = f_label(QString(), QStringLiteral("Century"), 16);
  Button1 = new QPushButton(QStringLiteral("OK"));
  Button1->setDefault(true);
  column->addWidget(Label1);
  column->addWidget(Label5);
  column->addWidget(lbVer);
  column->addWidget(Button1, 0, Qt::AlignHCenter);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TfVersion::Button1Click() { close(); }

void TfMain::AboutBRENVIK1Click() {
  // The version text is rebuilt on each opening, from lbVer1 followed by lbVer2. exec is modal and
  // returns once OK closes the dialog.
  fVersion->lbVer->setText(lbVer1->text() + lbVer2->text());
  fVersion->exec();
}
