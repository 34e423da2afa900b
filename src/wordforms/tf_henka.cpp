/*
 * Builds the word-forms window: a 34-pixel panel of buttons placed by absolute geometry, above a
 * panel holding the page view, which takes the rest of the height. Each button's click is
 * connected to its handler, and FormActivate runs on activation or show. fHenka stays null until
 * it is assigned, and the table builders check it before touching the buttons.
 */
#include "wordforms/tf_henka.h"

#include <QEvent>
#include <QFont>
#include <QVBoxLayout>

#include "platform/page_view.h"
#include "wordforms/henka_captions.h"

TfHenka* fHenka = nullptr;

namespace {

// The button is as tall as Panel1's fixed height. Its parent is the panel, which owns it, and a
// tooltip is set only when a hint is given.
QPushButton* f_button(QWidget* panel, const char* name, const QString& caption, int left, int width,
                      const QString& hint = {}) {
  auto* b = new QPushButton(caption, panel);
  b->setObjectName(QLatin1String(name));
  b->setGeometry(left, 0, width, 34);
  if (!hint.isEmpty()) b->setToolTip(hint);
  return b;
}

}  // namespace

// The buttons keep their design places; the table builders move b_close to the right edge of
// the window they size.
TfHenka::TfHenka(QWidget* owner) : QWidget(owner, Qt::Window) {
  setWindowTitle(kHenkaTitleEn);
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  setFont(font);
  auto* column = new QVBoxLayout(this);
  // With zero margins and spacing, the button panel and the view panel meet each other and the
  // window edges without gaps.
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Created without a parent; addWidget below places it in the window's layout.
  Panel1 = new QWidget;
  Panel1->setFixedHeight(34);
  b_henka = f_button(Panel1, "b_henka", QStringLiteral("Wordforms"), 8, 73);
  b_nogen = f_button(Panel1, "b_nogen", QStringLiteral("能現"), 88, 49, QStringLiteral("能動形動詞現在形"));
  b_saisho = f_button(Panel1, "b_saisho", QStringLiteral("Superlative"), 96, 73);
  b_noka = f_button(Panel1, "b_noka", QStringLiteral("能過"), 136, 49, QStringLiteral("能動形動詞過去形"));
  b_higen = f_button(Panel1, "b_higen", QStringLiteral("被現"), 184, 49, QStringLiteral("被動形動詞現在形"));
  b_hika = f_button(Panel1, "b_hika", QStringLiteral("被過"), 232, 49, QStringLiteral("被動形動詞過去形"));
  b_close = f_button(Panel1, "b_close", QStringLiteral("閉じる"), 280, 49);
  column->addWidget(Panel1);
  Panel2 = new QWidget;
  auto* inner = new QVBoxLayout(Panel2);
  inner->setContentsMargins(1, 1, 1, 1);
  WebBrowser1 = new platform::PageView;
  inner->addWidget(WebBrowser1);
  // Stretch factor 1 gives Panel2 all the height the fixed-height Panel1 leaves.
  column->addWidget(Panel2, 1);
  // The initial size, which the table builders replace when they size the window for a page.
  resize(330, 296);
  move(0, 0);

  // Passing this as the context ends each connection when the window is destroyed.
  connect(b_henka, &QPushButton::clicked, this, [this] { b_henkaClick(); });
  connect(b_nogen, &QPushButton::clicked, this, [this] { b_nogenClick(); });
  connect(b_noka, &QPushButton::clicked, this, [this] { b_nokaClick(); });
  connect(b_higen, &QPushButton::clicked, this, [this] { b_higenClick(); });
  connect(b_hika, &QPushButton::clicked, this, [this] { b_hikaClick(); });
  connect(b_saisho, &QPushButton::clicked, this, [this] { b_saishoClick(); });
  connect(b_close, &QPushButton::clicked, this, [this] { b_closeClick(); });
}

// Showing counts as an activation too: without a window manager the window is shown but never
// activated, and its captions would stay the design ones.
bool TfHenka::event(QEvent* e) {
  // FormActivate runs before the base class handles the event.
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) FormActivate();
  return QWidget::event(e);
}
