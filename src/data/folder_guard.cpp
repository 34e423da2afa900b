#include "data/folder_guard.h"

#include "data/lang_msg.h"
#include "platform/core/locked_folder.h"

namespace data {

bool f_install_kept(MainState& m) {
  // Once found replaced, never again: a folder that comes back later may have been written by
  // another copy meanwhile, and the user was told that nothing more is saved.
  if (m.folder_replaced) return false;
  if (platform::f_locked_folder_at(m.install_folder)) return true;
  m.folder_replaced = true;
  const QString& folder = m.install_folder;
  f_lang_msg(m, 0,
             "The installation folder " + folder +
                 " was moved or replaced while nelvo was running. From now on nelvo writes nothing into "
                 "it: no change of the user dictionaries, word lists, basic word lists or phrasebook is "
                 "saved, nor are the search histories when nelvo quits, and no new search result can be "
                 "shown. Quit nelvo and start it again.",
             QString(),
             "nelvoの実行中にインストールフォルダ" + folder +
                 "が移動または置き換えられました。これ以降、nelvoはこのフォルダに何も書き込みません。"
                 "ユーザ辞書、単語リスト、基本単語リスト、会話帳の変更も、終了時の検索履歴も保存されず、"
                 "新しい検索結果も表示できません。nelvoを終了して、もう一度起動してください。",
             QString());
  return false;
}

}  // namespace data
