// An installed release of nelvo and its page module, the next release beside them in the update
// folder, and the settings naming that folder: what an update of both files starts from.
#pragma once

#include "update/update_fixture.h"

namespace update_test {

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

}  // namespace update_test
