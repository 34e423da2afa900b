// The windows' titles as a person reads them in the title bar: in the interface language, never
// the program's internal name of a window.
#include <QApplication>
#include <QRegularExpression>

#include "lookup/list_windows.h"
#include "main_window_fixture.h"
#include "mainwin/keyboard_window.h"
#include "mainwin/small_windows.h"
#include "tutor/tf_tutor.h"
#include "userdic/dic_windows.h"
#include "wordforms/tf_henka.h"

namespace {

using WindowTitles = MainWindowTest;

struct TitleRow {
  const char* window;
  std::function<QWidget*(TfMain&)> get;
  const char* english;
  const char* japanese;
};

const TitleRow kTitles[] = {
    {"main window", [](TfMain& f) -> QWidget* { return &f; }, "nelvo", "nelvo"},
    {"word forms", [](TfMain&) -> QWidget* { return fHenka; }, "Wordforms", "変化形"},
    {"screen keyboard", [](TfMain&) -> QWidget* { return fKeyboard; }, "Screen Keyboard",
     "入力用スクリーンキーボード"},
    {"about box", [](TfMain&) -> QWidget* { return fVersion; }, "About BRENVIK", "About BRENVIK"},
    {"translation list", [](TfMain&) -> QWidget* { return fWordTrans; }, "List", "リスト表示"},
    {"phrase list", [](TfMain&) -> QWidget* { return fWordPhrase; }, "Phrase", "関連熟語リスト"},
    {"export dialog", [](TfMain&) -> QWidget* { return f_export; }, "Export of User Dictionary",
     "ユーザ辞書のエクスポート"},
    {"tutor", [](TfMain&) -> QWidget* { return fTutor; }, "Basic Word List", "基本単語リスト"},
};

// An internal window name: "fHenka", "TfKeyboard", "f_export" and the like.
const QRegularExpression kInternal(QStringLiteral("^T?f_?[A-Za-z]+$"));

TEST_F(WindowTitles, EveryWindowIsTitledInTheInterfaceLanguage) {
  s_installed();
  for (const char* flag : {"0", "1"}) {
    const bool japanese = QByteArray(flag) == "1";
    s_store("DisplayMode", flag);
    TfMain& f = f_start();
    // The word-forms window and the export dialog set their captions when they are shown.
    for (QWidget* w : std::initializer_list<QWidget*>{fHenka, f_export}) {
      w->show();
      w->hide();
    }
    for (const TitleRow& row : kTitles)
      EXPECT_EQ(row.get(f)->windowTitle(), QString::fromUtf8(japanese ? row.japanese : row.english))
          << row.window << ", DisplayMode " << flag;
    for (QWidget* w : QApplication::topLevelWidgets())
      EXPECT_FALSE(kInternal.match(w->windowTitle()).hasMatch())
          << "DisplayMode " << flag << ": " << w->windowTitle().toStdString();
    windows.reset();
  }
}

}  // namespace
