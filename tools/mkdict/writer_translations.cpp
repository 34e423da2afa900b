/*
 * Writes the translation family, standard or user. The lines are sorted by (I_MID, S_R2J), and a
 * repeated pair is refused. Each line becomes a variable-length record plus its encoded text in
 * _0, after a 4-byte count. Two index tables carry the record's file offset: _1 keyed by (I_MID,
 * S_R2J), and _2 keyed by I_MID_JP.
 */
#include <algorithm>

#include "data/be_io.h"
#include "data/file_kinds.h"
#include "data/record_kinds.h"
#include "data/text_code.h"
#include "mkdict/lexicon_writers.h"
#include "mkdict/record_writer.h"
#include "mkdict/table_files.h"

namespace mkdict {

namespace {

bool s_write_family(OutputFolder& out, const std::vector<TranslationLine>& source_lines, bool user) {
  const QString prefix = user ? QStringLiteral("du03_") : QStringLiteral("d03_");
  // The lines are copied because the source lines are const and the sort below reorders them.
  std::vector<TranslationLine> lines = source_lines;
  // A stable sort keeps equal keys in input order, so the duplicate found below is the later line
  // of the two.
  std::stable_sort(lines.begin(), lines.end(), [](const TranslationLine& a, const TranslationLine& b) {
    return a.i_mid != b.i_mid ? a.i_mid < b.i_mid : a.s_r2j < b.s_r2j;
  });
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (lines[i].i_mid == lines[i - 1].i_mid && lines[i].s_r2j == lines[i - 1].s_r2j)
      return out.s_fail_at(
          lines[i].line,
          QStringLiteral("I_MID %1 has S_R2J %2 twice").arg(lines[i].i_mid).arg(lines[i].s_r2j));
  platform::BinaryFile file;
  if (!out.s_create(prefix + QStringLiteral("0"), file)) return false;
  // The line count leads the file, so the first record starts at offset 4.
  data::s_be_write(static_cast<int>(lines.size()), 4, file);
  std::vector<Record> by_entry, by_word;
  for (const TranslationLine& t : lines) {
    // The offset is taken before the record is written, so each index entry points at its record's
    // start.
    const int address = static_cast<int>(file.tell());
    QByteArray codes;
    data::f_text_encode(t.text, data::kKindJpText, codes);  // checked when the line was read
    // The fields add up to 4+1+4+4+1 bytes. The 1-byte flag says whether a category byte follows.
    // With the length byte the record is 15 bytes without a category, or 16 with one, before the
    // codes.
    Record r = {{t.i_mid, 4}, {t.s_r2j, 1}, {t.i_mid_jp, 4}, {t.i_dsc, 4}, {t.category != 0 ? 1 : 0, 1}};
    if (t.category != 0) r.push_back({t.category, 1});
    r.push_back({static_cast<int>(t.text.size()), 1});
    s_write_record(r, file);
    // Empty text writes no codes; only the length byte 0 marks it.
    if (!codes.isEmpty() && !file.write(codes.constData(), static_cast<std::size_t>(codes.size())))
      return out.s_fail(prefix + QStringLiteral("0: write failed"));
    by_entry.push_back({{t.i_mid, 4}, {t.s_r2j, 1}, {address, 4}});
    by_word.push_back({{t.i_mid_jp, 4}, {address, 4}});
  }
  if (!out.s_finish(file)) return false;
  return s_write_table_file(out, prefix + QStringLiteral("1"), by_entry, 2, data::TTransNdxRec::width) &&
         s_write_table_file(out, prefix + QStringLiteral("2"), by_word, 1, data::TTransJpNdxRec::width);
}

}  // namespace

bool s_write_translations(const Source& source, OutputFolder& out) {
  // Standard translations are written even when there are none.
  return s_write_family(out, source.lexicon.translations, false);
}

bool s_write_user_translations(const Source& source, OutputFolder& out) {
  // With no user translations no du03 files are written.
  if (source.lexicon.user_translations.empty()) return true;
  return s_write_family(out, source.lexicon.user_translations, true);
}

}  // namespace mkdict
