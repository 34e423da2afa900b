// Program entry: checks the arguments, makes sure this is the installation's only running copy,
// prepares Qt, creates the nine windows, runs their start-up handlers and the event loop until
// the main window closes.
#include <QApplication>
#include <cstdio>

#include "mainwin/program_options.h"
#include "mainwin/program_run.h"
#include "mainwin/settings_store.h"
#include "platform/core/registry.h"
#include "platform/instance_lock.h"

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
  // Read once: start-up works on the folder locked here, whatever the setting says by then.
  const QString folder = f_install_dir(platform::Registry());
  // Held from before start-up reads or puts back any file of the installation until the end.
  const platform::InstanceLock lock(folder);
  switch (lock.state()) {
    case platform::InstanceLock::State::Busy:
    case platform::InstanceLock::State::PathBusy:
      return s_running_copy_call(lock, folder);
    case platform::InstanceLock::State::Failed:
      // A second copy could not be told from none; two copies damage the user files.
      std::fprintf(stderr, "nelvo: the installation folder %s cannot be locked: %s\n", qPrintable(folder),
                   qPrintable(lock.error()));
      return 1;
    case platform::InstanceLock::State::None:
    case platform::InstanceLock::State::Held:
      break;
  }
  if (!lock.warning().isEmpty())
    std::fprintf(stderr, "nelvo: a later start cannot reach this one: %s\n", qPrintable(lock.warning()));
  s_program_prepare();
  QApplication app(argc, argv);
  return s_program_run(options.maintenance ? s_maintenance_open : std::function<void(TfMain&)>(), folder,
                       lock.listeners());
}
