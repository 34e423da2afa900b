/*
 * The shared Save path of the exports: judge the chosen file, ask about replacing it, write it,
 * and tell the outcome. f_export_file_ask leads to f_save_target_named, which calls f_save_target;
 * s_export_file_write leads to s_save_target_write, which hands the write's result to
 * f_save_written_told. Each refusal, answer other than Yes and failure is told through f_lang_msg
 * in English and Japanese and ends in null or false, so a caller only has to return. Mode 0 of
 * f_lang_msg only shows a message; mode 1 asks and returns the answer compared with kAnswerYes.
 */
#include "userdic/export_file.h"

#include <sys/stat.h>

#include <QFileInfo>

#include "data/lang_msg.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/core/error_text.h"
#include "platform/core/text_file.h"
#include "platform/file_dialog_args.h"
#include "platform/instance_holder.h"
#include "userdic/dic_windows.h"
#include "userdic/user_records.h"

// f_export is the open export dialog or null; with none the name is empty, so the question shows
// "()" and the proposal is the suffix alone.
QString f_export_dic_name() { return f_export == nullptr ? QString() : f_export->l_dic_name->text(); }

namespace {

// Tells why the target a Save judged is not written: in a folder of the installation or one of its
// files, named as chosen and, for a link, by the file it leads to; or, Unusable, the system's
// reason.
void s_refusal_tell(TfMain& f, const platform::SaveTarget& target) {
  const platform::SaveTarget::Verdict verdict = target.verdict();
  const QString& chosen = target.chosen();
  // The system's reason alone is told here, because no installation path is involved.
  if (verdict == platform::SaveTarget::Verdict::Unusable) {
    const userdic::UnreadableText t = userdic::f_unwritable_text(chosen, target.error());
    data::f_lang_msg(f.st, 0, t.en, QString(), t.jp, QString());
    return;
  }
  const QString install = f.st.install_folder;
  const QString refused_en = QStringLiteral(
      ", which holds the dictionary's own files: nothing was written. Please choose another folder.");
  const QString refused_jp = QStringLiteral(
      "このフォルダには辞書自身のファイルがあるため、何も書き込みませんでした。別のフォルダを選んでください"
      "。");
  // Four messages cross two questions: whether the target is one of the installation's files or
  // lies in its folder, and whether the chosen name is a link, in which case the file it leads to
  // is named too.
  if (verdict == platform::SaveTarget::Verdict::InstallationFile && target.through_link())
    data::f_lang_msg(f.st, 0,
                     "File " + chosen + " leads to " + target.written() +
                         ", a file of the installation folder " + install + refused_en,
                     QString(),
                     "ファイル" + chosen + "はインストールフォルダ" + install + "のファイル" +
                         target.written() + "へのリンクです。" + refused_jp,
                     QString());
  else if (verdict == platform::SaveTarget::Verdict::InstallationFile)
    data::f_lang_msg(
        f.st, 0, "File " + chosen + " is a file of the installation folder " + install + refused_en,
        QString(), "ファイル" + chosen + "はインストールフォルダ" + install + "のファイルです。" + refused_jp,
        QString());
  else if (target.through_link())
    data::f_lang_msg(f.st, 0,
                     "File " + chosen + " leads to " + target.written() + " in the installation folder " +
                         install + refused_en,
                     QString(),
                     "ファイル" + chosen + "はインストールフォルダ" + install + "の中の" + target.written() +
                         "へのリンクです。" + refused_jp,
                     QString());
  else
    data::f_lang_msg(
        f.st, 0, "File " + chosen + " lies in the installation folder " + install + refused_en, QString(),
        "ファイル" + chosen + "はインストールフォルダ" + install + "の中にあります。" + refused_jp,
        QString());
}

// The owner of `path` by name, or by number where the user database has none; empty when the
// path cannot be looked at.
QString f_owner_name(const QString& path) {
  // The struct is zeroed and stat follows links, so for a link the owner is that of the file it
  // leads to.
  struct stat st {};
  // encodeName gives the path in the file system's encoding; any failure yields the empty name.
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return QString();
  return platform::f_user_name(st.st_uid);
}

// Why a write the kernel's sticky-bit rule refused left the file alone: the folder of the file the
// name leads to, and who may replace a file there.
void s_sticky_tell(TfMain& f, const platform::SaveTarget& target, int error) {
  const userdic::UnreadableText t = userdic::f_unwritable_text(target.chosen(), error);
  const QString folder = QFileInfo(target.written()).absolutePath();
  const QString file_owner = f_owner_name(target.written());
  const QString folder_owner = f_owner_name(folder);
  // Owners are named only when both were found, so the message never shows one name beside an
  // empty pair of parentheses.
  const bool named = !file_owner.isEmpty() && !folder_owner.isEmpty();
  const QString en =
      named ? "the file's owner (" + file_owner + "), the folder's owner (" + folder_owner + ") or root"
            : QStringLiteral("the file's owner, the folder's owner or root");
  const QString jp =
      named ? "ファイルの所有者(" + file_owner + ")、フォルダの所有者(" + folder_owner + ")かroot"
            : QStringLiteral("ファイルの所有者、フォルダの所有者かroot");
  data::f_lang_msg(f.st, 0,
                   t.en + " The folder " + folder + " has the sticky bit, which lets only " + en +
                       " replace it: nothing was written.",
                   QString(),
                   t.jp + "フォルダ" + folder + "にはスティッキービットが付いているため、" + jp +
                       "しかこのファイルを置き換えられません。何も書き込みませんでした。",
                   QString());
}

}  // namespace

