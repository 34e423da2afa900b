// Shows every page of every nelvo window in each interface language and saves what the screen
// shows as PNG files, so that layouts can be looked at without clicking through the program.
// Runs nelvo's own windows and handlers on the installation the settings file names; meant to
// run under a virtual display (scripts/screenshots sets it all up). Where the settings name no
// installation, it shoots the one thing the program then shows, its not-installed message.
//   usage: screenshots OUTDIR
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "lookup/list_windows.h"
#include "mainwin/app_windows.h"
#include "mainwin/keyboard_window.h"
#include "mainwin/program_options.h"
#include "mainwin/small_windows.h"
#include "mainwin/tf_main.h"
#include "platform/clipboard.h"
#include "platform/dialogs_qt.h"
#include "platform/font_aliases.h"
#include "platform/media.h"
#include "platform/page_view.h"
#include "platform/widgets.h"
#include "tutor/tf_tutor.h"
#include "tutor/tutor_window.h"
#include "userdic/dic_windows.h"
#include "userdic/exchange_import.h"
#include "wordforms/tf_henka.h"

namespace {

void s_wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

class Shooter {
 public:
  explicit Shooter(QString folder) : folder_(std::move(folder)) {}
  void set_prefix(const QString& prefix) { prefix_ = prefix; }
  // A page the program cannot show in the state being shot.
  void skip(QWidget* page) { skipped_ << page; }
  int failures() const { return failures_; }

  // Saves the window's area of the screen as PREFIX-NAME.png.
  void shoot(QWidget* window, const QString& name) {
    window->raise();
    window->activateWindow();
    s_wait(400);
    const QRect g = window->frameGeometry();
    const QPixmap picture = window->screen()->grabWindow(0, g.x(), g.y(), g.width(), g.height());
    const QString path =
        folder_ + QLatin1Char('/') + prefix_ + QLatin1Char('-') + name + QStringLiteral(".png");
    if (!picture.save(path)) {
      std::fprintf(stderr, "screenshots: %s cannot be written\n", qPrintable(path));
      ++failures_;
    }
  }

  // Shoots the window on each page of its page controls, nested ones included; a page is
  // picked as the user would pick it, so that its change handler runs. Pages without a tab
  // (those the menu opens) are shot too.
  void shoot_pages(QWidget* window, QWidget* root, const QString& name) {
    QList<QTabWidget*> controls;
    for (QTabWidget* c : root->findChildren<QTabWidget*>()) {
      if (nearest_control(c, root) == nullptr) controls.append(c);
    }
    if (controls.isEmpty()) {
      shoot(window, name);
      shoot_scrolled_end(window, root, name);
      return;
    }
    for (QTabWidget* c : controls) {
      const int start = c->currentIndex();
      for (int i = 0; i < c->count(); ++i) {
        QWidget* page = c->widget(i);
        if (skipped_.contains(page)) continue;
        pick(c, i);
        const QString page_name = page->objectName().isEmpty() ? QString::number(i) : page->objectName();
        shoot_pages(window, page, name + QLatin1Char('-') + page_name);
      }
      pick(c, start);
    }
  }

 private:
  // A page taller than the window is shot once more, scrolled to its end, as NAME-end.
  void shoot_scrolled_end(QWidget* window, QWidget* root, const QString& name) {
    QScrollArea* scroll = nullptr;
    for (QWidget* p = root; p != nullptr && scroll == nullptr; p = p->parentWidget())
      scroll = qobject_cast<QScrollArea*>(p);
    for (QScrollArea* s : root->findChildren<QScrollArea*>()) {
      if (scroll == nullptr && s->isVisible()) scroll = s;
    }
    if (scroll == nullptr || scroll->verticalScrollBar()->maximum() == 0) return;
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    shoot(window, name + QStringLiteral("-end"));
    scroll->verticalScrollBar()->setValue(0);
  }

  static QTabWidget* nearest_control(QWidget* w, QWidget* root) {
    for (QWidget* p = w->parentWidget(); p != nullptr && p != root; p = p->parentWidget()) {
      if (auto* c = qobject_cast<QTabWidget*>(p)) return c;
    }
    return nullptr;
  }
  static void pick(QTabWidget* c, int index) {
    if (c->currentIndex() == index) return;
    c->setCurrentIndex(index);
    if (auto* pc = qobject_cast<platform::PageControl*>(c)) emit pc->user_changed(index);
    s_wait(100);
  }

  QString folder_;
  QString prefix_;
  QList<QWidget*> skipped_;
  int failures_ = 0;
};

// Shows one window alone at the screen's corner.
void s_show_alone(QWidget* window) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w != window && w->isVisible() && w->isWindow()) w->hide();
  }
  window->move(0, 0);
  window->show();
  s_wait(300);
}

