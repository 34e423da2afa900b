// Whole-file replacement through a temporary file, so that a reader sees either the old file or
// the whole new one, never a part.
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <cstdio>
#include <functional>

// Creates a new temporary file beside `target`, lets `fill` write it, flushes it to disk, gives
// it `mode` and renames it over `target`. Returns false, with the temporary file removed and
// `target` untouched, when `fill` returns false or any step fails.
bool s_file_replace(const QByteArray& target, mode_t mode, const std::function<bool(std::FILE*)>& fill);
