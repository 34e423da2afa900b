// The tutor window's controls, laid out once: the outer pages (word lists, phrasebook) over the
// bottom panel with the counters, the navigation, the mark buttons and the word filter.
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwin/named.h"
#include "platform/clock.h"
#include "platform/widgets.h"
#include "tutor/phrasebook.h"
#include "tutor/tf_tutor.h"
#include "userdic/handler_guard.h"

// The program's tutor window; null until one is assigned to it.
TfTutor* fTutor = nullptr;

namespace {

// "description|pattern" filter; the constructor puts it into open_filter as the open dialog's
// starting filter.
constexpr char kUserListFilter[] = "Brenvik User Word List (*.vwl)|*.vwl";

// Through the guard: the saves of the lists run out of memory with a message, never the program.
template <class Control, class Signal>
void s_on(TfTutor* t, Control* control, Signal signal, void (TfTutor::*handler)()) {
  // The lambda holds the window and the member pointer by value. Because t is the connection's
  // context, the connection goes away when the window is destroyed.
  QObject::connect(control, signal, t, [t, handler] {
    // Without a main window there is no guard to run through, so the handler is called directly.
    if (fMain == nullptr) {
      (t->*handler)();
      return;
    }
    f_list_handler_guarded(*fMain, [t, handler] { (t->*handler)(); });
  });
}

QPushButton* f_button(const char* name, const QString& caption) {
  return f_named<QPushButton>(name, caption);
}

platform::ListBox* f_list(const char* name) { return f_named<platform::ListBox>(name); }

// Builds the five level pages, each a column ending in its list. The fifth, "User's", also gets
// the user-list buttons, the file-name label and the hidden path label above its list.
void s_word_pages_make(TfTutor& t) {
  t.ts_word = f_named<QWidget>("ts_word");
  t.pc_level = f_named<platform::PageControl>("pc_level");
  t.lbLevel0 = f_list("lbLevel0");
  t.lbLevel1 = f_list("lbLevel1");
  t.lbLevel2 = f_list("lbLevel2");
  t.lbLevel3 = f_list("lbLevel3");
  t.lbLevel4 = f_list("lbLevel4");
  // The three arrays run in page order, so page n holds lbLevel n. The page index is also the list
  // code t_list_fill passes to f_code_list, "0" to "4".
  const char* page_names[] = {"ts_level0", "ts_level1", "ts_level2", "ts_level3", "ts_level4"};
  const char* captions[] = {"Level 1", "Level 2", "Level 3", "Level 4", "User's"};
  platform::ListBox* lists[] = {t.lbLevel0, t.lbLevel1, t.lbLevel2, t.lbLevel3, t.lbLevel4};
  for (int n = 0; n < 5; ++n) {
    t.ts_level[n] = f_named<QWidget>(page_names[n]);
    auto* column = new QVBoxLayout(t.ts_level[n]);
    column->setContentsMargins(2, 2, 2, 2);
    if (n == 4) {
      t.p_user = f_named<QWidget>("p_user");
      auto* buttons = new QGridLayout(t.p_user);
      buttons->setContentsMargins(0, 0, 0, 0);
      t.b_add = f_button("b_add", "Add");
      t.b_del = f_button("b_del", "Del");
      t.b_sort = f_button("b_sort", "Sort");
      t.b_new = f_button("b_new", "New");
      t.b_load = f_button("b_load", "Load");
      t.b_save = f_button("b_save", "Save");
      // Six buttons in two rows of three: row cell / 3, column cell % 3. For example b_new, cell
      // 3, goes to row 1, column 0.
      int cell = 0;
      for (QPushButton* b : {t.b_add, t.b_del, t.b_sort, t.b_new, t.b_load, t.b_save}) {
        buttons->addWidget(b, cell / 3, cell % 3);
        ++cell;
      }
      t.l_ul_file_d = f_named<platform::Label>("l_ul_file_d");
      t.l_ul_path = f_named<platform::Label>("l_ul_path");
      // The folder is kept but not shown; only the file name is visible.
      t.l_ul_path->hide();
      column->addWidget(t.p_user);
      column->addWidget(t.l_ul_file_d);
      column->addWidget(t.l_ul_path);
    }
    // The list is added last, so on the user page it sits under the buttons and the labels.
    column->addWidget(lists[n]);
    t.pc_level->addTab(t.ts_level[n], QLatin1String(captions[n]));
  }
  auto* column = new QVBoxLayout(t.ts_word);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(t.pc_level);
}

// Builds the phrasebook page: a row with the language and content groups and the menu button over
// lbLevel, plus the hidden topic table lbTalk.
void s_talk_page_make(TfTutor& t) {
  t.ts_talk = f_named<QWidget>("ts_talk");
  t.p_phasebook = f_named<QWidget>("p_phasebook");
  t.gbLang = f_named<QGroupBox>("gbLang", "Language");
  t.rbLang0 = f_named<platform::RadioButton>("rbLang0", "Russian");
  t.rbLang1 = f_named<platform::RadioButton>("rbLang1", "Japanese");
  auto* lang = new QVBoxLayout(t.gbLang);
  lang->addWidget(t.rbLang0);
  lang->addWidget(t.rbLang1);
  t.gbCont = f_named<QGroupBox>("gbCont", "Contents");
  t.rbCont0 = f_named<platform::RadioButton>("rbCont0", "Word");
  t.rbCont1 = f_named<platform::RadioButton>("rbCont1", "Phrase");
  auto* cont = new QVBoxLayout(t.gbCont);
  cont->addWidget(t.rbCont0);
  cont->addWidget(t.rbCont1);
  t.b_menu = f_button("b_menu", "Menu");
  auto* row = new QHBoxLayout(t.p_phasebook);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(t.gbLang);
  row->addWidget(t.gbCont);
  row->addWidget(t.b_menu);
  t.lbLevel = f_list("lbLevel");
  t.lbTalk = f_named<QListWidget>("lbTalk");
  // The topic table is filled once here and then only read.
  t.lbTalk->addItems(f_talk_topics());
  t.lbTalk->hide();
  auto* column = new QVBoxLayout(t.ts_talk);
  column->setContentsMargins(2, 2, 2, 2);
  column->addWidget(t.p_phasebook);
  column->addWidget(t.lbLevel);
  column->addWidget(t.lbTalk);
  // Design state: the Japanese phrase lists.
  t.rbLang1->setChecked(true);
  t.rbCont1->setChecked(true);
}

void s_control_panel_make(TfTutor& t) {
  t.p_control = f_named<QWidget>("p_control");
  t.Label1 = f_named<platform::Label>("Label1", "Marked:");
  t.l_mark = f_named<platform::Label>("l_mark", "0");
  t.l_u_mark = f_named<platform::Label>("l_u_mark", "words");
  t.Label2 = f_named<platform::Label>("Label2", "Total:");
  t.l_count = f_named<platform::Label>("l_count", "0");
  t.l_u_count = f_named<platform::Label>("l_u_count", "words");
  // Read-only: t_list_fill and t_item_show write the 1-based position of the selected item here,
  // and 0 means none.
  t.ecurrent = f_named<QLineEdit>("ecurrent", "0");
  t.ecurrent->setReadOnly(true);
  t.ecurrent->setMaximumWidth(60);
  t.b_go_first = f_button("b_go_first", "|<");
  t.b_go_prev = f_button("b_go_prev", "<");
  t.b_go_next = f_button("b_go_next", ">");
  t.b_go_last = f_button("b_go_last", ">|");
  t.b_mark = f_button("b_mark", "Mark");
  t.b_all_set = f_button("b_all_set", "All Set");
  t.b_all_clear = f_button("b_all_clear", "All Clear");
  t.gbExerciseWord = f_named<QGroupBox>("gbExerciseWord", "Exercise Word");
  t.rbExerciseWord0 = f_named<platform::RadioButton>("rbExerciseWord0", "Marked/Not Marked");
  t.rbExerciseWord1 = f_named<platform::RadioButton>("rbExerciseWord1", "Marked");
  t.rbExerciseWord2 = f_named<platform::RadioButton>("rbExerciseWord2", "Not Marked");
  auto* filter = new QVBoxLayout(t.gbExerciseWord);
  for (QWidget* w : {t.rbExerciseWord0, t.rbExerciseWord1, t.rbExerciseWord2}) filter->addWidget(w);
  t.b_snd_start = f_button("b_snd_start", "Snd Exercise/START");
  t.b_snd_set = f_button("b_snd_set", "Set");
  t.l_former = f_named<platform::Label>("l_former");
  t.lbLine = f_named<platform::Label>("lbLine", "0");
  t.l_talk = f_named<platform::Label>("l_talk", "51");
  // FormCreate shows these again unless rbMainte0 is checked.
  for (QLabel* hidden : {t.l_former, t.lbLine, t.l_talk}) hidden->hide();

  // Counter row reads "Marked: n words Total: n words"; the stretch keeps it at the left.
  auto* counters = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(t.Label1), static_cast<QWidget*>(t.l_mark),
                     static_cast<QWidget*>(t.l_u_mark), static_cast<QWidget*>(t.Label2),
                     static_cast<QWidget*>(t.l_count), static_cast<QWidget*>(t.l_u_count)})
    counters->addWidget(w);
  counters->addStretch();
  auto* navigation = new QHBoxLayout;
  navigation->addWidget(t.ecurrent);
  for (QPushButton* b : {t.b_go_first, t.b_go_prev, t.b_go_next, t.b_go_last}) {
    b->setMaximumWidth(36);
    navigation->addWidget(b);
  }
  navigation->addStretch();
  auto* marks = new QHBoxLayout;
  for (QPushButton* b : {t.b_mark, t.b_all_set, t.b_all_clear}) marks->addWidget(b);
  auto* exercise = new QHBoxLayout;
  exercise->addWidget(t.b_snd_start);
  exercise->addWidget(t.b_snd_set);
  // The hidden labels still get a place in the layout, so they appear in the panel once shown.
  auto* hidden = new QHBoxLayout;
  for (QLabel* l : {t.l_former, t.lbLine, t.l_talk}) hidden->addWidget(l);
  auto* column = new QVBoxLayout(t.p_control);
  column->setContentsMargins(2, 2, 2, 2);
  column->addLayout(counters);
  column->addLayout(navigation);
  column->addLayout(marks);
  column->addWidget(t.gbExerciseWord);
  column->addLayout(exercise);
  column->addLayout(hidden);
  t.rbExerciseWord0->setChecked(true);
}

