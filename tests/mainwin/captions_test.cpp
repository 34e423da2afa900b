/*
 * Checks that the interface texts follow the display language. Every row of f_caption_rows is read
 * back from the control it names, through the tab, the window title, the group, the button, the
 * label or a caption member, and compared with the row's English or Japanese text. This is done at
 * start-up for each DisplayMode value and after live switches with the display radios. Further
 * tests check that the toolkit's own dialog texts follow the language, that the input font changes
 * only when the input mode really changes, and that the maintenance controls appear only when the
 * maintenance switch is on.
 */
#include "mainwin/captions.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStackedWidget>

#include "lookup/list_windows.h"
#include "main_window_fixture.h"
#include "mainwin/captions_table.h"
#include "platform/dialogs_qt.h"
#include "platform/widgets.h"

namespace {

using Captions = MainWindowTest;

// A tab page's parent is the QStackedWidget inside its QTabWidget; for any other widget this
// returns null, so the caller falls back to the widget's own text.
QTabWidget* f_tabs_of(QWidget* page) {
  auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
  return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

// What a person sees of a row: a tab's text or hint, a title, a caption, a hint or a memo.
QString f_shown(TfMain& f, const CaptionRow& row) {
  const QString name = QString::fromLatin1(row.control);
  if (row.kind == CaptionKind::Member) {
    const std::pair<const char*, const QString*> members[] = {
        {"detail_caption", &f.detail_caption}, {"tan_gen_caption", &f.tan_gen_caption},
        {"pf_caption", &f.pf_caption},         {"impf_caption", &f.impf_caption},
        {"phrase_caption", &f.phrase_caption}, {"not_found_caption", &f.not_found_caption}};
    for (const auto& [member, value] : members)
      if (name == member) return *value;
    // Failures come back as text in angle brackets, so a missing member or control shows up in the
    // EXPECT message rather than as a crash.
    return "<no member " + name + ">";
  }
  // fWordTrans and fWordPhrase are taken from their own pointers rather than searched for under f.
  QWidget* w = name == "fWordTrans"    ? fWordTrans
               : name == "fWordPhrase" ? fWordPhrase
                                       : f.findChild<QWidget*>(name);
  if (w == nullptr) return "<no control " + name + ">";
  if (row.kind == CaptionKind::Hint) {
    // A hint on a tab page belongs to its tab, so the tab's tool tip is read instead of the page's
    // own.
    if (QTabWidget* tabs = f_tabs_of(w)) return tabs->tabToolTip(tabs->indexOf(w));
    return w->toolTip();
  }
  if (row.kind == CaptionKind::Text) return qobject_cast<QPlainTextEdit*>(w)->toPlainText();
  if (QTabWidget* tabs = f_tabs_of(w)) return tabs->tabText(tabs->indexOf(w));
  if (w->isWindow()) return w->windowTitle();
  if (auto* group = qobject_cast<QGroupBox*>(w)) return group->title();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  return "<no caption on " + name + ">";
}

// Besides the rows, the detail button and the phrase tab must equal their caption members, so
// those members are checked to have reached the widgets.
void s_expect_every_row(TfMain& f, bool japanese, const char* when) {
  for (const CaptionRow& row : f_caption_rows())
    EXPECT_EQ(f_shown(f, row), QString::fromUtf16(japanese ? row.japanese : row.english))
        << when << ": " << row.control << " kind " << static_cast<int>(row.kind);
  EXPECT_EQ(f.b_detail->text(), f.detail_caption) << when;
  EXPECT_EQ(f.PageControl3->tabText(f.PageControl3->indexOf(f.ts_phrase)), f.phrase_caption) << when;
}

TEST_F(Captions, EveryRowShowsInTheInterfaceLanguage) {
  // DisplayMode "1" is expected to start in Japanese; both "0" and "2" start in English.
  const std::pair<const char*, bool> flags[] = {{"1", true}, {"0", false}, {"2", false}};
  for (const auto& [flag, japanese] : flags) {
    // The setting is stored before each start, and the windows are reset after each pass, so every
    // start reads the new value.
    s_store("DisplayMode", flag);
    TfMain& f = f_start();
    s_expect_every_row(f, japanese, flag);
    windows.reset();
  }
}

TEST_F(Captions, TheKnownTextsAndTheEnglishMenus) {
  s_store("DisplayMode", "0");
  TfMain& f = f_start();
  EXPECT_EQ(f.b_detail->text(), "All Details");
  EXPECT_EQ(f.PageControl3->tabText(f.PageControl3->indexOf(f.ts_phrase)), "Phrase");
  EXPECT_EQ(fWordTrans->windowTitle(), "List");
  EXPECT_EQ(f.l_history_yomi->text(), "J->R History");

  // Clicking the display radio sets lang_flag and re-captions the running window; it has no
  // restart.
  f.rbDispMode1->click();
  EXPECT_EQ(f.st.lang_flag, 1);
  s_expect_every_row(f, true, "after the click");
  EXPECT_EQ(f.b_detail->text(), "詳細全表示");
  EXPECT_EQ(f.PageControl3->tabText(f.PageControl3->indexOf(f.ts_phrase)), "関連熟語リスト");
  EXPECT_EQ(f.m_ud_reset->toPlainText().left(10), "このボタンは登録され");

  f.rbDispMode0->click();
  EXPECT_EQ(f.st.lang_flag, 0);
  s_expect_every_row(f, false, "after the second click");

  // The menu titles are checked only in English, after switching back.
  for (const auto& [menu, title] :
       {std::pair{f.Translate1, "Translate"}, {f.Tools1, "Tools"}, {f.Help1, "Help"}})
    EXPECT_EQ(menu->title(), title);
  EXPECT_EQ(f.Settings1->text(), "Settings");
  EXPECT_EQ(f.AboutBRENVIK1->text(), "About BRENVIK");
  EXPECT_EQ(f.mmExit1->text(), "Exit");
}

// The toolkit's own texts of a Yes/No/Cancel box and of a save dialog, as they read now.
struct ToolkitTexts {
  QString yes, no, cancel, save_title, look_in;
};

// The texts are read again on each call, so they show whatever toolkit translation is loaded at
// that moment.
ToolkitTexts f_toolkit_texts() {
  const auto box = platform::f_message_box(QMessageBox::Question, "", "",
                                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  QFileDialog save;
  // The non-native dialog is needed so that the toolkit's own widgets, such as lookInLabel, exist
  // and can be read.
  save.setOption(QFileDialog::DontUseNativeDialog);
  save.setAcceptMode(QFileDialog::AcceptSave);
  auto* look_in = save.findChild<QLabel*>("lookInLabel");
  return {box->button(QMessageBox::Yes)->text(), box->button(QMessageBox::No)->text(),
          box->button(QMessageBox::Cancel)->text(), save.windowTitle(),
          look_in != nullptr ? look_in->text() : "<no look-in label>"};
}

// Installed with the toolkit's translations package; a machine without it keeps English buttons.
TEST_F(Captions, TheToolkitsOwnButtonsAndFileDialogsSpeakTheInterfaceLanguage) {
  const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // Without the Japanese translation file the toolkit stays in English, so the test is skipped.
  if (!QFile::exists(translations + "/qtbase_ja.qm"))
    GTEST_SKIP() << "no Japanese translation of the toolkit in " << translations.toStdString()
                 << " (Debian package qt6-translations-l10n, installed by scripts/deps)";
  const ToolkitTexts english = {"&Yes", "&No", "Cancel", "Save As", "Look in:"};
  s_store("DisplayMode", "1");
  TfMain& f = f_start();
  // The steps run in order on one window: check as started, switch to English, then switch back.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"started in Japanese", [] {}},
      {"switched to English", [&f] { f.rbDispMode0->click(); }},
      {"switched back to Japanese", [&f] { f.rbDispMode1->click(); }},
  };
  for (const auto& [when, step] : steps) {
    step();
    const ToolkitTexts shown = f_toolkit_texts();
    const bool japanese = f.st.lang_flag == 1;
    const std::pair<QString, QString> pairs[] = {{shown.yes, english.yes},
                                                 {shown.no, english.no},
                                                 {shown.cancel, english.cancel},
                                                 {shown.save_title, english.save_title},
                                                 {shown.look_in, english.look_in}};
    // Each text must differ from its English form exactly when the interface is Japanese.
    for (const auto& [text, in_english] : pairs)
      EXPECT_EQ(text == in_english, !japanese) << when << ": " << text.toStdString();
    if (japanese) {
      EXPECT_TRUE(shown.yes.startsWith("はい")) << when << ": " << shown.yes.toStdString();
      EXPECT_TRUE(shown.no.startsWith("いいえ")) << when << ": " << shown.no.toStdString();
      EXPECT_TRUE(shown.cancel.startsWith("キャンセル")) << when << ": " << shown.cancel.toStdString();
      EXPECT_EQ(shown.save_title, "名前を付けて保存") << when;
    }
  }
}

// The filter only counts font changes on the input box; returning false lets every event through.
class FontChangeCounter : public QObject {
 public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FontChange) ++count;
    return false;
  }
};

