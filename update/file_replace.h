// Whole-file replacement through a temporary file, so that a reader sees either the old file or
// the whole new one, never a part; and of several files together, all or none.
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

// Creates a new temporary file beside `target` under a name of the updater's own (own_files.h),
// lets `fill` write it, flushes it to disk and gives it `mode`. Returns its path, or nothing, with the
// temporary file removed, when `fill` returns false or any step fails. `target` is not touched.
std::optional<QByteArray> f_file_stage(const QByteArray& target, mode_t mode,
                                       const std::function<bool(std::FILE*)>& fill);

// As f_file_stage, filled with the rest of `source`, which is closed either way.
std::optional<QByteArray> f_file_stage_copy(std::FILE* source, const QByteArray& target, mode_t mode);

// As f_file_stage, then renames the temporary file over `target`. Returns false, with the
// temporary file removed and `target` untouched, when any step fails.
bool s_file_replace(const QByteArray& target, mode_t mode, const std::function<bool(std::FILE*)>& fill);

// A file made by f_file_stage and the file it is to replace.
struct TStagedFile {
  QByteArray temp;
  QByteArray target;
};

// The outcome of placing files together.
struct TPlaceOutcome {
  bool placed = false;               // every file is in place
  std::vector<QByteArray> left_new;  // after a failure, the targets whose old file could not be put back
};

// Renames every staged file over its target, in order, all or none: when a rename fails, the
// targets already replaced get their old files back (or are removed again where there was none).
// Each old file but the last is kept under another name first, by a second link or, where the
// file system refuses one, by a copy. No temporary file is left behind either way, nor a backup
// unless putting it back failed.
TPlaceOutcome s_files_place(const std::vector<TStagedFile>& staged);