// Connects every control to its handler through s_on. It must run after all controls exist,
// because every pointer it reads is null until then.
void s_tutor_connect(TfTutor& t) {
  TfTutor* w = &t;
  // All six lists share lbLevelClick. That handler shows the selected item of the list named by
  // l_former, which is not necessarily the list clicked.
  for (platform::ListBox* list : {t.lbLevel0, t.lbLevel1, t.lbLevel2, t.lbLevel3, t.lbLevel4, t.lbLevel})
    s_on(w, list, &platform::ListBox::user_clicked, &TfTutor::lbLevelClick);
  s_on(w, t.PageControl1, &platform::PageControl::user_changed, &TfTutor::PageControl1Change);
  s_on(w, t.pc_level, &platform::PageControl::user_changed, &TfTutor::pc_levelChange);
  s_on(w, t.b_go_first, &QPushButton::clicked, &TfTutor::b_go_firstClick);
  s_on(w, t.b_go_prev, &QPushButton::clicked, &TfTutor::b_go_prevClick);
  s_on(w, t.b_go_next, &QPushButton::clicked, &TfTutor::b_go_nextClick);
  s_on(w, t.b_go_last, &QPushButton::clicked, &TfTutor::b_go_lastClick);
  s_on(w, t.b_mark, &QPushButton::clicked, &TfTutor::b_markClick);
  s_on(w, t.b_all_set, &QPushButton::clicked, &TfTutor::b_all_setClick);
  s_on(w, t.b_all_clear, &QPushButton::clicked, &TfTutor::b_all_clearClick);
  s_on(w, t.rbExerciseWord0, &platform::RadioButton::click_handler, &TfTutor::rbExerciseWord0Click);
  s_on(w, t.rbExerciseWord1, &platform::RadioButton::click_handler, &TfTutor::rbExerciseWord1Click);
  s_on(w, t.rbExerciseWord2, &platform::RadioButton::click_handler, &TfTutor::rbExerciseWord2Click);
  s_on(w, t.b_add, &QPushButton::clicked, &TfTutor::b_addClick);
  s_on(w, t.b_del, &QPushButton::clicked, &TfTutor::b_delClick);
  s_on(w, t.b_sort, &QPushButton::clicked, &TfTutor::b_sortClick);
  s_on(w, t.b_new, &QPushButton::clicked, &TfTutor::b_newClick);
  s_on(w, t.b_load, &QPushButton::clicked, &TfTutor::b_loadClick);
  s_on(w, t.b_save, &QPushButton::clicked, &TfTutor::b_saveClick);
  s_on(w, t.b_menu, &QPushButton::clicked, &TfTutor::b_menuClick);
  s_on(w, t.rbCont0, &platform::RadioButton::click_handler, &TfTutor::rbCont0Click);
  s_on(w, t.rbCont1, &platform::RadioButton::click_handler, &TfTutor::rbCont1Click);
  s_on(w, t.rbLang0, &platform::RadioButton::click_handler, &TfTutor::rbLang0Click);
  s_on(w, t.rbLang1, &platform::RadioButton::click_handler, &TfTutor::rbLang1Click);
  s_on(w, t.b_snd_start, &QPushButton::clicked, &TfTutor::b_snd_startClick);
  s_on(w, t.b_snd_set, &QPushButton::clicked, &TfTutor::b_snd_setClick);
}

}  // namespace

