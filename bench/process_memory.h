// Memory of a process tree and the one-line reports a benchmark's child process sends its parent.
#pragma once

#include <QByteArray>

struct Memory {
  long rss_kb = 0;
  long pss_kb = 0;
  int processes = 0;
};

// Resident and proportional set sizes in kB of this process and all its descendants (the
// browser engine's helpers), and how many processes that is.
Memory f_memory();

// One line on standard output, flushed at once: the parent reads it as it comes.
void s_report(const QByteArray& line);

// The "memory RSS PSS PROCESSES FAILED" report line.
QByteArray f_memory_line(const Memory& m, int failed);
