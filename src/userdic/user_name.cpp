/*
 * Ensures a user name is set, asking once through the two-language input box when it is empty, and
 * cuts a name longer than 99 characters down to its first 99.
 */
#include "userdic/user_name.h"

#include "data/lang_msg.h"
#include "mainwin/tf_main.h"

namespace {

constexpr int kMaxUserName = 99;

}  // namespace

bool s_user_name_chk(TfMain& f) {
  if (f.user_name.isEmpty()) {
    f.user_name = data::f_lang_input(f.st, f.user_name, QStringLiteral("User Dictionary Name"),
                                     QStringLiteral("Registrate User Name! (within 99 characters)"),
                                     QStringLiteral("ユーザ名"),
                                     QStringLiteral("ユーザ名を登録してください。(99文字以内)"))
                      .trimmed();
    // An answer that is empty after trimming leaves the name empty, so the next call asks again.
    if (f.user_name.isEmpty()) return false;
  }
  if (f.user_name.size() > kMaxUserName) f.user_name.truncate(kMaxUserName);
  return true;
}
