/*
 * Gives a system error number as a sentence for the English or the Japanese interface. English
 * comes from the C library's own text under the fixed "C" locale, and Japanese from a fixed table
 * of common file-access errors. Any number outside that table is shown as the number itself.
 */
#include "platform/core/error_text.h"

#include <locale.h>

#include <cerrno>
#include <cstring>

namespace platform {

QString f_error_text_en(int error) {
  // The user's locale would give the sentence in its own language, which the English
  // interface does not speak.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  // The "C" locale is made once, on the first call, and never freed. If newlocale fails it stays
  // the zero locale_t, and then only the number is shown, without asking strerror_l.
  if (c_locale == locale_t{}) return QStringLiteral("error %1").arg(error);
  return QString::fromUtf8(strerror_l(error, c_locale));
}

QString f_error_text_jp(int error) {
  switch (error) {
    case EIO:
      return QStringLiteral("入出力エラー");
    case ENOMEM:
      return QStringLiteral("メモリが足りません");
    case EACCES:
      return QStringLiteral("アクセスが拒否されました");
    case EPERM:
      return QStringLiteral("操作が許可されていません");
    case ENOENT:
      return QStringLiteral("ファイルまたはフォルダがありません");
    case ENOTDIR:
      return QStringLiteral("フォルダではありません");
    case EISDIR:
      return QStringLiteral("フォルダです");
    case ELOOP:
      return QStringLiteral("シンボリックリンクが多すぎます");
    case ENAMETOOLONG:
      return QStringLiteral("ファイル名が長すぎます");
    case ENOSPC:
      return QStringLiteral("ディスクに空き領域がありません");
    case EDQUOT:
      return QStringLiteral("ディスク使用量の制限を超えました");
    case EROFS:
      return QStringLiteral("読み取り専用のファイルシステムです");
    case EFBIG:
      return QStringLiteral("ファイルが大きすぎます");
    case ENODEV:
      return QStringLiteral("デバイスがありません");
    case EBUSY:
      return QStringLiteral("デバイスまたはリソースが使用中です");
    case ETIMEDOUT:
      return QStringLiteral("接続がタイムアウトしました");
    case EINVAL:
      return QStringLiteral("無効な引数です");
    case EOPNOTSUPP:
      return QStringLiteral("この操作はサポートされていません");
    case EINTR:
      return QStringLiteral("処理が中断されました");
    case EMFILE:
    // The per-process and the system-wide limit on open files share one sentence.
    case ENFILE:
      return QStringLiteral("開いているファイルが多すぎます");
    default:
      return QStringLiteral("エラー番号 %1").arg(error);
  }
}

}  // namespace platform
