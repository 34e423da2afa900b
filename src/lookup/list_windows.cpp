/*
 * Builds the two free-floating list windows and sends a click in either one to the main window's
 * entry page. Both windows come from one helper: a margin-free column holding a single list, with
 * a fixed item height and an 11-pixel Tahoma window font. Each click handler does nothing while
 * fMain is null; otherwise it calls the entry page with its own source number.
 */
#include "lookup/list_windows.h"

#include <QVBoxLayout>

#include "lookup/entry_pages.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

// Both pointers start null, and code that fills the lists checks them before use.
TfWordTrans* fWordTrans = nullptr;
TfWordPhrase* fWordPhrase = nullptr;

namespace {

// Entry page sources of the two windows' lists.
constexpr int kSourceTransWindow = 11;
// Source numbers tell s_jp_entry_show and s_ru_entry_show which list the click came from.
constexpr int kSourcePhraseWindow = 12;

// The layout reparents the list to the window, so the window owns it and deletes it.
platform::ListBox* f_list_window_build(QWidget& window, const QString& caption, int width, int height,
                                       const QString& font_name, int charset, int item_height) {
  QFont window_font(QStringLiteral("Tahoma"));
  window_font.setPixelSize(11);
  window.setFont(window_font);
  window.setWindowTitle(caption);
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  auto* list = new platform::ListBox;
  QFont font(font_name);
  font.setPixelSize(21);
  list->setFont(font);
  platform::set_font_charset(list, charset);
  // The item height comes from a style sheet: 21 pixels for translations, 24 for phrases.
  list->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(item_height));
  column->addWidget(list);
  window.resize(width, height);
  return list;
}

}  // namespace

// Qt::Window makes this a separate top-level window even when it has an owner.
TfWordTrans::TfWordTrans(QWidget* owner) : QWidget(owner, Qt::Window) {
  lbWordTrans = f_list_window_build(*this, QStringLiteral("List"), 339, 159,
                                    QStringLiteral("ＭＳ Ｐゴシック"), platform::kCharsetJapanese, 21);
  connect(lbWordTrans, &platform::ListBox::user_clicked, this, [this] { lbWordTransClick(); });
}

void TfWordTrans::lbWordTransClick() {
  if (fMain == nullptr || lbWordTrans->count() == 0) return;
  if (platform::font_charset(lbWordTrans) == platform::kCharsetJapanese)
    s_jp_entry_show(*fMain, kSourceTransWindow);
  else
    s_ru_entry_show(*fMain, kSourceTransWindow, 0, 1);
}

TfWordPhrase::TfWordPhrase(QWidget* owner) : QWidget(owner, Qt::Window) {
  lbWordPhrase = f_list_window_build(*this, QStringLiteral("Phrase"), 339, 206,
                                     QStringLiteral("Arial Unicode MS"), platform::kCharsetRussian, 24);
  connect(lbWordPhrase, &platform::ListBox::user_clicked, this, [this] { lbWordPhraseClick(); });
}

void TfWordPhrase::lbWordPhraseClick() {
  // Unlike the translation window, this handler does not check for an empty list.
  if (fMain != nullptr) s_ru_entry_show(*fMain, kSourcePhraseWindow, 0, 1);
}
