/*
 * Keeps the file layer's hook state in plain globals, with no lock or atomic: a step count with an
 * armed fault index, one read-fault path, a memory-growth count with its own index, a step watcher
 * and the change observer. A refused announcement or a reported failure sets `stopped`, so that
 * every later step and announcement fails until s_set_change_observer is called again.
 */
#include "platform/core/file_hooks.h"

#include <new>

namespace platform {

namespace {

int fault_at = 0;  // 0: none armed
// Counts every step, armed or not; only s_fault_arm resets it.
int fault_steps = 0;
bool counting = false;  // armed, with or without a fault: the steps are noted
QString preparing;      // the file whose announced change the observer is preparing
QStringList steps_preparing;
long long step_total = 0;
ChangeObserver* observer = nullptr;
bool stopped = false;  // a change failed while this observer was installed
StepWatcher watcher = nullptr;
int memory_fault_at = -1;  // -1: not armed
int memory_growths = 0;
QString read_fault_path;
int read_fault_error = 0;

}  // namespace

void s_fault_arm(int n) {
  fault_at = n;
  fault_steps = 0;
  counting = true;
  steps_preparing.clear();
}

void s_fault_disarm() {
  fault_at = 0;
  counting = false;
}

int f_fault_steps() { return fault_steps; }

QStringList f_fault_steps_preparing() { return steps_preparing; }

long long f_step_total() { return step_total; }

// The watcher sees each step before it is counted. With fault_at = 3, the third call after arming
// returns true and later ones return false again, unless `stopped` is set.
bool f_fault_step(FileStep step) {
  if (watcher != nullptr) watcher(step);
  ++step_total;
  ++fault_steps;
  if (counting) steps_preparing.append(preparing);
  return stopped || (fault_at > 0 && fault_steps == fault_at);
}

void s_read_fault_set(const QString& path, int error) {
  read_fault_path = path;
  // An empty path stores error 0, so no path matches.
  read_fault_error = path.isEmpty() ? 0 : error;
}

int f_read_fault(const QString& path) {
  return read_fault_error != 0 && path == read_fault_path ? read_fault_error : 0;
}

void s_memory_fault_arm(int n) {
  memory_fault_at = n;
  memory_growths = 0;
}

void s_memory_fault_disarm() { memory_fault_at = -1; }

int f_memory_growths() { return memory_growths; }

void s_memory_growth() {
  if (memory_fault_at < 0) return;
  ++memory_growths;
  // The count comes first: with n = 2, the second growth throws and later ones do not.
  if (memory_growths == memory_fault_at) throw std::bad_alloc();
}

void s_set_step_watcher(StepWatcher w) { watcher = w; }

void s_set_change_observer(ChangeObserver* o) {
  observer = o;
  // Any new observer, even nullptr, starts a fresh group.
  stopped = false;
}

ChangeObserver* f_change_observer() { return observer; }

bool f_announce_change(const QString& path) { return f_announce_change_from(path, 0) >= 0; }

std::int64_t f_announce_change_from(const QString& path, std::int64_t from) {
  if (observer == nullptr) return 0;
  if (stopped) return -1;
  // Steps the observer takes from here are noted under this path.
  preparing = path;
  const std::int64_t below =
      from > 0 ? observer->f_before_change_from(path, from) : (observer->f_before_change(path) ? 0 : -1);
  stopped = below < 0;
  preparing.clear();
  return below;
}

void s_report_change_failed(const QString& path, int error) {
  if (observer == nullptr) return;
  stopped = true;
  observer->s_write_failed(path, error);
}

void s_report_read_failed(const QString& path, int error) {
  if (observer == nullptr) return;
  stopped = true;
  observer->s_read_failed(path, error);
}

// Only an observer that answers true stops the group.
void s_report_open_failed(const QString& path, int error) {
  if (observer != nullptr && observer->f_open_failed(path, error)) stopped = true;
}

}  // namespace platform
