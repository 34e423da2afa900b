#include "userdic/dic_windows.h"

#include <QVBoxLayout>

Tf_export* f_export = nullptr;
Tf_progress* f_progress = nullptr;

Tf_export::Tf_export(QWidget* owner) : QDialog(owner) {}

Tf_progress::Tf_progress(QWidget* owner) : QWidget(owner, Qt::Window) {
  auto* column = new QVBoxLayout(this);
  Label1 = new QLabel(QStringLiteral("0/0"));
  Label1->setAlignment(Qt::AlignCenter);
  ProgressBar1 = new QProgressBar;
  column->addWidget(Label1);
  column->addWidget(ProgressBar1);
  resize(320, 60);
}
