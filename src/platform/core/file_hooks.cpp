#include "platform/core/file_hooks.h"

namespace platform {

namespace {

int fault_at = 0;  // 0: none armed
int fault_steps = 0;
bool counting = false;  // armed, with or without a fault: the steps are noted
QString preparing;      // the file whose announced change the observer is preparing
QStringList steps_preparing;
long long step_total = 0;
ChangeObserver* observer = nullptr;
bool stopped = false;  // a change failed while this observer was installed
StepWatcher watcher = nullptr;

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

bool f_fault_step(FileStep step) {
  if (watcher != nullptr) watcher(step);
  ++step_total;
  ++fault_steps;
  if (counting) steps_preparing.append(preparing);
  return stopped || (fault_at > 0 && fault_steps == fault_at);
}

void s_set_step_watcher(StepWatcher w) { watcher = w; }

void s_set_change_observer(ChangeObserver* o) {
  observer = o;
  stopped = false;
}

ChangeObserver* f_change_observer() { return observer; }

bool f_announce_change(const QString& path) {
  if (observer == nullptr) return true;
  if (stopped) return false;
  preparing = path;
  stopped = !observer->f_before_change(path);
  preparing.clear();
  return !stopped;
}

void s_report_change_failed(const QString& path) {
  if (observer == nullptr) return;
  stopped = true;
  observer->s_change_failed(path);
}

}  // namespace platform
