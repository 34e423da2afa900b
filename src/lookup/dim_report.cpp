/*
 * Keeps, while an active DimRecorder lives, the highest count noted for each work list, and
 * formats those counts as report lines. A file-scope pointer names the innermost active recorder,
 * and s_dim_note forwards to it. The constructor also hooks the range watch, so range-search
 * counts arrive as kRange notes. The destructor puts back the outer recorder and watch, so
 * recorders must end in the reverse order of their creation.
 */
#include "lookup/dim_report.h"

#include <QPlainTextEdit>
#include <algorithm>
#include <limits>

#include "lookup/dim_report_table.h"
#include "mainwin/tf_main.h"

namespace {

// Null while no recorder is active, which makes s_dim_note do nothing.
DimRecorder* active_recorder = nullptr;

void s_range_noted(int count) { s_dim_note(DimList::kRange, static_cast<std::size_t>(count)); }

}  // namespace

void s_dim_note(DimList list, std::size_t count) {
  if (active_recorder != nullptr) active_recorder->s_note(list, count);
}

DimRecorder::DimRecorder(bool active) : active_(active) {
  if (!active_) return;
  outer_ = active_recorder;
  active_recorder = this;
  outer_watch_ = data::s_range_watch_set(&s_range_noted);
}

DimRecorder::~DimRecorder() {
  if (!active_) return;
  active_recorder = outer_;
  data::s_range_watch_set(outer_watch_);
}

void DimRecorder::s_note(DimList list, std::size_t count) {
  int& imax = imax_[static_cast<std::size_t>(list)];
  // Counts above the int maximum are clamped, so the cast cannot wrap.
  const std::size_t bounded = std::min<std::size_t>(count, std::numeric_limits<int>::max());
  imax = std::max(imax, static_cast<int>(bounded));
}

QString f_dim_report(const DimRecorder& dims) {
  QString report;
  // Several arrays can share one list and then show the same count.
  for (const DimArray& a : kDimArrays) {
    report += QStringLiteral("\r\n ") + QLatin1String(a.name) + QStringLiteral("_imax=") +
              QString::number(dims.f_imax(a.list)) + u'(' + QString::number(a.capacity) + u')';
  }
  return report;
}

void s_dim_report(TfMain& f, const DimRecorder& dims) {
  f.Memo2->moveCursor(QTextCursor::End);
  f.Memo2->insertPlainText(f_dim_report(dims));
}