std::unique_ptr<platform::SaveTarget> f_save_target(TfMain& f, const QString& chosen) {
  auto target = std::make_unique<platform::SaveTarget>(chosen, f.st.install_folder);
  // The verdict is read straight after construction: only Writable lets the Save go on.
  if (target->verdict() == platform::SaveTarget::Verdict::Writable) return target;
  // Told now, before any further question or work.
  s_refusal_tell(f, *target);
  return nullptr;
}

std::unique_ptr<platform::SaveTarget> f_save_target_named(TfMain& f, const QString& confirmed,
                                                          const QString& named) {
  std::unique_ptr<platform::SaveTarget> target = f_save_target(f, named);
  // Three cases return at once: a refusal (null), a name the dialog itself confirmed and so
  // already asked about, and a name with no file yet. For example, confirmed "words" becoming
  // named "words.vwl" is asked about when words.vwl exists.
  if (!target || named == confirmed || !QFileInfo::exists(named)) return target;
  const int answer = data::f_lang_msg(
      f.st, 1, "File " + named + " already exists. Do you want to replace it?", QStringLiteral("Save As"),
      "ファイル" + named + "は既に存在します。置き換えますか?", QStringLiteral("名前を付けて保存"));
  // Any answer but Yes drops the target, so nothing is written.
  if (answer != platform::kAnswerYes) return nullptr;
  return target;
}

bool s_save_target_write(TfMain& f, platform::SaveTarget& target, const QByteArray& bytes) {
  return f_save_written_told(f, target, target.f_write(bytes));
}

bool f_save_written_told(TfMain& f, const platform::SaveTarget& target,
                         const platform::SaveTarget::Written& written) {
  if (written.ok) {
    // The written file's folder is recorded before the sync is checked, so the next save dialog
    // starts there even when the sync failed.
    platform::dialogs().s_save_written(target.chosen());
    if (written.unsynced == 0) return true;
    // The file is in place, but its folder's sync failed: a crash now could still lose it.
    data::f_lang_msg(f.st, 0,
                     "File " + target.chosen() + " was written, but it may not be on the disk yet: " +
                         platform::f_error_text_en(written.unsynced) + ".",
                     QString(),
                     "ファイル" + target.chosen() +
                         "は書き込みましたが、まだディスクに残っていないかもしれません。(" +
                         platform::f_error_text_jp(written.unsynced) + ")",
                     QString());
    // False although the file exists, so the caller skips its "Export has completed." message.
    return false;
  }
  // Judged again at the write: a folder moved into the installation since is refused as it would
  // have been at the choice.
  if (target.verdict() != platform::SaveTarget::Verdict::Writable) {
    s_refusal_tell(f, target);
    return false;
  }
  // The sticky message names the folder of the file the name leads to and its owners, instead of
  // the bare system reason.
  if (written.sticky) {
    s_sticky_tell(f, target, written.error);
    return false;
  }
  const userdic::UnreadableText t = userdic::f_unwritable_text(target.chosen(), written.error);
  // A failure to keep the old file's access list is told as the reason nothing was written; any
  // other failure gets only the system's text.
  if (written.access_list)
    data::f_lang_msg(f.st, 0, t.en + " Its access list cannot be kept here: nothing was written.", QString(),
                     t.jp + "このファイルのアクセスリストはここでは保てないため、何も書き込みませんでした。",
                     QString());
  else
    data::f_lang_msg(f.st, 0, t.en, QString(), t.jp, QString());
  return false;
}

std::unique_ptr<platform::SaveTarget> f_export_file_ask(TfMain& f, const QString& suffix,
                                                        const QString& filter) {
  const QString name = f_export_dic_name();
  const int answer = data::f_lang_msg(
      f.st, 1, QStringLiteral("Do you export User Dictionary (") + name + QStringLiteral(")?"),
      QStringLiteral("User Dictionary Export"),
      QStringLiteral("ユーザ辞書(") + name + QStringLiteral(")をエクスポートしますか?"),
      QStringLiteral("ユーザ辞書のエクスポート"));
  if (answer != platform::kAnswerYes) return nullptr;
  // Path separators become "_": for example "ru/jp" with suffix "r.rtf" is proposed as
  // "ru_jpr.rtf".
  QString proposal = name + suffix;
  proposal.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
  const QString confirmed = platform::dialogs().save_file(QString(), proposal, filter);
  // An empty answer means the dialog was cancelled.
  if (confirmed.isEmpty()) return nullptr;
  // The name gets the filter's extension when it has none; that final name is what is judged and
  // possibly asked about.
  return f_save_target_named(f, confirmed, platform::f_file_dialog_named(confirmed, filter));
}

bool s_export_file_write(TfMain& f, platform::SaveTarget& target, const QString& text) {
  // The CR LF is appended after conversion to the code page, so the bytes end with exactly one
  // line end.
  return s_save_target_write(f, target, platform::to_code_page(text) + "\r\n");
}
