// Lays out the main window: the menu, the page control and one builder per page. Later
// features add their controls to the page that holds them.
#include "mainwin/tf_main.h"
#include "platform/media.h"
#include "platform/page_view.h"
#include "platform/widgets.h"

#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

TfMain* fMain = nullptr;

namespace {

QWidget* f_page(platform::PageControl* pages, const QString& caption) {
  auto* page = new QWidget;
  pages->addTab(page, caption);
  return page;
}

void s_menu_build(TfMain& f) {
  f.Translate1 = f.menuBar()->addMenu(QStringLiteral("Translate"));
  f.mmExit1 = f.Translate1->addAction(QStringLiteral("Exit"));
  f.mmExit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  QObject::connect(f.mmExit1, &QAction::triggered, &f, [&f] { f.mmExit1Click(); });

  f.Tools1 = f.menuBar()->addMenu(QStringLiteral("Tools"));
  f.UserDic1 = f.Tools1->addAction(QStringLiteral("User Dic"));
  f.Settings1 = f.Tools1->addAction(QStringLiteral("Settings"));

  f.Help1 = f.menuBar()->addMenu(QStringLiteral("Help"));
  f.mmAbout1 = f.Help1->addAction(QStringLiteral("About"));
}

void s_find_page_build(TfMain& f) {
  auto* column = new QVBoxLayout(f.ts_find);
  auto* input_row = new QHBoxLayout;
  f.eInput = new platform::Edit;
  f.b_find = new QPushButton(QStringLiteral("Search"));
  f.b_tutor = new QPushButton(QStringLiteral("Tutor"));
  input_row->addWidget(f.eInput, 1);
  input_row->addWidget(f.b_find);
  input_row->addWidget(f.b_tutor);
  column->addLayout(input_row);

  auto* mode_row = new QHBoxLayout;
  f.rbInputMode0 = new platform::RadioButton(QStringLiteral("Русский"));
  f.rbInputMode1 = new platform::RadioButton(QStringLiteral("日本語"));
  f.l_select = new QLabel;
  f.lbSelA = new QLabel(QStringLiteral("[0/0]"));
  mode_row->addWidget(f.rbInputMode0);
  mode_row->addWidget(f.rbInputMode1);
  mode_row->addStretch(1);
  mode_row->addWidget(f.l_select);
  mode_row->addWidget(f.lbSelA);
  column->addLayout(mode_row);

  f.lbWordSelect = new platform::ListBox;
  f.lbWordSelect->setMaximumHeight(96);
  column->addWidget(f.lbWordSelect);
  f.wbTrans = new platform::PageView;
  column->addWidget(f.wbTrans, 1);
}

void s_browser_page_build(TfMain& f) {
  auto* column = new QVBoxLayout(f.ts_browser);
  f.bNumDisp = new QPushButton(QStringLiteral("ON"));
  column->addWidget(f.bNumDisp, 0, Qt::AlignLeft);
  f.WebBrowser1 = new platform::PageView;
  column->addWidget(f.WebBrowser1, 1);
}

void s_history_page_build(TfMain& f) {
  auto* column = new QVBoxLayout(f.ts_history);
  f.lbHistoryRu = new platform::ListBox;
  f.lbHistoryJp = new platform::ListBox;
  f.lbHistoryYomi = new platform::ListBox;
  column->addWidget(f.lbHistoryRu);
  column->addWidget(f.lbHistoryJp);
  column->addWidget(f.lbHistoryYomi);
}

void s_user_list_page_build(TfMain& f) {
  auto* column = new QVBoxLayout(f.ts_user_list);
  f.lb_dic_name = new platform::ListBox;
  column->addWidget(f.lb_dic_name);
}

void s_mainte_page_build(TfMain& f) {
  auto* column = new QVBoxLayout(f.ts_mainte);
  auto* switches = new QHBoxLayout;
  f.rbMainte0 = new platform::RadioButton(QStringLiteral("off"));
  f.rbMainte1 = new platform::RadioButton(QStringLiteral("on"));
  f.rbMainte0->setChecked(true);
  auto* mainte = new QWidget;
  auto* mainte_row = new QHBoxLayout(mainte);
  mainte_row->addWidget(f.rbMainte0);
  mainte_row->addWidget(f.rbMainte1);
  f.rbUnicode0 = new platform::RadioButton(QStringLiteral("off"));
  f.rbUnicode1 = new platform::RadioButton(QStringLiteral("on"));
  f.rbUnicode1->setChecked(true);
  auto* unicode = new QWidget;
  auto* unicode_row = new QHBoxLayout(unicode);
  unicode_row->addWidget(f.rbUnicode0);
  unicode_row->addWidget(f.rbUnicode1);
  f.rbWindows = new platform::RadioButton(QStringLiteral("Windows"));
  f.rbAndroid = new platform::RadioButton(QStringLiteral("Android"));
  f.rbWindows->setChecked(true);
  auto* os = new QWidget;
  auto* os_row = new QHBoxLayout(os);
  os_row->addWidget(f.rbWindows);
  os_row->addWidget(f.rbAndroid);
  switches->addWidget(mainte);
  switches->addWidget(unicode);
  switches->addWidget(os);
  column->addLayout(switches);

  f.lb_dic_num = new QListWidget;
  f.lbSelect = new QListWidget;
  f.lTutorWidth = new QLabel;
  f.lTutorHeight = new QLabel;
  column->addWidget(f.lb_dic_num);
  column->addWidget(f.lbSelect);
  column->addWidget(f.lTutorWidth);
  column->addWidget(f.lTutorHeight);
}

void s_not_installed_page_build(TfMain& f) {
  f.l_not_installed = new QLabel(f.ts_not_installed);
  f.l_not_installed->setWordWrap(true);
  f.l_not_installed->setGeometry(16, 24, 290, 60);
  f.b_not_installed_ok = new QPushButton(QStringLiteral("OK"), f.ts_not_installed);
  f.b_not_installed_ok->setGeometry(100, 100, 75, 25);
  QObject::connect(f.b_not_installed_ok, &QPushButton::clicked, &f, [&f] { f.close(); });
}

}  // namespace

TfMain::TfMain(QWidget* owner) : QMainWindow(owner) {
  setWindowTitle(QStringLiteral("nelvo"));
  resize(333, 473);
  s_menu_build(*this);

  PageControl2 = new platform::PageControl;
  setCentralWidget(PageControl2);
  ts_find = f_page(PageControl2, QStringLiteral("Search"));
  ts_browser = f_page(PageControl2, QStringLiteral("Text"));
  ts_history = f_page(PageControl2, QStringLiteral("History"));
  ts_set = f_page(PageControl2, QStringLiteral("Settings"));
  ts_user = f_page(PageControl2, QStringLiteral("User Dic"));
  ts_user_list = f_page(PageControl2, QStringLiteral("User Dic List"));
  ts_mainte = f_page(PageControl2, QStringLiteral("Maintenance"));
  ts_not_installed = f_page(PageControl2, QString());

  s_find_page_build(*this);
  s_browser_page_build(*this);
  s_history_page_build(*this);
  s_user_list_page_build(*this);
  s_mainte_page_build(*this);
  s_not_installed_page_build(*this);
  // The not-installed page never has a tab; the maintenance page shows its tab only while the
  // maintenance switch is on.
  PageControl2->set_page_tab_visible(ts_not_installed, false);
  PageControl2->set_page_tab_visible(ts_mainte, false);

  MediaPlayer1 = new platform::MediaPlayer(this);
}

TfMain::~TfMain() = default;
