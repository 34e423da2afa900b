// Lays out the main window: the menu, the page control and one builder per page. The settings
// page and the user-dictionary pages have builders of their own.
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>
#include <algorithm>

#include "datacheck/datacheck_connect.h"
#include "lookup/lookup_connect.h"
#include "lookup/partner_rows.h"
#include "mainwin/captions.h"
#include "mainwin/input_focus.h"
#include "mainwin/named.h"
#include "mainwin/page_layouts.h"
#include "mainwin/program_version.h"
#include "mainwin/tf_main.h"
#include "platform/media.h"
#include "platform/menu_bar_keys.h"
#include "platform/page_view.h"
#include "platform/widgets.h"
#include "userdic/userdic_connect.h"

// Null until the program sets it; the main window's own code reaches itself through its TfMain&
// parameter instead.
TfMain* fMain = nullptr;

namespace {

// Creates the named page widget and appends it as a tab, so the order of calls fixes the tab
// indices. A platform::PageControl passes as the QTabWidget here.
QWidget* f_page(QTabWidget* pages, const char* name, const QString& caption) {
  auto* page = f_named<QWidget>(name);
  pages->addTab(page, caption);
  return page;
}

// Builds the three menus and their actions. The menu-bar keys are set only after all three menus
// exist.
void s_menu_build(TfMain& f) {
  f.Translate1 = f.menuBar()->addMenu(QStringLiteral("Translate"));
  f.mmExit1 = f.Translate1->addAction(QStringLiteral("Exit"));
  f.mmExit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  // Using the window as the connection's context ties the lambda's life to the window's.
  QObject::connect(f.mmExit1, &QAction::triggered, &f, [&f] { f.mmExit1Click(); });

  f.Tools1 = f.menuBar()->addMenu(QStringLiteral("Tools"));
  f.UserDic1 = f.Tools1->addAction(QStringLiteral("User Dic"));
  f.Settings1 = f.Tools1->addAction(QStringLiteral("Settings"));
  QObject::connect(f.Settings1, &QAction::triggered, &f, [&f] { f.Settings1Click(); });

  f.Help1 = f.menuBar()->addMenu(QStringLiteral("Help"));
  f.AboutBRENVIK1 = f.Help1->addAction(QStringLiteral("About BRENVIK"));
  QObject::connect(f.AboutBRENVIK1, &QAction::triggered, &f, [&f] { f.AboutBRENVIK1Click(); });
  s_menu_bar_keys(f);
}

// Lays out the input row (edit, find and tutor buttons) and below it the mode row (language
// switch, look-ahead and reading boxes, keyboard button).
void s_input_rows_build(TfMain& f, QVBoxLayout* column) {
  auto* input_row = new QHBoxLayout;
  f.eInput = f_named<platform::Edit>("eInput");
  QFont input_font(QStringLiteral("Arial"));
  // A pixel size, so the height measured below does not depend on the screen's resolution.
  input_font.setPixelSize(21);
  // The input language switches the edit between a Latin and a Japanese face whose line
  // heights differ; one height that fits both keeps the controls below from jumping.
  int input_height = 0;
  // Each face is tried on the edit, and the tallest size hint is kept. With hints of 30, 33 and 29
  // pixels, for example, the height becomes 33. Afterwards the edit gets plain Arial back.
  for (const char* family : {"Arial Unicode MS", "MS Gothic", "Arial"}) {
    QFont face = input_font;
    face.setFamily(QString::fromLatin1(family));
    f.eInput->setFont(face);
    input_height = std::max(input_height, f.eInput->sizeHint().height());
  }
  f.eInput->setFixedHeight(input_height);
  f.eInput->setFont(input_font);
  platform::set_font_charset(f.eInput, platform::kCharsetRussian);
  f.bFind = f_named<QPushButton>("bFind");
  f.b_tutor = f_named<QPushButton>("b_tutor");
  // Stretch 1 gives the edit all the row's spare width; the buttons keep their hinted widths.
  input_row->addWidget(f.eInput, 1);
  input_row->addWidget(f.bFind);
  input_row->addWidget(f.b_tutor);
  column->addLayout(input_row);

  auto* mode_row = new QHBoxLayout;
  f.gbInputMode = f_named<QGroupBox>("gbInputMode");
  auto* modes = new QHBoxLayout(f.gbInputMode);
  modes->setContentsMargins(4, 0, 4, 0);
  f.rbInputMode0 = f_named<platform::RadioButton>("rbInputMode0", QStringLiteral("Rs"));
  f.rbInputMode1 = f_named<platform::RadioButton>("rbInputMode1", QStringLiteral("Jp"));
  // Russian input and the look-ahead box are the defaults before the settings are read.
  f.rbInputMode0->setChecked(true);
  modes->addWidget(f.rbInputMode0);
  modes->addWidget(f.rbInputMode1);
  f.cb_pred = f_named<platform::CheckBox>("cb_pred");
  f.cb_pred->setChecked(true);
  f.cb_yomi = f_named<platform::CheckBox>("cb_yomi");
  f.SpeedButton1 = f_named<QToolButton>("SpeedButton1");
  f.SpeedButton1->setText(QStringLiteral("⌨"));
  mode_row->addWidget(f.gbInputMode);
  mode_row->addWidget(f.cb_pred);
  mode_row->addWidget(f.cb_yomi);
  mode_row->addWidget(f.SpeedButton1);
  mode_row->addStretch(1);
  column->addLayout(mode_row);
}

// Builds the button bar and the three entry pages under the input rows. The tab captions start
// empty.
void s_entry_pages_build(TfMain& f, QVBoxLayout* column) {
  f.p_btn_list = f_named<QWidget>("p_btn_list");
  auto* buttons = new QHBoxLayout(f.p_btn_list);
  buttons->setContentsMargins(0, 0, 0, 0);
  f.b_detail = f_named<QPushButton>("b_detail");
  f.b_voice = f_named<QPushButton>("b_voice");
  f.b_henka = f_named<QPushButton>("b_henka");
  f.b_sep = f_named<QPushButton>("b_sep");
  // The detail, voice and inflection buttons start disabled; b_sep starts enabled.
  for (QPushButton* b : {f.b_detail, f.b_voice, f.b_henka}) b->setEnabled(false);
  for (QPushButton* b : {f.b_detail, f.b_voice, f.b_henka, f.b_sep}) buttons->addWidget(b);
  column->addWidget(f.p_btn_list);

  f.PageControl3 = f_named<QTabWidget>("PageControl3");
  f.ts_detail = f_page(f.PageControl3, "ts_detail", QString());
  f.ts_list = f_page(f.PageControl3, "ts_list", QString());
  f.ts_phrase = f_page(f.PageControl3, "ts_phrase", QString());
  column->addWidget(f.PageControl3, 1);

  auto* detail = new QVBoxLayout(f.ts_detail);
  detail->setContentsMargins(0, 0, 0, 0);
  f.wbTrans = new platform::PageView;
  detail->addWidget(f.wbTrans, 1);
  // The partner rows sit under the page view on the detail page; the page view takes the spare
  // height.
  detail->addWidget(f_partner_rows_build(f));

  auto* list = new QVBoxLayout(f.ts_list);
  list->setContentsMargins(0, 0, 0, 0);
  f.lbWordTrans = f_named<platform::ListBox>("lbWordTrans");
  list->addWidget(f.lbWordTrans);
  auto* phrase = new QVBoxLayout(f.ts_phrase);
  phrase->setContentsMargins(0, 0, 0, 0);
  f.lbWordPhrase = f_named<platform::ListBox>("lbWordPhrase");
  // The phrase list uses a Unicode face at 12 pixels, with the Russian charset, for the Cyrillic
  // text.
  QFont phrase_font(QStringLiteral("Arial Unicode MS"));
  phrase_font.setPixelSize(12);
  f.lbWordPhrase->setFont(phrase_font);
  platform::set_font_charset(f.lbWordPhrase, platform::kCharsetRussian);
  phrase->addWidget(f.lbWordPhrase);
}

// The search page is a column: the input rows, the selection row, then the entry pages, which take
// the rest of the height.
void s_find_page_build(TfMain& f) {
  auto* column = new QVBoxLayout(f.ts_find);
  s_input_rows_build(f, column);

  auto* select_row = new QHBoxLayout;
  f.l_select = f_named<platform::Label>("l_select");
  // The hit counter's initial text, before any lookup.
  f.lbSelA = f_named<platform::Label>("lbSelA", QStringLiteral("[0/0]"));
  auto* labels = new QVBoxLayout;
  labels->addWidget(f.l_select);
  labels->addWidget(f.lbSelA);
  labels->addStretch(1);
  select_row->addLayout(labels);
  f.lbWordSelect = f_named<platform::ListBox>("lbWordSelect");
  QFont select_font(QStringLiteral("Tahoma"));
  select_font.setPixelSize(16);
  f.lbWordSelect->setFont(select_font);
  // Capped at 96 pixels so the entry pages below get the remaining height.
  f.lbWordSelect->setMaximumHeight(96);
  select_row->addWidget(f.lbWordSelect, 1);
  column->addLayout(select_row);

  s_entry_pages_build(f, column);

  // The look-ahead list drops down over the page, so it stays out of the layout.
  f.lbAssistSelect = f_named<platform::ListBox>("lbAssistSelect", f.ts_find);
  f.lbAssistSelect->setGeometry(101, 66, 209, 223);
  f.lbAssistSelect->hide();
  f.b_AssistSelect = f_named<QPushButton>("b_AssistSelect", QStringLiteral("x"), f.ts_find);
  // Sits at the list's top-right corner: x = 101 + 209 - 17 = 293, so the 17-pixel button's right
  // edge meets the list's right edge at 310.
  f.b_AssistSelect->setGeometry(101 + 209 - 17, 66, 17, 17);
  f.b_AssistSelect->hide();
}

void s_browser_page_build(TfMain& f) {
  auto* column = new QVBoxLayout(f.ts_browser);
  auto* row = new QHBoxLayout;
  f.lbNumDisp = f_named<platform::Label>("lbNumDisp");
  // The button starts with the caption "ON"; s_settings_save stores its caption text as NumbDisp.
  f.bNumDisp = f_named<QPushButton>("bNumDisp", QStringLiteral("ON"));
  row->addWidget(f.lbNumDisp);
  row->addWidget(f.bNumDisp);
  row->addStretch(1);
  column->addLayout(row);
  f.WebBrowser1 = new platform::PageView;
  column->addWidget(f.WebBrowser1, 1);
}

// One pane of the history page: a 34-pixel bar with the label and the clear button over the list.
platform::ListBox* f_history_block(QSplitter* panes, QWidget*& pane, const char* pane_name, QLabel* label,
                                   QPushButton* clear, const char* name) {
  // The pane is created through the reference, so the caller's member (pHistoryRu and so on) is
  // set as a side effect.
  pane = f_named<QWidget>(pane_name);
  auto* column = new QVBoxLayout(pane);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QWidget;
  // The bar's 34 pixels equal the pane's minimum height below, so a squeezed pane still shows its
  // label and clear button.
  bar->setFixedHeight(34);
  auto* row = new QHBoxLayout(bar);
  row->addWidget(label, 1);
  row->addWidget(clear);
  column->addWidget(bar);
  auto* list = f_named<platform::ListBox>(name);
  column->addWidget(list, 1);
  // The splitter may squeeze a pane down to its bar.
  pane->setMinimumHeight(34);
  panes->addWidget(pane);
  return list;
}

void s_history_page_build(TfMain& f) {
  auto* column = new QVBoxLayout(f.ts_history);
  column->setContentsMargins(0, 0, 0, 0);
  // A vertical splitter with non-collapsible children: with the 34-pixel minimum, no pane can be
  // dragged to nothing.
  f.history_panes = new QSplitter(Qt::Vertical);
  f.history_panes->setHandleWidth(10);
  f.history_panes->setChildrenCollapsible(false);
  column->addWidget(f.history_panes);
  f.l_history_ru = f_named<platform::Label>("l_history_ru");
  f.l_history_jp = f_named<platform::Label>("l_history_jp");
  f.l_history_yomi = f_named<platform::Label>("l_history_yomi");
  f.b_clear_ru = f_named<QPushButton>("b_clear_ru");
  f.b_clear_jp = f_named<QPushButton>("b_clear_jp");
  f.b_clear_yomi = f_named<QPushButton>("b_clear_yomi");
  // The add order, Russian, Japanese, reading, fixes the splitter indices 0, 1 and 2 that the
  // stretch factor below relies on.
  f.lbHistoryRu = f_history_block(f.history_panes, f.pHistoryRu, "pHistoryRu", f.l_history_ru, f.b_clear_ru,
                                  "lbHistoryRu");
  f.lbHistoryJp = f_history_block(f.history_panes, f.pHistoryJp, "pHistoryJp", f.l_history_jp, f.b_clear_jp,
                                  "lbHistoryJp");
  f.lbHistoryYomi = f_history_block(f.history_panes, f.pHistoryYomi, "pHistoryYomi", f.l_history_yomi,
                                    f.b_clear_yomi, "lbHistoryYomi");
  // The Japanese pane takes what a resize gives or takes.
  f.history_panes->setStretchFactor(1, 1);
}

// Puts two radio buttons side by side in a new margin-less widget, which the caller places in its
// own layout.
QWidget* f_radio_pair(platform::RadioButton* off, platform::RadioButton* on) {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(off);
  row->addWidget(on);
  return box;
}

// The data-check sheet's controls start at record 1 to 10, 128 characters, and the standard
// dictionary.
void s_db_check_page_build(TfMain& f) {
  auto* column = new QVBoxLayout(f.TabSheet7);
  auto* panel = new QHBoxLayout;
  f.b_disp = f_named<QPushButton>("b_disp", QStringLiteral("内容表示"));
  f.ei_rec_b = f_named<QLineEdit>("ei_rec_b", QStringLiteral("1"));
  f.ei_rec_e = f_named<QLineEdit>("ei_rec_e", QStringLiteral("10"));
  f.cb_kensu = f_named<QCheckBox>("cb_kensu", QStringLiteral("件数のみ"));
  f.eMaxChars = f_named<QLineEdit>("eMaxChars", QStringLiteral("128"));
  // The group box is not kept as a member; its two buttons are.
  auto* rgDic = f_named<QGroupBox>("rgDic", QStringLiteral("rgDic"));
  auto* dic_row = new QHBoxLayout(rgDic);
  f.rgDic0 = f_named<QRadioButton>("rgDic0", QStringLiteral("標準"));
  f.rgDic1 = f_named<QRadioButton>("rgDic1", QStringLiteral("ユーザ"));
  f.rgDic0->setChecked(true);
  dic_row->addWidget(f.rgDic0);
  dic_row->addWidget(f.rgDic1);
  // Three rows: in fewer the controls do not fit the window's width.
  panel->addWidget(f.b_disp);
  panel->addWidget(new platform::Label(QStringLiteral("i_rec_b")));
  panel->addWidget(f.ei_rec_b);
  panel->addWidget(new platform::Label(QStringLiteral("i_rec_e")));
  panel->addWidget(f.ei_rec_e);
  column->addLayout(panel);
  auto* options = new QHBoxLayout;
  options->addWidget(f.cb_kensu);
  options->addWidget(rgDic);
  options->addStretch(1);
  column->addLayout(options);
  auto* chars = new QHBoxLayout;
  chars->addWidget(new platform::Label(QStringLiteral("Max. Chars")));
  chars->addWidget(f.eMaxChars);
  chars->addStretch(1);
  column->addLayout(chars);
  f.lbDB = f_named<platform::ListBox>("lbDB");
  column->addWidget(f.lbDB, 1);
}

// lb_dic_num must exist before this runs, since it is sized and placed here. lbDB is created by
// s_db_check_page_build before its height is set.
void s_mainte_tabs_build(TfMain& f, QVBoxLayout* column) {
  f.PageControl4 = f_named<platform::PageControl>("PageControl4");
  f.TabSheet2 = f_page(f.PageControl4, "TabSheet2", QStringLiteral("1. 基本情報"));
  f.TabSheet5 = f_page(f.PageControl4, "TabSheet5", QStringLiteral("4. User Dic"));
  f.TabSheet7 = f_page(f.PageControl4, "TabSheet7", QStringLiteral("6. db check"));
  auto* memo_column = new QVBoxLayout(f.TabSheet2);
  f.b_clear_memo2 = f_named<QPushButton>("b_clear_memo2", QStringLiteral("clear"));
  f.Memo2 = f_named<QPlainTextEdit>("Memo2");
  f.Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The dumps and the import's field listing land here; they want a screenful.
  f.Memo2->setMinimumHeight(f_lines_height(f.Memo2, 12));
  memo_column->addWidget(f.b_clear_memo2);
  memo_column->addWidget(f.Memo2, 1);
  auto* user_column = new QVBoxLayout(f.TabSheet5);
  f.b_mnt_user_word_chk = f_named<QPushButton>("b_mnt_user_word_chk", QStringLiteral("ユーザ単語チェック"));
  f.b_mnt_user_word_chk->setToolTip(QStringLiteral("ユーザ辞書登録画面のロシア語単語の検索実行"));
  user_column->addWidget(f.b_mnt_user_word_chk);
  // The import controls go into the user column before the dictionary-number list, so they appear
  // above it.
  s_import_controls_build(f, user_column);
  f.lb_dic_num->setMinimumHeight(f_lines_height(f.lb_dic_num, 5));
  user_column->addWidget(f.lb_dic_num, 1);
  s_db_check_page_build(f);
  f.lbDB->setMinimumHeight(f_lines_height(f.lbDB, 10));
  column->addWidget(f.PageControl4, 1);
}

void s_mainte_page_build(TfMain& f) {
  QVBoxLayout* column = f_scrolled_column(f.ts_mainte);
  auto* switches = new QHBoxLayout;
  f.rbMainte0 = f_named<platform::RadioButton>("rbMainte0", QStringLiteral("off"));
  f.rbMainte1 = f_named<platform::RadioButton>("rbMainte1", QStringLiteral("on"));
  f.rbMainte0->setChecked(true);
  f.cb_dim_chk = f_named<QCheckBox>("cb_dim_chk", QStringLiteral("dimension check"));
  f.rbUnicode0 = f_named<platform::RadioButton>("rbUnicode0", QStringLiteral("off"));
  f.rbUnicode1 = f_named<platform::RadioButton>("rbUnicode1", QStringLiteral("on"));
  // The Unicode, Windows and maintenance-off buttons are the design defaults.
  f.rbUnicode1->setChecked(true);
  f.rbWindows = f_named<platform::RadioButton>("rbWindows", QStringLiteral("Windows"));
  f.rbAndroid = f_named<platform::RadioButton>("rbAndroid", QStringLiteral("Android"));
  f.rbWindows->setChecked(true);
  // The dimension check goes beside the maintenance switch on a row of its own: with the other
  // switches the row does not fit the window's width.
  auto* mainte_row = new QHBoxLayout;
  // Each pair gets its own widget, keeping the switches of one pair apart from the others in the
  // layout.
  mainte_row->addWidget(f_radio_pair(f.rbMainte0, f.rbMainte1));
  mainte_row->addWidget(f.cb_dim_chk);
  mainte_row->addStretch(1);
  column->addLayout(mainte_row);
  switches->addWidget(f_radio_pair(f.rbUnicode0, f.rbUnicode1));
  switches->addWidget(f_radio_pair(f.rbWindows, f.rbAndroid));
  column->addLayout(switches);

  f.p_mainte = f_named<QWidget>("p_mainte");
  auto* os_row = new QHBoxLayout(f.p_mainte);
  os_row->setContentsMargins(0, 0, 0, 0);
  f.rbOSLangMode0 = f_named<platform::RadioButton>("rbOSLangMode0", QStringLiteral("Ru"));
  f.rbOSLangMode1 = f_named<platform::RadioButton>("rbOSLangMode1", QStringLiteral("Jp"));
  f.rbOSLangMode0->setChecked(true);
  os_row->addWidget(f_radio_pair(f.rbOSLangMode0, f.rbOSLangMode1));
  f.Button1 = f_named<QPushButton>("Button1", QStringLiteral("Touch Pad"));
  // Connected here, since this page creates the button.
  QObject::connect(f.Button1, &QPushButton::clicked, &f, [&f] { f.Button1Click(); });
  os_row->addWidget(f.Button1);
  column->addWidget(f.p_mainte);

  f.p_mainte1 = f_named<QWidget>("p_mainte1");
  auto* version_row = new QHBoxLayout(f.p_mainte1);
  version_row->setContentsMargins(0, 0, 0, 0);
  // "Version 2.09" and ".051": the About box shows the two together.
  f.lbVer1 = f_named<platform::Label>("lbVer1", QStringLiteral("Version ") + f_program_version().left(4));
  f.lbVer2 = f_named<platform::Label>("lbVer2", f_program_version().mid(4));
  version_row->addWidget(f.lbVer1);
  version_row->addWidget(f.lbVer2);
  version_row->addStretch(1);
  column->addWidget(f.p_mainte1);
  // The sheets come first; the stores other features keep on this page follow below them.
  f.lb_dic_num = new QListWidget;
  s_mainte_tabs_build(f, column);

  f.lbSelect = new QListWidget;
  f.lbTrans = new QListWidget;
  f.lbPhrase = new QListWidget;
  // Unnamed labels that hold the tutor window's size as text. s_tutor_size_save writes their text
  // to the settings.
  f.lTutorWidth = new platform::Label;
  // Starts at 64, the value analysis_kind uses for no analysis.
  f.lPrePos = f_named<platform::Label>("lPrePos", QStringLiteral("64"));
  column->addWidget(f.lPrePos);
  f.lTutorHeight = new platform::Label;
  for (QListWidget* scratch : {f.lbSelect, f.lbTrans, f.lbPhrase}) {
    // Each scratch list is fixed at three lines' height and stacked below lPrePos, with the two
    // tutor-size labels last.
    scratch->setFixedHeight(f_lines_height(scratch, 3));
    column->addWidget(scratch);
  }
  column->addWidget(f.lTutorWidth);
  column->addWidget(f.lTutorHeight);
}

// Fixed geometry on a page with no layout. OK closes the window, and FormClose then returns at
// once because st.not_installed is 1.
void s_not_installed_page_build(TfMain& f) {
  f.l_not_installed = new platform::Label(f.ts_not_installed);
  f.l_not_installed->setWordWrap(true);
  f.l_not_installed->setGeometry(16, 24, 290, 60);
  f.b_not_installed_ok = new QPushButton(QStringLiteral("OK"), f.ts_not_installed);
  f.b_not_installed_ok->setGeometry(100, 100, 75, 25);
  QObject::connect(f.b_not_installed_ok, &QPushButton::clicked, &f, [&f] { f.close(); });
}

void s_handlers_connect(TfMain& f) {
  // click_handler rather than clicked: it also fires when the settings load changes a button's
  // state.
  QObject::connect(f.rbInputMode0, &platform::RadioButton::click_handler, &f,
                   [&f] { f.rbInputMode0Click(); });
  QObject::connect(f.rbInputMode1, &platform::RadioButton::click_handler, &f,
                   [&f] { f.rbInputMode1Click(); });
  // Turning maintenance on runs s_mainte_show, which FormCreate also calls once after the settings
  // load.
  QObject::connect(f.rbMainte1, &platform::RadioButton::click_handler, &f, [&f] { s_mainte_show(f); });
  s_input_focus_connect(f);
}

}  // namespace

