#include "file_step_hook.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

std::function<int(TFileStep step, const QByteArray& path)> g_file_step_hook;

namespace {

// False, with errno set, when the hook fails the step.
bool f_step_allowed(TFileStep step, const QByteArray& path) {
  const int error = g_file_step_hook ? g_file_step_hook(step, path) : 0;
  if (error != 0) errno = error;
  return error == 0;
}

}  // namespace

bool s_hard_link(const QByteArray& from, const QByteArray& to) {
  return f_step_allowed(TFileStep::link, to) &&
         linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), 0) == 0;
}

bool s_file_rename(const QByteArray& from, const QByteArray& to) {
  return f_step_allowed(TFileStep::rename, to) && std::rename(from.constData(), to.constData()) == 0;
}