TEST_F(Captions, TheInputFontFollowsTheInputLanguageOnlyWhenItChanges) {
  TfMain& f = f_start();
  EXPECT_EQ(platform::font_charset(f.eInput), platform::kCharsetRussian);
  FontChangeCounter counter;
  f.eInput->installEventFilter(&counter);

  // Calling s_font_input with the mode unchanged must not set the font again.
  s_font_input(f);
  EXPECT_EQ(counter.count, 0);

  // Each real change of input mode gives exactly one font change, with the family for that
  // language.
  f.rbInputMode1->click();
  EXPECT_EQ(counter.count, 1);
  EXPECT_EQ(platform::font_charset(f.eInput), platform::kCharsetJapanese);
  EXPECT_EQ(f.eInput->font().family(), "MS Gothic");
  s_font_input(f);
  s_font_input(f);
  EXPECT_EQ(counter.count, 1);

  f.rbInputMode0->click();
  EXPECT_EQ(counter.count, 2);
  EXPECT_EQ(platform::font_charset(f.eInput), platform::kCharsetRussian);
  EXPECT_EQ(f.eInput->font().family(), "Arial Unicode MS");
  f.eInput->removeEventFilter(&counter);
}

TEST_F(Captions, TheMaintenanceControlsFollowTheMaintenanceSwitch) {
  // The maintenance controls are checked on an installed setup, where they start hidden.
  s_installed();
  TfMain& f = f_start();
  f.lbSelect->addItem("1234");
  EXPECT_FALSE(f.PageControl2->page_tab_visible(f.ts_mainte));
  for (QWidget* w : {f.p_mainte, f.p_mainte1, static_cast<QWidget*>(f.l_user_dic),
                     static_cast<QWidget*>(f.l_user_dic1), static_cast<QWidget*>(f.cbDecimTblDisp)})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  // Starting with maintenance off leaves the word already added to lbSelect in place.
  EXPECT_EQ(f.lbSelect->count(), 1);

  // Turning maintenance on shows its tab and all five controls.
  f.rbMainte1->click();
  EXPECT_TRUE(f.PageControl2->page_tab_visible(f.ts_mainte));
  for (QWidget* w : {f.p_mainte, f.p_mainte1, static_cast<QWidget*>(f.l_user_dic),
                     static_cast<QWidget*>(f.l_user_dic1), static_cast<QWidget*>(f.cbDecimTblDisp)})
    EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
}

}  // namespace
