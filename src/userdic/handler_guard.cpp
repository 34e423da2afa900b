/*
 * Shows the messages of the handler guards. Each message goes through s_tell, which catches a
 * further bad_alloc and writes a short line to standard error instead.
 */
#include "userdic/handler_guard.h"

#include <cstdio>

#include "data/lang_msg.h"

namespace {

// Telling may run out of memory too: then standard error, which needs none, says it.
template <class Tell>
void s_tell(Tell tell) {
  try {
    tell();
  } catch (const std::bad_alloc&) {
    // fputs to stderr needs no allocation, so the program can still say something when memory has
    // run out.
    std::fputs("nelvo: memory ran out; the operation could not be completed\n", stderr);
  }
}

}  // namespace

void s_handler_memory_tell(TfMain& f, long long kept, long long told) {
  // Told only while the failure count still equals its value when the handler began: if an
  // operation has told its own failure since, the count has moved on and nothing is told again.
  if (f_memory_failures_told() == told) s_tell([&] { s_memory_out_tell(f, kept); });
}

void s_list_handler_memory_tell(TfMain& f) {
  s_tell([&] {
    data::f_lang_msg(f.st, 0,
                     QStringLiteral("Memory ran out: the operation could not be completed. Each file is saved "
                                    "whole or left as it was."),
                     QString(),
                     QStringLiteral("メモリが不足したため、操作を完了できませんでした。各ファイルは全体が保存"
                                    "されたか、元のままです。"),
                     QString());
  });
}
