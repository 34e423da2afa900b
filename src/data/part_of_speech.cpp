#include "data/part_of_speech.h"

#include "data/text_helpers.h"

namespace data {
namespace {

// The codes are read with the plain substring: the string position mode shifts positions typed
// by the user, and would turn every stored byte but the first into a code of no row.
QString f_ru_code(int c_hin) {
  if (c_hin == 0) return QStringLiteral("00");
  return f_copy0(QString::fromLatin1(kRuHinCodeList), c_hin, 2);
}

const RuHinRow* f_ru_row(const QString& code) {
  for (const RuHinRow& row : TRuHinTable)
    if (code == QLatin1String(row.code)) return &row;
  return nullptr;
}

}  // namespace

QString f_hin_name(MainState& m, int c_hin, int mode) {
  const QString code = f_ru_code(c_hin);
  if (mode == 2) return code;
  m.entry_hin = code;
  const RuHinRow* row = f_ru_row(code);
  if (row == nullptr) return QString();
  return QString::fromUtf8(mode == 1 ? row->japanese : row->english);
}

int f_hin_index(const QString& label) {
  for (std::size_t i = 0; i < TRuHinTable.size(); ++i)
    if (label == QString::fromUtf8(TRuHinTable[i].japanese)) return 3 * static_cast<int>(i) + 1;
  // The part-of-speech combo spells this label with the katakana middle dot.
  if (label == QStringLiteral("完・不完了体動詞")) return f_hin_index(QStringLiteral("完/不完了体動詞"));
  return 0;
}

int f_hin_class(int c_hin) {
  const RuHinRow* row = f_ru_row(f_ru_code(c_hin));
  return row == nullptr ? 0 : row->dictionary_form;
}

QString f_hin_jp(int c_hin_jp, int japanese) {
  const QString code = f_copy0(QString::fromLatin1(kJpHinPositionList), 3 * c_hin_jp - 2, 2);
  for (const JpHinRow& row : TJpHinTable)
    if (code == QLatin1String(row.code)) return QString::fromUtf8(japanese != 0 ? row.japanese : row.english);
  return QString();
}

}  // namespace data
