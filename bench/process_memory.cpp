/*
 * Sums the memory of this process and every process below it, read from /proc, and formats it as a
 * report line. f_memory first reads each /proc/<pid>/stat to map parents to children, then walks
 * that tree from getpid(), adding each visited process's VmRSS and Pss. An unreadable file or a
 * missing field adds 0.
 */
#include "process_memory.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// Takes the first number after `field` on its line, e.g. "VmRSS:   1234 kB" gives 1234; 0 when the
// file cannot be opened or no line starts with `field`.
long f_status_kb(const QString& file, const QByteArray& field) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(field.size()).trimmed().split(' ').value(0).toLong();
  return 0;
}

}  // namespace

Memory f_memory() {
  std::multimap<long, long> children;
  for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
    bool number = false;
    const long pid = entry.toLong(&number);
    if (!number) continue;
    QFile stat("/proc/" + entry + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray text = stat.readAll();
    // The command name may hold blanks; the parent is the second field after its closing ")".
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // After ") ", fields[0] is the state and fields[1] the parent's pid, so the multimap is keyed
    // by parent.
    if (fields.size() > 1) children.emplace(fields[1].toLong(), pid);
  }
  Memory m;
  std::vector<long> todo = {static_cast<long>(getpid())};
  while (!todo.empty()) {
    const long pid = todo.back();
    todo.pop_back();
    const QString dir = "/proc/" + QString::number(pid);
    m.rss_kb += f_status_kb(dir + "/status", "VmRSS:");
    m.pss_kb += f_status_kb(dir + "/smaps_rollup", "Pss:");
    ++m.processes;
    // Pushes every child of `pid`, so the walk reaches all descendants, depth first.
    for (auto [it, last] = children.equal_range(pid); it != last; ++it) todo.push_back(it->second);
  }
  return m;
}

void s_report(const QByteArray& line) {
  std::fputs((line + '\n').constData(), stdout);
  std::fflush(stdout);
}

QByteArray f_memory_line(const Memory& m, int failed) {
  return "memory " + QByteArray::number(m.rss_kb) + ' ' + QByteArray::number(m.pss_kb) + ' ' +
         QByteArray::number(m.processes) + ' ' + QByteArray::number(failed);
}