TfMain::TfMain(QWidget* owner) : QMainWindow(owner) {
  setWindowTitle(QStringLiteral("nelvo"));
  // The default size, used until another is applied.
  resize(kMainWidth, kMainHeight);
  s_menu_build(*this);

  PageControl2 = f_named<platform::PageControl>("PageControl2");
  // The pages squeeze their controls rather than widen the window past its stored size.
  PageControl2->setMinimumSize(240, 240);
  setCentralWidget(PageControl2);
  // The f_page calls fix the tab order: search, text, history, settings, user dictionary,
  // user-dictionary list, maintenance, not installed.
  ts_find = f_page(PageControl2, "ts_find", QStringLiteral("Search"));
  ts_browser = f_page(PageControl2, "ts_browser", QStringLiteral("Text"));
  ts_history = f_page(PageControl2, "ts_history", QStringLiteral("History"));
  ts_set = f_page(PageControl2, "ts_set", QStringLiteral("Settings"));
  ts_user = f_page(PageControl2, "ts_user", QStringLiteral("User Dic"));
  ts_user_list = f_page(PageControl2, "ts_user_list", QStringLiteral("User Dic List"));
  ts_mainte = f_page(PageControl2, "ts_mainte", QStringLiteral("Maintenance"));
  ts_not_installed = f_page(PageControl2, "ts_not_installed", QString());

  // The builders run after every page widget exists, since each lays its controls into its own ts_
  // page.
  s_find_page_build(*this);
  s_browser_page_build(*this);
  s_history_page_build(*this);
  s_settings_page_build(*this);
  s_user_pages_build(*this);
  s_mainte_page_build(*this);
  s_not_installed_page_build(*this);
  // The not-installed page never has a tab; the maintenance page shows its tab only while the
  // maintenance switch is on.
  PageControl2->set_page_tab_visible(ts_not_installed, false);
  PageControl2->set_page_tab_visible(ts_mainte, false);

  // Parented to the window, so it goes with it.
  MediaPlayer1 = new platform::MediaPlayer(this);
  // The connections come after every builder, because each connect needs its sender control to
  // exist already, and the controls come from several pages.
  s_handlers_connect(*this);
  s_settings_handlers_connect(*this);
  s_lookup_connect(*this);
  s_userdic_connect(*this);
  s_datacheck_connect(*this);
}

TfMain::~TfMain() = default;
