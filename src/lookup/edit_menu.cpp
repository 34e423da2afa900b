#include "lookup/edit_menu.h"

#include <QAction>
#include <QMenu>

#include "lookup/clip_find.h"
#include "lookup/search_dispatcher.h"
#include "mainwin/input_focus.h"
#include "mainwin/keyboard_window.h"
#include "mainwin/tf_main.h"
#include "platform/clipboard.h"
#include "platform/widgets.h"
#include "tutor/tutor_window.h"

namespace {

using Handler = void (*)(TfMain&);

// An item of the "Translate" menu, put before "Exit". A disabled menu (the not-installed state)
// takes its items' shortcuts with it.
QAction* f_menu_item(TfMain& f, const QString& caption, const QKeySequence& shortcut, Handler handler) {
  auto* item = new QAction(caption, f.Translate1);
  item->setShortcut(shortcut);
  f.Translate1->insertAction(f.mmExit1, item);
  if (handler != nullptr)
    QObject::connect(item, &QAction::triggered, &f, [&f, handler] {
      if (f.Translate1->isEnabled()) handler(f);
    });
  return item;
}

QAction* f_popup_item(TfMain& f, const QString& caption, Handler handler) {
  QAction* item = f.PopupMenu1->addAction(caption);
  QObject::connect(item, &QAction::triggered, &f, [&f, handler] { handler(f); });
  return item;
}

// As a mouse click on the button does, the command gives it the input focus, which the entry
// pages test for the sound-only exercise; the button's page first, as a click needs it shown, so
// that the search page coming forward takes no focus from it.
void s_exercise_click(TfMain& f) {
  f.PageControl2->setCurrentWidget(f.ts_find);
  f.b_tutor->setFocus(Qt::ShortcutFocusReason);
  f.b_tutor->click();
}

}  // namespace

void mmUndo1Click(TfMain& f) { f.eInput->undo(); }

void mmTranslate2Click(TfMain& f) { s_find(f); }

void mmTranslateTextfromClipboard1Click(TfMain& f) {
  f.PageControl2->setCurrentWidget(f.ts_find);
  s_clip_find(f);
}

// The next word is typed into the box the command clears, wherever the window stood.
void mmClear1Click(TfMain& f) {
  f.PageControl2->setCurrentWidget(f.ts_find);
  f.eInput->setText(QString());
  s_input_focus(f);
}

void m1Clear1Click(TfMain& f) { f.eInput->clear(); }

void m1Cut1Click(TfMain& f) {
  if (!f.eInput->hasSelectedText()) return;
  platform::clipboard().set_text(f.eInput->selectedText());
  f.eInput->del();
}

void m1Copy1Click(TfMain& f) {
  if (f.eInput->hasSelectedText()) platform::clipboard().set_text(f.eInput->selectedText());
}

void m1Paste1Click(TfMain& f) {
  const QString text = platform::clipboard().text();
  if (!text.isEmpty() || f.eInput->hasSelectedText()) f.eInput->insert(text);
}

void m1SelectAll1Click(TfMain& f) { f.eInput->selectAll(); }

void SpeedButton1Click(TfMain&) {
  if (fKeyboard == nullptr) return;
  if (fKeyboard->isVisible())
    fKeyboard->close();
  else
    fKeyboard->show();
}

void s_edit_menu_build(TfMain& f) {
  f.mmUndo1 = f_menu_item(f, QStringLiteral("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), mmUndo1Click);
  f.mmTranslate2 =
      f_menu_item(f, QStringLiteral("Translate"), QKeySequence(Qt::CTRL | Qt::Key_F), mmTranslate2Click);
  f.mmTranslateTextfromClipboard1 = f_menu_item(f, QStringLiteral("Translate Text from Clipboard"),
                                                QKeySequence(Qt::Key_F4), mmTranslateTextfromClipboard1Click);
  f.mmClear1 = f_menu_item(f, QStringLiteral("Input Text Clear"), QKeySequence(Qt::Key_F5), mmClear1Click);
  f.mmExercize1 = f_menu_item(f, QStringLiteral("Exercise"), QKeySequence(Qt::Key_F6), s_exercise_click);
  f.mmPhasebook1 = f_menu_item(f, QStringLiteral("Phrasebook"), QKeySequence(Qt::Key_F7), mmPhasebook1Click);

  f.PopupMenu1 = new QMenu(&f);
  f.m1Cut1 = f_popup_item(f, QStringLiteral("Cut"), m1Cut1Click);
  f.m1Copy1 = f_popup_item(f, QStringLiteral("Copy"), m1Copy1Click);
  f.m1Paste1 = f_popup_item(f, QStringLiteral("Paste"), m1Paste1Click);
  f.m1Clear1 = f_popup_item(f, QStringLiteral("Clear"), m1Clear1Click);
  f.m1SelectAll1 = f_popup_item(f, QStringLiteral("Select All"), m1SelectAll1Click);
  f.m1Undo1 = f_popup_item(f, QStringLiteral("Undo"), mmUndo1Click);
  f.m1Translate1 = f_popup_item(f, QStringLiteral("Translate"), mmTranslate2Click);
  f.m1TranslateTextfromClipboard1 =
      f_popup_item(f, QStringLiteral("Translate Text from Clipboard"), mmTranslateTextfromClipboard1Click);
  f.eInput->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(f.eInput, &QWidget::customContextMenuRequested, &f,
                   [&f](const QPoint& at) { f.PopupMenu1->popup(f.eInput->mapToGlobal(at)); });

  QObject::connect(f.SpeedButton1, &QToolButton::clicked, &f, [&f] { SpeedButton1Click(f); });
}
