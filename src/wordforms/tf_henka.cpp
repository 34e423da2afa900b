#include "wordforms/tf_henka.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/page_view.h"

TfHenka* fHenka = nullptr;

TfHenka::TfHenka(QWidget* owner) : QWidget(owner, Qt::Window) {
  auto* column = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  b_saisho = new QPushButton(QStringLiteral("Superlative"));
  b_nogen = new QPushButton(QStringLiteral("能現"));
  b_noka = new QPushButton(QStringLiteral("能過"));
  b_higen = new QPushButton(QStringLiteral("被現"));
  b_hika = new QPushButton(QStringLiteral("被過"));
  for (QPushButton* b : {b_saisho, b_nogen, b_noka, b_higen, b_hika}) buttons->addWidget(b);
  buttons->addStretch(1);
  column->addLayout(buttons);
  WebBrowser1 = new platform::PageView;
  column->addWidget(WebBrowser1, 1);
  resize(480, 520);
}
