#include "userdic/progress_window.h"

#include "userdic/dic_windows.h"

void s_progress_open(const QString& caption, int n) {
  if (f_progress == nullptr) return;
  f_progress->setWindowTitle(caption);
  f_progress->ProgressBar1->setRange(0, n);
  f_progress->ProgressBar1->setValue(0);
  f_progress->Label1->setText(QStringLiteral("0/") + QString::number(n));
  f_progress->show();
}

void s_progress_step(int i, int n) {
  if (f_progress == nullptr) return;
  f_progress->Label1->setText(QString::number(i) + QStringLiteral("/") + QString::number(n));
  f_progress->ProgressBar1->setValue(f_progress->ProgressBar1->value() + 1);
  f_progress->repaint();
}

void s_progress_close() {
  if (f_progress != nullptr) f_progress->hide();
}
