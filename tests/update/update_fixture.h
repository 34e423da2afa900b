// Helpers of the updater tests: an installation folder in a temporary place, the installation
// values in the settings file, the window's messages, and running code in a child process under
// a file-size limit or killed at a link or rename.
#pragma once

#include <sys/resource.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "common/qt_print.h"
#include "file_step_hook.h"
#include "tform1.h"

namespace update_test {

inline const QString c_copying = "更新ファイルをコピーしています。";
inline const QString c_not_installed = "BRENVIKがインストールされていません。";
inline const QString c_not_needed = "更新は必要ありません。";
inline const QString c_not_run = "更新プログラムは実行されませんでした。";
inline const QString c_other_folder = "更新プログラムはBRENVIKと同じフォルダにインストールしてください。";
inline const QString c_copy_failed = "更新ファイルのコピーに失敗しました。";
inline const QString c_complete = "BRENVIKのアップデートが完了しました。";

inline const QString c_module = "libnelvo_pageview.so";
// An installed page module, which a release of the program alone leaves as it is.
inline const QByteArray c_kept_module = "the installed release's page module";
inline const QString c_new_module = "libnelvo_pageview.so.new";

// A window whose error reports are collected instead of shown.
struct RunWindow {
  TForm1 form;
  QStringList errors;
  RunWindow() {
    form.report_error = [this](const QString& message) { errors << message; };
  }
};

// Sets the updater's file step hook for the life of the object.
class StepHook {
 public:
  explicit StepHook(std::function<int(TFileStep, const QByteArray&)> hook) {
    g_file_step_hook = std::move(hook);
  }
  ~StepHook() { g_file_step_hook = nullptr; }
  StepHook(const StepHook&) = delete;
  StepHook& operator=(const StepHook&) = delete;
};

// Sets the updater's look hook for the life of the object.
class LookHook {
 public:
  explicit LookHook(std::function<int(const QByteArray&)> hook) { g_file_look_hook = std::move(hook); }
  ~LookHook() { g_file_look_hook = nullptr; }
  LookHook(const LookHook&) = delete;
  LookHook& operator=(const LookHook&) = delete;
};

// `size` bytes of a pattern that differs from position to position, seeded by `seed`.
QByteArray f_bytes(qsizetype size, char seed);

// A temporary folder that also holds the settings file while it lives: each one has its own,
// so no test sees what QSettings remembers of another test's file.
class TempFolder {
 public:
  // The base temporary folder; the installation folder is its "Brenvik" folder.
  QString base() const { return dir_.path(); }
  QString folder() const { return dir_.path() + "/Brenvik"; }
  QByteArray path(const QString& name) const;

  TempFolder();
  // A negative mode leaves the file's mode as the file system gives it.
  void s_file_write(const QString& name, const QByteArray& bytes, int mode = 0644) const;
  QByteArray f_file_read(const QString& name) const;
  int f_file_mode(const QString& name) const;
  // The names in the installation folder, sorted, hidden ones included.
  QStringList f_entries() const;
  // The names in the folder of the settings file, sorted, hidden ones included.
  QStringList f_settings_entries() const;

 private:
  QTemporaryDir dir_;
};

// Writes a new settings file holding only the given values (absent ones are left out), in the
// settings folder of the last TempFolder made.
void s_settings_write(const std::optional<QString>& install_dir, const std::optional<QString>& update_dir,
                      const std::optional<QString>& version);
// VERSION as stored on disk, or nothing when absent (or no settings file).
std::optional<QString> f_settings_version();

// Runs `body` in a forked child whose files may not grow past `limit` bytes (the signal for
// that ignored, so writes fail instead); its return value is the child's exit code. Returns the
// exit code, or -1 when the child did not exit normally, one still running after `time_limit`
// seconds included.
int f_run_limited(rlim_t limit, const std::function<int()>& body, unsigned time_limit = 120);

// Runs the update in a forked child, after `prepare` (which may make the child another user; the
// run fails when it returns false), within `time_limit` seconds. The window's line, or why there
// is none.
QString f_child_run_told(const std::function<bool()>& prepare, unsigned time_limit = 120);

// Runs `body` in a forked child that is killed with SIGKILL just before its `step`th link or
// rename (counted from 1), as a user or a crash could end the program. Hard links fail with
// `link_error` in the child unless it is 0. Returns the step the child was killed at, "link" or
// "rename " and the name of the file it replaces; nothing when the child ran through with fewer
// steps. Throws when the child ended otherwise, a child still running after `time_limit`
// seconds included.
std::optional<QString> f_run_killed_at(int step, int link_error, const std::function<void()>& body,
                                       unsigned time_limit = 120);

// As f_run_killed_at, killed just before the first step for which `kill_here` is true. Returns
// whether the child was killed there (false: it ran through).
bool f_run_killed_when(const std::function<bool(TFileStep, const QByteArray&)>& kill_here, int link_error,
                       const std::function<void()>& body);

// Runs `body` in a forked child that stops just before the first step for which `pause_here` is
// true, runs `meanwhile` in this process while the child waits there, and then lets the child go
// on. Returns the child's exit code (`body`'s return value), or -1 when it did not exit normally or
// never reached that step.
int f_run_paused_when(const std::function<bool(TFileStep, const QByteArray&)>& pause_here,
                      const std::function<int()>& body, const std::function<void()>& meanwhile);

// Puts `observer` in place of fsync(2) under the placing for the life of the object. It gets the
// descriptor and the path that descriptor names, and returns what fsync would (setting errno).
class SyncObserver {
 public:
  explicit SyncObserver(std::function<int(int fd, const QString& path)> observer);
  ~SyncObserver();
  SyncObserver(const SyncObserver&) = delete;
  SyncObserver& operator=(const SyncObserver&) = delete;
};

// The path with every link resolved, as the kernel names an open descriptor.
QString f_real_path(const QString& path);

}  // namespace update_test
