// The placing's gate (place/file_place.h) for the file layer's own whole-file writes: of a file's
// steps, only one write, one flush and one rename go through the fault hooks (file_hooks.h), as
// every whole-file rewrite counts them; the other steps run as they come.
#pragma once

#include <QByteArray>

#include "platform/place/file_place.h"

namespace platform {

// A fault the tests inject: no error of the system's, so none is told.
constexpr int kInjectedFault = -1;

// 0, or kInjectedFault when the hooks fail this step.
int f_counted_step(PlaceStep step, const QByteArray& path);

}  // namespace platform