// Runs `open`, which ends in a file dialog: a question box on the way is answered Yes, the file
// dialog is shot as dialog-NAME and cancelled.
void s_shoot_file_dialog(Shooter& shooter, const QString& name, const std::function<void()>& open) {
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&shooter, &poll, &name] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      box->button(QMessageBox::Yes)->click();
    } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
      poll.stop();
      shooter.shoot(files, QStringLiteral("dialog-") + name);
      files->reject();
    }
  });
  poll.start(300);
  open();
}

// The file dialogs: the exchange-file import as the program runs it, and the others with the
// filters the program gives them.
void s_shoot_file_dialogs(Shooter& shooter, TfMain& f) {
  s_shoot_file_dialog(shooter, QStringLiteral("import_vud"), [&f] { s_dic_import(f); });
  s_shoot_file_dialog(shooter, QStringLiteral("save_vud"), [] {
    platform::dialogs().save_file(QString(), QStringLiteral("sample.vud"),
                                  QStringLiteral("Brenvik User Dictionary File (*.vud)|*.vud"));
  });
  s_shoot_file_dialog(shooter, QStringLiteral("open_vwl"), [] {
    platform::dialogs().open_file(
        QString(), QString(), QStringLiteral("Brenvik User Word List (*.vwl)|*.vwl|Text File (*.txt)|*.txt"));
  });
}

void s_shoot_language(Shooter& shooter, TfMain& f, int language) {
  shooter.set_prefix(language == 1 ? QStringLiteral("ja") : QStringLiteral("en"));
  (language == 1 ? f.rbDispMode1 : f.rbDispMode0)->setChecked(true);

  s_show_alone(&f);
  f.eInput->setText(QStringLiteral("книга"));
  f.bFind->click();
  s_wait(1500);
  shooter.shoot_pages(&f, &f, QStringLiteral("main"));

  f.PageControl2->setCurrentWidget(f.ts_find);
  f.b_henka->click();
  s_wait(1000);
  s_show_alone(fHenka);
  s_wait(1000);
  shooter.shoot_pages(fHenka, fHenka, QStringLiteral("henka"));

  f.SpeedButton1->click();
  // Like the tutor, the keyboard takes its captions at start-up.
  k_caption(*fKeyboard, language);
  s_show_alone(fKeyboard);
  shooter.shoot_pages(fKeyboard, fKeyboard, QStringLiteral("keyboard"));

  fVersion->lbVer->setText(f.lbVer1->text() + f.lbVer2->text());
  s_show_alone(fVersion);
  shooter.shoot(fVersion, QStringLiteral("version"));

  for (QWidget* w : std::initializer_list<QWidget*>{fWordTrans, fWordPhrase}) {
    s_show_alone(w);
    shooter.shoot(w, w == fWordTrans ? QStringLiteral("word_trans") : QStringLiteral("word_phrase"));
  }

  f_export->FormActivate(language);
  s_show_alone(f_export);
  shooter.shoot(f_export, QStringLiteral("export"));
  s_show_alone(f_progress);
  shooter.shoot(f_progress, QStringLiteral("progress"));

  s_show_alone(&f);
  b_tutorClick(f);
  // The tutor takes its captions at start-up too.
  t_caption(*fTutor, language);
  s_show_alone(fTutor);
  shooter.shoot_pages(fTutor, fTutor, QStringLiteral("tutor"));
  fTutor->hide();

  if (language == 0) {
    s_show_alone(&f);
    s_shoot_file_dialogs(shooter, f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  platform::use_font_aliases();
  QApplication app(argc, argv);
  platform::use_form_font();
  if (argc != 2 || !QDir().mkpath(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "usage: screenshots OUTDIR\n");
    return 2;
  }
  platform::QtDialogs dialogs;
  platform::set_dialogs(&dialogs);
  platform::QtClipboard clipboard;
  platform::set_clipboard(&clipboard);
  platform::set_web_engine_enabled(true);
  Shooter shooter(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
  {
    AppWindows windows;
    windows.s_start();
    TfMain& f = windows.main();
    if (f.st.not_installed != 0) {
      // Without an installation the program shows its message and nothing else.
      shooter.set_prefix(QStringLiteral("ja"));
      s_show_alone(&f);
      shooter.shoot(&f, QStringLiteral("main-not_installed"));
    } else {
      shooter.skip(f.ts_not_installed);
      // The maintenance page has a tab only while its switch is on: as "nelvo --maintenance".
      s_maintenance_open(f);
      for (int language : {1, 0}) s_shoot_language(shooter, f, language);
      f.rbMainte0->setChecked(true);
    }
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
  }
  platform::set_clipboard(nullptr);
  platform::set_dialogs(nullptr);
  return shooter.failures() == 0 ? 0 : 1;
}
