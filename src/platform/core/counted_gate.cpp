/*
 * Routes a placing's Write, Flush and Rename steps through the fault hooks, giving kInjectedFault
 * when a hook fails the step; every other step returns 0.
 */
#include "platform/core/counted_gate.h"

#include "platform/core/file_hooks.h"

namespace platform {

int f_counted_step(PlaceStep step, const QByteArray&) {
  switch (step) {
    case PlaceStep::Write:
      return f_fault_step(FileStep::Write) ? kInjectedFault : 0;
    case PlaceStep::Flush:
      return f_fault_step(FileStep::Flush) ? kInjectedFault : 0;
    case PlaceStep::Rename:
      return f_fault_step(FileStep::Rename) ? kInjectedFault : 0;
    default:
      return 0;
  }
}

}  // namespace platform
