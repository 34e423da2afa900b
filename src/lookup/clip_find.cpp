#include "lookup/clip_find.h"

#include "lookup/input_check.h"
#include "lookup/search_dispatcher.h"
#include "mainwin/tf_main.h"
#include "platform/clipboard.h"
#include "platform/widgets.h"

namespace {

constexpr int kMaxJoins = 100;
const QString kLineBreak = QStringLiteral("\r\n");
const QString kSeparator = QStringLiteral(" | ");

}  // namespace

QString f_clip_join(const QString& text) {
  QString joined = text;
  for (int i = 0; i < kMaxJoins; ++i) {
    const qsizetype at = joined.indexOf(kLineBreak);
    if (at < 0) break;
    joined.replace(at, kLineBreak.size(), kSeparator);
  }
  return joined;
}

void s_clip_find(TfMain& f) {
  // The clipboard layer gives every line end as CR LF, so text copied from any program joins.
  f.eInput->setText(f_clip_join(platform::clipboard().text()));
  s_input_check(f, f.eInput->text());
  s_find(f);
}
