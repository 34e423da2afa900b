#include "mainwin/program_run.h"

#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>

#include "mainwin/app_windows.h"
#include "mainwin/input_focus.h"
#include "mainwin/page_views.h"
#include "mainwin/tf_main.h"
#include "platform/clipboard.h"
#include "platform/core/dialogs.h"
#include "platform/dialogs_qt.h"
#include "platform/font_aliases.h"
#include "platform/instance_call.h"
#include "platform/instance_holder.h"
#include "platform/instance_lock.h"
#include "platform/media.h"
#include "platform/page_view.h"
#include "userdic/handler_guard.h"

namespace {

// A running copy answers as soon as its event loop takes the call; one busy for longer is told
// as not answering.
constexpr int kAnswerWaitMs = 5000;

}  // namespace

bool f_event_delivered(TfMain* main, bool (*deliver)(void* context), void* context) {
  try {
    if (main != nullptr) {
      bool delivered = false;
      f_handler_guarded(*main, [&] { delivered = deliver(context); });
      return delivered;
    }
    return deliver(context);
  } catch (const std::bad_alloc&) {
    std::fputs("nelvo: memory ran out; the operation could not be completed\n", stderr);
    return false;
  } catch (const std::exception& e) {
    // Shown as the start-up's last catch shows it; the loop goes on.
    platform::dialogs().message(QString::fromLocal8Bit(e.what()));
    return false;
  }
}

namespace {

struct Delivery {
  QObject* receiver;
  QEvent* event;
};

bool f_toolkit_delivered(void* context) {
  auto* d = static_cast<Delivery*>(context);
  return static_cast<ProgramApplication*>(QCoreApplication::instance())->QApplication::notify(d->receiver, d->event);
}

}  // namespace

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
  Delivery delivery{receiver, event};
  return f_event_delivered(fMain, f_toolkit_delivered, &delivery);
}

void s_program_prepare() {
  // Font aliases and the page view's engine settings are read once; both precede the
  // application object.
  platform::use_font_aliases();
  platform::s_web_engine_prepare();
}