// Qt::Window makes the tutor a top-level window even when it has an owner.
TfTutor::TfTutor(QWidget* owner) : QWidget(owner, Qt::Window), open_filter(QLatin1String(kUserListFilter)) {
  setObjectName(QStringLiteral("fTutor"));
  setWindowTitle(QStringLiteral("Basic Word List"));
  // PageControl1 must exist before the pages are added to it, and all controls must exist before
  // s_tutor_connect runs.
  PageControl1 = f_named<platform::PageControl>("PageControl1");
  s_word_pages_make(*this);
  s_talk_page_make(*this);
  PageControl1->addTab(ts_word, QStringLiteral("Basic Word List"));
  PageControl1->addTab(ts_talk, QStringLiteral("Phrasebook"));
  // The design page: the phrasebook, on the Japanese topic menu.
  PageControl1->setCurrentWidget(ts_talk);
  s_control_panel_make(*this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->addWidget(PageControl1, 1);
  column->addWidget(p_control);
  // The stored size wins over what the controls would like.
  column->setSizeConstraint(QLayout::SetNoConstraint);
  s_tutor_connect(*this);
  // Each tick calls Timer1Timer directly, not through s_on's guard.
  Timer1 = platform::clock().make_timer(200, [this] { Timer1Timer(); });
  setMinimumSize(kTutorMinWidth, kTutorMinHeight);
  // Only the starting size; FormCreate later resizes the window from the stored length.
  resize(kTutorWidth, kTutorHeight);
}

TfTutor::~TfTutor() = default;

// FormClose runs under the guard when there is a main window. The event is accepted either way, so
// a failed save never keeps the window open.
void TfTutor::closeEvent(QCloseEvent* event) {
  if (fMain != nullptr)
    f_list_handler_guarded(*fMain, [this] { FormClose(); });
  else
    FormClose();
  event->accept();
}
