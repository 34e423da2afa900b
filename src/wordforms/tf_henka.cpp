#include "wordforms/tf_henka.h"

#include "platform/page_view.h"

#include <QVBoxLayout>

TfHenka* fHenka = nullptr;

TfHenka::TfHenka(QWidget* owner) : QWidget(owner, Qt::Window) {
  auto* column = new QVBoxLayout(this);
  b_saisho = new QPushButton;
  column->addWidget(b_saisho, 0, Qt::AlignLeft);
  WebBrowser1 = new platform::PageView;
  column->addWidget(WebBrowser1, 1);
  resize(480, 520);
}