int s_program_run(const std::function<void(TfMain&)>& shown, const QString& install_dir,
                  const std::vector<int>& listeners) {
  platform::use_form_font();
  platform::QtDialogs dialogs;
  platform::set_dialogs(&dialogs);
  platform::QtClipboard clipboard;
  platform::set_clipboard(&clipboard);
  platform::set_web_engine_enabled(true);
  platform::set_media_enabled(true);
  // Taking calls from before start-up: a call during a box of start-up is answered from that box's
  // loop, with the box brought forward; one during the rest of start-up once the loop runs.
  platform::InstanceServer instance_server(listeners);
  try {
    AppWindows windows;
    instance_server.set_window(&windows.main());
    // Brought forward, the window takes typing in its input box, as when it first showed.
    instance_server.set_forwarded([&windows] { s_input_focus(windows.main()); });
    windows.s_start(install_dir);
    windows.main().show();
    if (shown) QTimer::singleShot(0, &windows.main(), [&shown, &windows] { shown(windows.main()); });
    // The browser engine starts once the window is up and taking input, not before it shows.
    QTimer::singleShot(0, &windows.main(), [&windows] { s_page_views_warm_up(windows.main()); });
    // Then the fonts, which the first lookup's lists, rows and tabs would otherwise match.
    QTimer::singleShot(0, &windows.main(), [&windows] { platform::s_fonts_warm_up(&windows.main()); });
    QApplication::exec();
  } catch (const std::exception& e) {
    dialogs.message(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    dialogs.message(QString());
  }
  platform::set_clipboard(nullptr);
  platform::set_dialogs(nullptr);
  return 0;
}

namespace {

using Outcome = platform::InstanceAnswer::Outcome;
using State = platform::InstanceLock::State;

// One call of the copy that holds `lock`; another user's copy is told by the holder's user as the
// system tells it, and not asked: it could not show its window on this user's screen. A holder
// that cannot be told is asked only as a process of this user, by the folder's name; where none
// answers there, it is told as a process that cannot be named.
platform::InstanceAnswer f_holder_call(const platform::InstanceLock& lock, const QDeadlineTimer& deadline) {
  const qint64 holder = lock.holder();
  const qint64 holder_uid = lock.state() == State::Busy ? lock.holder_user() : -1;
  if (holder_uid >= 0 && holder_uid != static_cast<qint64>(::geteuid()))
    return {Outcome::OtherUser, holder, holder_uid};
  platform::InstanceAnswer answer = platform::f_instance_call_once(lock.call_name(), holder, deadline);
  if (lock.state() == State::Busy && holder == 0 && holder_uid < 0 && answer.outcome == Outcome::Unreachable)
    answer.outcome = Outcome::Unnamed;
  return answer;
}

// Tells on standard error what the call of the running copy came to; the exit status.
int f_answer_tell(const platform::InstanceAnswer& answer, const QString& folder) {
  const QByteArray where = QFile::encodeName(folder);
  switch (answer.outcome) {
    case Outcome::Answered:
      std::fprintf(stderr, "nelvo: already running on %s; its window comes to the front\n",
                   where.constData());
      return 0;
    case Outcome::Silent:
    case Outcome::HungUp:
      std::fprintf(stderr, "nelvo: already running on %s; the running copy did not answer\n",
                   where.constData());
      return 1;
    case Outcome::Unreachable:
      std::fprintf(stderr,
                   "nelvo: already running on %s, but it cannot be called; its window cannot be "
                   "brought forward\n",
                   where.constData());
      return 1;
    case Outcome::OtherUser:
      std::fprintf(stderr, "nelvo: already running on %s by another user, %s\n", where.constData(),
                   qPrintable(platform::f_user_name(answer.uid)));
      return 1;
    case Outcome::OtherProcess:
      // The system names a process that took no call only by its user.
      std::fprintf(stderr,
                   "nelvo: already running on %s, but the name it is called by is held by another "
                   "process (%s); its window cannot be brought forward\n",
                   where.constData(),
                   qPrintable((answer.pid != 0 ? QStringLiteral("%1 of user ").arg(answer.pid)
                                               : QStringLiteral("of user ")) +
                              platform::f_user_name(answer.uid)));
      return 1;
    case Outcome::Unnamed:
      std::fprintf(stderr,
                   "nelvo: the installation folder %s is in use: its lock is held by a process that "
                   "cannot be named\n",
                   where.constData());
      return 1;
  }
  return 1;
}

}  // namespace

FirstCopy f_first_copy(const QString& folder) {
  const QDeadlineTimer deadline(kAnswerWaitMs);
  // A call that reached no running copy, told only if the lock is still held once more.
  std::optional<platform::InstanceAnswer> unreached;
  for (bool last = false;; last = deadline.hasExpired()) {
    auto lock = std::make_unique<platform::InstanceLock>(folder);
    switch (lock->state()) {
      case State::None:
      case State::Held:
        return {std::move(lock), 0};
      case State::Failed:
        // A second copy could not be told from none; two copies damage the user files.
        std::fprintf(stderr, "nelvo: the installation folder %s cannot be locked: %s\n",
                     QFile::encodeName(folder).constData(), qPrintable(lock->error()));
        return {nullptr, 1};
      case State::Stray:
        std::fprintf(stderr, "nelvo: no copy runs on %s, but %s; %s\n", QFile::encodeName(folder).constData(),
                     qPrintable(lock->error()), qPrintable(lock->remedy()));
        return {nullptr, 1};
      case State::Busy:
      case State::PathBusy:
        break;
    }
    if (unreached) return {nullptr, f_answer_tell(*unreached, folder)};
    const platform::InstanceAnswer answer = f_holder_call(*lock, deadline);
    if (answer.outcome == Outcome::Answered || answer.outcome == Outcome::OtherUser)
      return {nullptr, f_answer_tell(answer, folder)};
    // A copy that ends, or is killed, during the call closes its names, then lets go of the
    // folder: its lock is tried again, until the wait is over, and once more after a call that
    // found another process on the name (the copy's number, once it has ended) or no one to name.
    if (last || answer.outcome == Outcome::OtherProcess || answer.outcome == Outcome::Unnamed)
      unreached = answer;
    lock.reset();
    if (!unreached && !deadline.hasExpired()) QThread::msleep(50);
  }
}
