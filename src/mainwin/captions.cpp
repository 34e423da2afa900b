/*
 * Puts the interface language into the main window. s_ui_captions walks the caption table: it
 * writes each row's text either into a caption member of TfMain or into the named widget, in the
 * way that widget's type shows a caption, hint or memo text. s_font_input and s_mainte_show set
 * the input box's font and the maintenance controls from the state of the radio buttons. The four
 * radio handlers at the end call into these.
 */
#include "mainwin/captions.h"

#include <QAbstractButton>
#include <QStackedWidget>

#include "lookup/list_windows.h"
#include "mainwin/captions_table.h"
#include "mainwin/page_views.h"
#include "mainwin/tf_main.h"
#include "platform/start/toolkit_language.h"
#include "platform/widgets.h"

namespace {

// Exact name match onto one of six members; an unknown name gives nullptr and its row is ignored.
QString* f_caption_member(TfMain& f, const char* name) {
  const QLatin1StringView n(name);
  if (n == "detail_caption") return &f.detail_caption;
  if (n == "tan_gen_caption") return &f.tan_gen_caption;
  if (n == "pf_caption") return &f.pf_caption;
  if (n == "impf_caption") return &f.impf_caption;
  if (n == "phrase_caption") return &f.phrase_caption;
  if (n == "not_found_caption") return &f.not_found_caption;
  return nullptr;
}

// The two list windows are separate top-level windows, not children of the main window, so they
// are reached through their globals. Any other name is searched among the main window's
// descendants by object name.
QWidget* f_caption_widget(TfMain& f, const char* name) {
  const QLatin1StringView n(name);
  if (n == "fWordTrans") return fWordTrans;
  if (n == "fWordPhrase") return fWordPhrase;
  return f.findChild<QWidget*>(n);
}

// The page control whose page `w` is, or nullptr; a page's caption and hint are its tab's.
QTabWidget* f_tab_owner(QWidget* w) {
  // A tab widget keeps its pages in an inner stacked widget, so a page's parent is that stack and
  // the stack's parent is the tab widget.
  auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
  return stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

void s_caption_set(QWidget* w, const QString& text) {
  // The tab test comes first because a page is also an ordinary widget. Any type not listed here
  // is left unchanged.
  if (QTabWidget* tabs = f_tab_owner(w)) {
    tabs->setTabText(tabs->indexOf(w), text);
  } else if (w->isWindow()) {
    w->setWindowTitle(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    group->setTitle(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(text);
  }
}

void s_hint_set(QWidget* w, const QString& text) {
  if (QTabWidget* tabs = f_tab_owner(w))
    tabs->setTabToolTip(tabs->indexOf(w), text);
  else
    w->setToolTip(text);
}

// Only the family changes; size and style of the current font are kept.
void s_font_set(QWidget* w, const QString& name, int charset) {
  QFont font = w->font();
  font.setFamily(name);
  w->setFont(font);
  platform::set_font_charset(w, charset);
}

}  // namespace

void s_ui_captions(TfMain& f) {
  // Only the value 1 gives Japanese; 0 and every other value give English.
  const bool japanese = f.st.lang_flag == 1;
  // The toolkit's message boxes and file dialogs speak the interface language too.
  platform::s_toolkit_japanese(japanese);
  for (const CaptionRow& row : f_caption_rows()) {
    const QString text = QString::fromUtf16(japanese ? row.japanese : row.english);
    // Member rows never touch a widget.
    if (row.kind == CaptionKind::Member) {
      if (QString* member = f_caption_member(f, row.control)) *member = text;
      continue;
    }
    QWidget* w = f_caption_widget(f, row.control);
    // A name that no widget carries skips its row silently.
    if (w == nullptr) continue;
    switch (row.kind) {
      case CaptionKind::Caption:
        s_caption_set(w, text);
        break;
      case CaptionKind::Hint:
        s_hint_set(w, text);
        break;
      case CaptionKind::Text:
        // Text rows act only on plain-text memos; any other widget ignores them.
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) memo->setPlainText(text);
        break;
      case CaptionKind::Member:
        break;
    }
  }
  // These two come after the loop because Member rows may just have rewritten the members they
  // read.
  f.b_detail->setText(f.detail_caption);
  f.PageControl3->setTabText(f.PageControl3->indexOf(f.ts_phrase), f.phrase_caption);
  s_page_views_language_set(f);
}

void s_font_input(TfMain& f) {
  const int charset = platform::font_charset(f.eInput);
  if (f.rbInputMode0->isChecked()) {
    if (charset != platform::kCharsetRussian)
      s_font_set(f.eInput, QStringLiteral("Arial Unicode MS"), platform::kCharsetRussian);
  } else if (charset != platform::kCharsetJapanese) {
    s_font_set(f.eInput, QStringLiteral("MS Gothic"), platform::kCharsetJapanese);
  }
}

void s_mainte_show(TfMain& f) {
  // Visible exactly when rbMainte0 is not checked.
  const bool shown = !f.rbMainte0->isChecked();
  for (QWidget* w : {f.p_mainte, f.p_mainte1, static_cast<QWidget*>(f.l_user_dic),
                     static_cast<QWidget*>(f.l_user_dic1), static_cast<QWidget*>(f.cbDecimTblDisp)})
    w->setVisible(shown);
  f.PageControl2->set_page_tab_visible(f.ts_mainte, shown);
}

void TfMain::rbDispMode0Click() {
  // Each language radio stores its flag and then rewrites every caption.
  st.lang_flag = 0;
  s_ui_captions(*this);
}

void TfMain::rbDispMode1Click() {
  st.lang_flag = 1;
  s_ui_captions(*this);
}

void TfMain::rbInputMode0Click() { s_font_input(*this); }

void TfMain::rbInputMode1Click() { s_font_input(*this); }
