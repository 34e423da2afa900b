// An installed release of nelvo and its page module, the next release beside them in the update
// folder, and the settings naming that folder: what an update of both files starts from.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>

#include "u_update.h"
#include "update/update_fixture.h"

namespace update_test {

// What a whole run says in its window, no box shown besides.
inline QString f_run() {
  RunWindow w;
  u_update(w.form);
  EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join("\n").toStdString();
  return w.form.Label1->text();
}

inline const QByteArray c_old = f_bytes(2000, 'o');
inline const QByteArray c_new = f_bytes(70000, 'n');
inline const QByteArray c_old_module = f_bytes(3000, 'm');
inline const QByteArray c_new_module_bytes = f_bytes(9000, 'M');

// What the installation folder holds before and after an update of the program and its module.
inline const QStringList c_release_entries = {c_module, c_new_module, "nelvo", "nelvo.new"};

// What a run says that could not place a pair left mixed: the new program beside the old module.
inline const QString c_mixed_told =
    "更新ファイルのコピーに失敗しました。\n"
    "nelvoは新しいファイル、libnelvo_pageview.soは古いファイルのままです。\n"
    "更新プログラムをもう一度実行すると更新が完了します。";

// The same, where the update folder no longer holds the release: it must be put back first.
inline const QString c_mixed_release_gone_told =
    "更新ファイルのコピーに失敗しました。\n"
    "nelvoは新しいファイル、libnelvo_pageview.soは古いファイルのままです。\n"
    "更新フォルダにnelvo.newとlibnelvo_pageview.so.newを置いて、\n"
    "更新プログラムをもう一度実行すると更新が完了します。";

// The links and renames of an update of the pair, counted from 1: the run lock's name, the record
// of the placing, the old program's second name, the program, the module.
constexpr int c_module_rename_step = 5;

// A mode < 0 leaves the file's mode as the file system gives it. `folder_end` is put after the
// folder in INSTALLDIR and UPDATEDIR (a closing "/", as a user may spell it).
inline void s_release_write(const TempFolder& dir, int program_mode, int module_mode, int new_mode,
                            const QString& folder_end = QString()) {
  dir.s_file_write("nelvo", c_old, program_mode);
  dir.s_file_write(c_module, c_old_module, module_mode);
  dir.s_file_write("nelvo.new", c_new, new_mode);
  dir.s_file_write(c_new_module, c_new_module_bytes, new_mode);
  s_settings_write(dir.folder() + folder_end, dir.folder() + folder_end, "2.08.999");
}

// A pair left mixed as it should be: the new program, the old module, the old version recorded,
// and one copy of the old program kept to go back to.
inline void s_mixed_pair_expect(const TempFolder& dir) {
  EXPECT_EQ(dir.f_file_read("nelvo"), c_new);
  EXPECT_EQ(dir.f_file_read(c_module), c_old_module);
  EXPECT_EQ(f_settings_version(), "2.08.999");
  QStringList old_copies;
  for (const QString& name : dir.f_entries())
    if (dir.f_file_read(name) == c_old) old_copies << name;
  EXPECT_EQ(old_copies.size(), 1) << "the old program's last copy stays";
}

// The record of a placing, as a run writes it beside the installed files.
inline const QString c_record = "nelvo.update-placing";

// What a run says that will not place a program alone beside a pair left mixed.
inline const QString c_module_missing_mixed =
    "libnelvo_pageview.so.newがないため、更新を中止しました。\n"
    "nelvoは新しいファイル、libnelvo_pageview.soは古いファイルのままです。\n"
    "更新フォルダにlibnelvo_pageview.so.newを置いて、更新プログラムをもう一度実行すると更新が完了します。";

// The line of a pair left mixed where no digest shows which release either file is of.
inline const QString c_unshown_line =
    "nelvoとlibnelvo_pageview.soが同じリリースのものかどうかを確かめられません。\n";

// What a run says that could not place such a pair, the update folder emptied.
inline const QString c_unshown_release_gone_told =
    "更新ファイルのコピーに失敗しました。\n" + c_unshown_line +
    "更新フォルダにnelvo.newとlibnelvo_pageview.so.newを置いて、\n"
    "更新プログラムをもう一度実行すると更新が完了します。";

// The same, the update folder holding a program alone.
inline const QString c_unshown_module_missing_told =
    "libnelvo_pageview.so.newがないため、更新を中止しました。\n" + c_unshown_line +
    "更新フォルダにlibnelvo_pageview.so.newを置いて、更新プログラムをもう一度実行すると更新が完了します。";

inline QByteArray f_digest(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The record a run over another installation writes: of other releases, its lines well formed.
inline QByteArray f_other_record() {
  return "nelvo-update-placing 1\nnelvo " + f_digest("other old") + " " + f_digest("other new") +
         "\nlibnelvo_pageview.so " + f_digest("other old module") + " " + f_digest("other new module") + "\n";
}

// One hexadecimal digit of the record's `line` (1: nelvo, 2: the module), `field` (1: old, 2: new)
// changed: the record still reads as one.
inline void s_record_digit_change(const TempFolder& dir, int line, int field) {
  QList<QByteArray> lines = dir.f_file_read(c_record).split('\n');
  QList<QByteArray> fields = lines[line].split(' ');
  QByteArray& digest = fields[field];
  digest[10] = digest[10] == '0' ? '1' : '0';
  lines[line] = fields.join(' ');
  dir.s_file_write(c_record, lines.join('\n'), 0644);
}

inline bool f_newer(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
}

// Waits until a file changed now is newer than every file in the folder, as one changed by hand
// later is: the file system's clock moves in steps of a tick.
inline void s_clock_past_folder(const TempFolder& dir) {
  struct timespec newest {};
  for (const QString& name : dir.f_entries()) {
    struct stat st {};
    if (lstat(dir.path(name).constData(), &st) != 0) continue;
    if (f_newer(st.st_mtim, newest)) newest = st.st_mtim;
    if (f_newer(st.st_ctim, newest)) newest = st.st_ctim;
  }
  for (int i = 0; i < 400; ++i) {
    dir.s_file_write("probe", "", 0644);
    struct stat probe {};
    const bool past = lstat(dir.path("probe").constData(), &probe) == 0 && f_newer(probe.st_ctim, newest);
    QFile::remove(dir.folder() + "/probe");
    if (past) return;
    usleep(5000);
  }
}

}  // namespace update_test
