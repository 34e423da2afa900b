// A release in a folder shared by a group, with real users of the test's own, and what those
// users do to its files as the window tells them.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <functional>

#include "common/test_users.h"
#include "u_update.h"
#include "update/release_fixture.h"

namespace update_test {

inline void s_chown(const QString& path, uid_t uid, gid_t gid) {
  ASSERT_EQ(lchown(QFile::encodeName(path).constData(), uid, gid), 0) << path.toStdString();
}

// The release in a folder of mode `folder_mode` (3775: sticky) of `owner`'s shared with the group
// `group`, the installed program and module `member`'s, the update folder's files `owner`'s; the
// settings file open to everyone.
inline void s_shared_release_write(const TempFolder& dir, uid_t owner, uid_t member, gid_t group,
                                   mode_t folder_mode = 03775) {
  s_release_write(dir, 0775, 0664, 0664);
  ASSERT_EQ(chmod(QFile::encodeName(dir.base()).constData(), 0755), 0);
  for (const QString& name : dir.f_entries()) s_chown(dir.folder() + "/" + name, owner, group);
  s_chown(dir.folder() + "/nelvo", member, group);
  s_chown(dir.folder() + "/" + c_module, member, group);
  s_chown(dir.folder(), owner, group);
  ASSERT_EQ(chmod(QFile::encodeName(dir.folder()).constData(), folder_mode), 0);
  for (const QString& folder : {dir.base() + "/config", dir.base() + "/config/Orvandelle"})
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0777), 0);
  ASSERT_EQ(chmod(QFile::encodeName(dir.base() + "/config/Orvandelle/Brenvik.ini").constData(), 0666), 0);
}

// Whether `act` succeeds in a child that has become `user`.
inline bool f_done_by(const testing_support::TestUser& user, const std::function<bool()>& act) {
  return f_run_limited(RLIM_INFINITY, [&] {
           if (!user.f_become()()) return 2;
           return act() ? 0 : 1;
         }) == 0;
}

inline bool f_removed(const QString& path) { return unlink(QFile::encodeName(path).constData()) == 0; }

inline bool f_folder_removed(const QString& path) { return rmdir(QFile::encodeName(path).constData()) == 0; }

inline bool f_moved(const QString& from, const QString& to) {
  return rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// `path` replaced by a readable file of `bytes`, written beside it and renamed over it, as
// install(1) does; nothing stays of a replacement the folder refuses.
inline bool f_replaced(const QString& path, const QByteArray& bytes) {
  const QString staged = path + ".staged";
  QFile file(staged);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) return false;
  file.close();
  if (chmod(QFile::encodeName(staged).constData(), 0644) == 0 && f_moved(staged, path)) return true;
  QFile::remove(staged);
  return false;
}

// A member's run killed just before the module's rename: the pair left mixed, the new program beside
// the old module, the record and the lock the member's.
inline void s_mixed_by_member(const testing_support::TestUser& member) {
  ASSERT_EQ(f_run_killed_at(c_module_rename_step, 0,
                            [&] {
                              if (!member.f_become()()) _exit(2);
                              RunWindow w;
                              u_update(w.form);
                            }),
            "rename " + c_module);
}

// Copies of a mixed pair in the update folder, the new program and the old module, of `owner`'s with
// mode `mode`: no release of it.
inline void s_mixed_copies_write(const TempFolder& dir, uid_t owner, gid_t group, int mode) {
  for (const auto& [name, bytes] : {std::pair{QString("nelvo.new"), c_new}, {c_new_module, c_old_module}}) {
    dir.s_file_write(name, bytes, mode);
    s_chown(dir.folder() + "/" + name, owner, group);
  }
}

// The four ends of the texts: to one who may act, and to one told who may.
inline QString f_remove_told(const QString& who) {
  return who.isEmpty() ? "このファイルを削除して、更新プログラムをもう一度実行してください。"
                       : who + "にこのファイルを削除してもらい、\n更新プログラムをもう一度実行してください。";
}

inline QString f_move_told(const QString& who) {
  return who.isEmpty()
             ? "これを別の場所に移すか削除してから、更新プログラムをもう一度実行してください。"
             : who + "にこれを別の場所に移すか削除してもらい、\n更新プログラムをもう一度実行してください。";
}

inline QString f_replace_told(const QString& who, const QString& name) {
  return (who.isEmpty() ? "更新フォルダに読み込める" + name + "を置いて、\n"
                        : who + "に読み込める" + name + "を置いてもらい、\n") +
         "更新プログラムをもう一度実行すると更新が完了します。";
}

}  // namespace update_test
