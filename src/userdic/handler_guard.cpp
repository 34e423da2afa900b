#include "userdic/handler_guard.h"

#include <cstdio>
#include <new>

#include "data/lang_msg.h"
#include "userdic/user_operation.h"

namespace {

// Telling may run out of memory too: then standard error, which needs none, says it.
template <class Tell>
void s_tell(Tell tell) {
  try {
    tell();
  } catch (const std::bad_alloc&) {
    std::fputs("nelvo: memory ran out; the operation could not be completed\n", stderr);
  }
}

}  // namespace

bool f_handler_guarded(TfMain& f, const std::function<void()>& handler) {
  const long long kept = f_operations_kept();
  const long long told = f_memory_failures_told();
  try {
    handler();
    return true;
  } catch (const std::bad_alloc&) {
    if (f_memory_failures_told() == told) s_tell([&] { s_memory_out_tell(f, kept); });
    return false;
  }
}

bool f_list_handler_guarded(TfMain& f, const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::bad_alloc&) {
    s_tell([&] {
      data::f_lang_msg(f.st, 0,
                       QStringLiteral("Memory ran out: the operation could not be completed. Each file "
                                      "is saved whole or left as it was."),
                       QString(),
                       QStringLiteral("メモリが不足したため、操作を完了できませんでした。各ファイルは全体が"
                                      "保存されたか、元のままです。"),
                       QString());
    });
    return false;
  }
}
