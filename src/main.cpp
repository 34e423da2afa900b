// Program entry: checks the arguments, makes sure this is the installation's only running copy,
// prepares Qt, creates the nine windows, runs their start-up handlers and the event loop until
// the main window closes.
#include <QApplication>
#include <cstdio>

#include "mainwin/program_options.h"
#include "mainwin/program_run.h"
#include "mainwin/settings_store.h"
#include "platform/core/locked_folder.h"
#include "platform/core/registry.h"
#include "platform/instance_lock.h"
#include "platform/start/display_check.h"

int main(int argc, char** argv) {
  // Before the toolkit, which cannot start without a display.
  const ProgramOptions options = f_program_options(f_program_arguments(argc, argv));
  if (!options.error.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(options.error));
    return 2;
  }
  if (options.help) {
    std::fputs(qPrintable(f_program_usage()), stdout);
    return 0;
  }
  // Read once: start-up works on the folder locked here, whatever the setting or a link in its
  // path says by then.
  const QString spelling = f_install_dir(platform::Registry());
  // Held from before start-up reads or puts back any file of the installation until the end.
  const FirstCopy first = f_first_copy(spelling);
  if (!first.lock) return first.status;
  platform::InstanceLock& lock = *first.lock;
  // Each later change of the installation's files first checks that its path still leads here,
  // and that its lock file is still the one held.
  if (lock.state() == platform::InstanceLock::State::Held)
    platform::s_locked_folder_set(lock.folder(), lock.identity(), [&lock] { return lock.f_file_kept(); });
  if (!lock.warning().isEmpty())
    std::fprintf(stderr, "nelvo: a later start cannot reach this one: %s\n", qPrintable(lock.warning()));
  // Only now: a later start hands over to the running copy without a display of its own.
  platform::DisplayCheck display = platform::f_display_check(argc, argv);
  if (!display.line.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(display.line));
    return 1;
  }
  s_program_prepare();
  ProgramApplication app(argc, argv);
  // The toolkit has its own connection now.
  display.connection.reset();
  return s_program_run(options.maintenance ? s_maintenance_open : std::function<void(TfMain&)>(),
                       lock.folder(), lock.listeners());
}
