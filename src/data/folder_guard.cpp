/*
 * Decides whether the installation folder may still be written by checking first that its path
 * leads to the locked folder, then that the lock is still held. The first failure sets
 * m.folder_replaced and shows one message in English or Japanese. Every later call returns false
 * without a message.
 */
#include "data/folder_guard.h"

#include "data/lang_msg.h"
#include "platform/core/locked_folder.h"

namespace data {

namespace {

// Once found replaced, never again: a folder that comes back later may have been written by
// another copy meanwhile, and the user was told that nothing more is saved.
bool f_refused(MainState& m, const QString& en_why, const QString& ja_why) {
  // Set before the message, so any call made after it refuses at once.
  m.folder_replaced = true;
  f_lang_msg(m, 0,
             en_why +
                 " From now on nelvo writes nothing into it: no change of the user dictionaries, word lists, "
                 "basic word lists or phrasebook is saved, nor are the search histories when nelvo quits, "
                 "and no new search result can be shown. Quit nelvo and start it again.",
             QString(),
             ja_why +
                 "これ以降、nelvoはこのフォルダに何も書き込みません。"
                 "ユーザ辞書、単語リスト、基本単語リスト、会話帳の変更も、終了時の検索履歴も保存されず、"
                 "新しい検索結果も表示できません。nelvoを終了して、もう一度起動してください。",
             QString());
  // Returning false lets each check's caller pass on this result directly.
  return false;
}

}  // namespace

bool f_install_kept(MainState& m) {
  // A refusal is final for the run, and later calls stay silent.
  if (m.folder_replaced) return false;
  const QString& folder = m.install_folder;
  if (!platform::f_locked_folder_at(folder))
    return f_refused(m,
                     "The installation folder " + folder + " was moved or replaced while nelvo was running.",
                     "nelvoの実行中にインストールフォルダ" + folder + "が移動または置き換えられました。");
  // The lock is checked only after the path has been confirmed to lead to the locked folder.
  if (!platform::f_folder_lock_kept())
    return f_refused(m,
                     "The lock file nelvo.lock of the installation folder " + folder +
                         " was removed or replaced while nelvo was running, and nelvo could not lock it "
                         "again: another start may be running on the folder.",
                     "nelvoの実行中にインストールフォルダ" + folder +
                         "のロックファイルnelvo.lockが削除または置き換えられ、もう一度ロックできませんでした。"
                         "別に起動されたnelvoがこのフォルダで実行中の可能性があります。");
  return true;
}

}  // namespace data
