#include "lookup/list_windows.h"

#include "platform/widgets.h"

#include <QVBoxLayout>

TfWordTrans* fWordTrans = nullptr;
TfWordPhrase* fWordPhrase = nullptr;

namespace {

platform::ListBox* f_list_window_build(QWidget& window, int width, int height, const QString& font_name,
                                       int item_height) {
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  auto* list = new platform::ListBox;
  QFont font(font_name);
  font.setPixelSize(21);
  list->setFont(font);
  list->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(item_height));
  column->addWidget(list);
  window.resize(width, height);
  return list;
}

}  // namespace

TfWordTrans::TfWordTrans(QWidget* owner) : QWidget(owner, Qt::Window) {
  lbWordTrans = f_list_window_build(*this, 339, 159, QStringLiteral("ＭＳ Ｐゴシック"), 21);
}

TfWordPhrase::TfWordPhrase(QWidget* owner) : QWidget(owner, Qt::Window) {
  lbWordPhrase = f_list_window_build(*this, 339, 206, QStringLiteral("Arial Unicode MS"), 24);
  platform::set_font_charset(lbWordPhrase, 204);
}
