#include "userdic/export_file.h"

#include "data/lang_msg.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/core/text_file.h"
#include "userdic/dic_windows.h"

QString f_export_dic_name() { return f_export == nullptr ? QString() : f_export->l_dic_name->text(); }

QString f_export_file_ask(TfMain& f, const QString& suffix, const QString& filter) {
  const QString name = f_export_dic_name();
  const int answer = data::f_lang_msg(
      f.st, 1, QStringLiteral("Do you export User Dictionary (") + name + QStringLiteral(")?"),
      QStringLiteral("User Dictionary Export"),
      QStringLiteral("ユーザ辞書(") + name + QStringLiteral(")をエクスポートしますか?"),
      QStringLiteral("ユーザ辞書のエクスポート"));
  if (answer != platform::kAnswerYes) return QString();
  QString proposal = name + suffix;
  proposal.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
  return platform::dialogs().save_file(QString(), proposal, filter);
}

bool s_export_file_write(const QString& path, const QString& text) {
  if (platform::write_lines(path, {text}, platform::TextEncoding::CodePage)) return true;
  platform::dialogs().message(QStringLiteral("File ") + path + QStringLiteral(" cannot be written."));
  return false;
}
