/*
 * Reads and writes the paired line files of the user dictionaries, with one encoding choice for
 * both taken from two radio buttons of the form. A pair is loaded, judged by f_line_pair_fault,
 * reported by s_line_pair_fault_msg when at fault, and written back by f_line_pair_save in a
 * single call.
 */
#include "userdic/line_files.h"

#include "data/lang_msg.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"

namespace {

LineFile f_line_file_load(const QString& path, bool unicode) {
  const platform::FileBytes file = platform::read_bytes(path);
  // The lines start empty, so a Missing or Failed file reaches callers with no lines; only a Read
  // file is decoded.
  LineFile line_file{path, file.state, {}};
  if (file.state == platform::FileRead::Read)
    line_file.lines = platform::split_lines(platform::decode_line_text(file.bytes, unicode));
  return line_file;
}

}  // namespace

bool f_line_files_unicode(const TfMain& f) { return f.rbMainte0->isChecked() || f.rbUnicode1->isChecked(); }

LinePair f_line_pair_load(const TfMain& f, const QString& first_path, const QString& second_path) {
  const bool unicode = f_line_files_unicode(f);
  // The setting is read once here, so both files of a pair are decoded the same way.
  return {f_line_file_load(first_path, unicode), f_line_file_load(second_path, unicode)};
}

LinePairFault f_line_pair_fault(const LinePair& pair) {
  // Failed is tested before the counts, so a pair that is both unreadable and uneven is reported
  // as Unreadable. A Missing file is no fault by itself: against a file of 3 lines it makes the
  // pair Uneven (0 / 3), and two missing files give None.
  if (pair.first.state == platform::FileRead::Failed || pair.second.state == platform::FileRead::Failed)
    return LinePairFault::Unreadable;
  if (pair.first.lines.size() != pair.second.lines.size()) return LinePairFault::Uneven;
  return LinePairFault::None;
}

void s_line_pair_fault_msg(TfMain& f, const LinePair& pair, LinePairFault fault) {
  if (fault == LinePairFault::Unreadable) {
    // When both files failed, only the first path is named.
    const QString path = pair.first.state == platform::FileRead::Failed ? pair.first.path : pair.second.path;
    data::f_lang_msg(f.st, 0,
                     QStringLiteral("File ") + path +
                         QStringLiteral(" cannot be read. It will not be saved over until the next start."),
                     QString(),
                     QStringLiteral("ファイル ") + path +
                         QStringLiteral(" を読み込めません。次の起動まで上書き保存しません。"),
                     QString());
  } else if (fault == LinePairFault::Uneven) {
    // First count, then second, e.g. " (12 / 11)".
    const QString counts = QStringLiteral(" (") + QString::number(pair.first.lines.size()) +
                           QStringLiteral(" / ") + QString::number(pair.second.lines.size()) +
                           QStringLiteral(")");
    data::f_lang_msg(f.st, 0,
                     QStringLiteral("Files ") + pair.first.path + QStringLiteral(" and ") + pair.second.path +
                         QStringLiteral(" do not have the same number of lines") + counts +
                         QStringLiteral(". They will not be saved over until the next start."),
                     QString(),
                     QStringLiteral("ファイル ") + pair.first.path + QStringLiteral(" と ") +
                         pair.second.path + QStringLiteral(" の行数が一致しません") + counts +
                         QStringLiteral("。次の起動まで上書き保存しません。"),
                     QString());
  }
}

QString f_line_pair_save(const TfMain& f, const QString& first_path, const QStringList& first_lines,
                         const QString& second_path, const QStringList& second_lines) {
  // Uses the same test as loading, so a pair is written in the setting it was read in unless the
  // switches change in between.
  const platform::TextEncoding encoding =
      f_line_files_unicode(f) ? platform::TextEncoding::Utf8 : platform::TextEncoding::CodePage;
  return platform::write_lines_together({{first_path, first_lines}, {second_path, second_lines}}, encoding);
}
