#include "userdic/export_file.h"

#include "data/lang_msg.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/core/text_file.h"
#include "userdic/dic_windows.h"
#include "userdic/user_records.h"

QString f_export_dic_name() { return f_export == nullptr ? QString() : f_export->l_dic_name->text(); }

namespace {

// Tells why the target a Save judged is not written: in a folder of the installation or one of its
// files, named as chosen and, for a link, by the file it leads to; or, Unusable, the system's
// reason.
void s_refusal_tell(TfMain& f, const platform::SaveTarget& target) {
  const platform::SaveTarget::Verdict verdict = target.verdict();
  const QString& chosen = target.chosen();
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

}  // namespace

std::unique_ptr<platform::SaveTarget> f_save_target(TfMain& f, const QString& chosen) {
  auto target = std::make_unique<platform::SaveTarget>(chosen, f.st.install_folder);
  if (target->verdict() == platform::SaveTarget::Verdict::Writable) return target;
  // Told now, before any further question or work.
  s_refusal_tell(f, *target);
  return nullptr;
}

bool s_save_target_write(TfMain& f, platform::SaveTarget& target, const QByteArray& bytes) {
  const platform::SaveTarget::Written written = target.f_write(bytes);
  if (written.ok) return true;
  // Judged again at the write: a folder moved into the installation since is refused as it would
  // have been at the choice.
  if (target.verdict() != platform::SaveTarget::Verdict::Writable) {
    s_refusal_tell(f, target);
    return false;
  }
  const userdic::UnreadableText t = userdic::f_unwritable_text(target.chosen(), written.error);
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
  QString proposal = name + suffix;
  proposal.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
  const QString path = platform::dialogs().save_file(QString(), proposal, filter);
  if (path.isEmpty()) return nullptr;
  return f_save_target(f, path);
}

bool s_export_file_write(TfMain& f, platform::SaveTarget& target, const QString& text) {
  return s_save_target_write(f, target, platform::to_code_page(text) + "\r\n");
}
