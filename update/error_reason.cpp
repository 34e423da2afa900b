/*
 * Wraps the C library's text for an errno value in full-width parentheses.
 */
#include "error_reason.h"

#include <cstring>

QString f_reason(int error) { return "（" + QString::fromLocal8Bit(std::strerror(error)) + "）"; }
