#include "userdic/export_list.h"

#include <QListWidget>
#include <optional>

#include "data/headword_text.h"
#include "data/lang_msg.h"
#include "data/rtf_header.h"
#include "data/text_code.h"
#include "mainwin/tf_main.h"
#include "userdic/dic_windows.h"
#include "userdic/export_file.h"
#include "userdic/pair_records.h"
#include "userdic/progress_window.h"
#include "userdic/user_operation.h"
#include "userdic/word_lists.h"

namespace {

// The Japanese written form of the pair's translation; empty when it cannot be read.
QString f_jp_word(TfMain& f, int i_mid, int r2j) {
  data::TranslationFields t;
  int i_tan_h = 0;
  int i_tan_f = 0;
  if (!f_pair_translation(f, i_mid, r2j, t) || !f_pair_jp_word(f, t.i_mid_jp, i_tan_h, i_tan_f))
    return QString();
  return data::f_text_read(f.st, i_tan_h, data::kKindJpText);
}

}  // namespace

void s_dic_export_list(TfMain& f, int language) {
  const QString suffix = language == 0 ? QStringLiteral("r") : QStringLiteral("j");
  const std::unique_ptr<platform::SaveTarget> target = f_export_file_ask(
      f, suffix + QStringLiteral(".vwl"), QStringLiteral("Brenvik User Word List (*.vwl)|*.vwl"));
  if (!target) return;
  s_word_list_load(f);
  const int n = f.lb_user_word_ndx->count();
  if (n == 0) return;
  if (f_export != nullptr && f_export->cb_sort_lang->isChecked()) s_word_sort(f, language == 0 ? 1 : 2);

  const QString name = f_export_dic_name() + suffix;
  if (!f_progress_ready(f.st)) return;
  std::optional<ProgressShown> progress;
  progress.emplace(
      data::f_lang_text(f.st,
                        QStringLiteral("User Dictionary(") + name + QStringLiteral(") Export to RTF File"),
                        QStringLiteral("ユーザ辞書(") + name + QStringLiteral(")のRTFファイルエクスポート")),
      n);
  QString text;
  QString previous;
  // A user file that cannot be opened or read ends the export with its message: the file would
  // lack what it holds.
  UnchangingReads reads(f);
  for (int k = 0; k < n; ++k) {
    s_progress_step(k + 1, n);
    const QString key = f.lb_user_word_ndx->item(k)->text();
    const int i_mid = key.left(9).toInt();
    const int r2j = key.mid(9, 3).toInt();
    const QString word =
        language == 0 ? data::i_mid2tan1(f.st, i_mid, data::kKindRu) : f_jp_word(f, i_mid, r2j);
    // A pair whose word cannot be read is left out rather than written as an empty item.
    if (word.isEmpty() || word == previous) continue;
    if (!text.isEmpty()) text += QString::fromLatin1(data::kLineBreak);
    text += QStringLiteral("  ") + word;
    previous = word;
  }
  const bool written = reads.f_ok() && s_export_file_write(f, *target, text);
  progress.reset();
  if (!written) return;
  data::f_lang_msg(f.st, 0, QStringLiteral("Export has completed."), QString(),
                   QStringLiteral("エクスポートが完了しました。"), QString());
}
