#include "support/exchange_entries.h"

#include <algorithm>
#include <cstdint>

#include "data/headword_text.h"
#include "data/kana_conv.h"
#include "data/record_kinds.h"
#include "data/text_code.h"
#include "data/text_helpers.h"
#include "mainwin/tf_main.h"
#include "userdic/pair_records.h"

namespace fuzz_support {

namespace {

constexpr int kMaxPhraseWords = 50;  // the most words a phrase is read with
constexpr int kLastPunctuation = 9;  // word ids 1 to 9 are the marks of data::kPunctuationWords

struct FileView {
  const QByteArray& bytes;
  const ExchangeDir& dir;

  qint64 at(qint64 pos, int width) const { return f_be_at(bytes, pos, width, bytes.size()); }

  // The address that group g's index block holds for `id` (and `n`, for the 9-byte entries of
  // group 1c); -1 when it holds none.
  qint64 address(int g, qint64 id, int n = -1) const {
    const qint64 block = dir[2 * g + 1];
    const int width = kExchangeGroups[g].entry_width;
    const qint64 count = at(block, 4);
    for (qint64 e = 0; e < count; ++e) {
      const qint64 entry = block + 4 + e * width;
      if (at(entry, 4) != id || (n >= 0 && at(entry + 4, 1) != n)) continue;
      return at(entry + width - 4, 4);
    }
    return -1;
  }

  // A text record of group g (a count byte, then one-byte codes); empty when it is not there.
  QString text1(const data::MainState& m, int g, qint64 id, int kind) const {
    const qint64 record = address(g, id);
    const qint64 count = record < 0 ? -1 : at(record, 1);
    return count < 0 ? QString()
                     : data::f_text_decode(m, static_cast<int>(count), bytes.mid(record + 1, count), kind);
  }
};

// A Russian word text by id: user-range ids from group 8 of the file.
QString f_word_text(TfMain& f, const FileView& v, qint64 id) {
  if (id < f.st.user_entry_base) return data::f_text_read(f.st, static_cast<int>(id), data::kKindRu);
  return v.text1(f.st, kX8, id, data::kKindRu);
}

// The words of a user phrase joined as the program shows a phrase: a blank (a hyphen for a
// hyphenated phrase) between words, marks right behind the word before them.
QString f_phrase_text(TfMain& f, const FileView& v, qint64 address) {
  const qint64 i_mid = v.at(address + data::TPhraseRec::i_mid_m, 4);
  const QString separator =
      v.at(address + data::TPhraseRec::hyphen, 1) == 1 ? QStringLiteral("-") : QStringLiteral(" ");
  const qint64 n_tan = v.at(address + data::TPhraseRec::n_tan, 1);
  QString text;
  bool first = true;
  for (int n = 1; n <= std::min<qint64>(n_tan, kMaxPhraseWords); ++n) {
    const qint64 word = v.address(kX1c, i_mid, n);
    const qint64 i_tan =
        word < 0 ? -1 : static_cast<std::int32_t>(v.at(word + data::TPhraseWordRec::i_tan, 4));
    if (i_tan > kLastPunctuation) {
      if (!first) text += separator;
      text += f_word_text(f, v, i_tan);
    } else if (i_tan >= 1) {
      const QChar mark = QLatin1Char(data::kPunctuationWords[i_tan - 1]);
      if (mark == u'-') text += separator;
      text += mark;
    } else {
      continue;
    }
    first = false;
  }
  return text;
}

QString f_russian(TfMain& f, const FileView& v, qint64 i_mid) {
  if (i_mid < f.st.user_entry_base) return data::i_mid2tan1(f.st, static_cast<int>(i_mid), data::kKindRu);
  if (i_mid < f.st.user_phrase_base) {
    const qint64 address = v.address(kX1, i_mid);
    const qint64 i_gen =
        address < 0 ? -1 : static_cast<std::int32_t>(v.at(address + data::THeadwordRec::i_gen, 4));
    return i_gen >= 1 ? f_word_text(f, v, i_gen) : QString();
  }
  const qint64 address = v.address(kX1b, i_mid);
  return address < 0 ? QString() : f_phrase_text(f, v, address);
}

QString f_reading(TfMain& f, const FileView& v, qint64 i_mid_jp) {
  qint64 i_tan_f = -1;
  if (i_mid_jp < f.st.user_entry_base) {
    int i_tan_h = 0;
    int standard = 0;
    if (!f_pair_jp_word(f, static_cast<int>(i_mid_jp), i_tan_h, standard)) return QString();
    i_tan_f = standard;
  } else {
    const qint64 address = v.address(kX61, i_mid_jp);
    i_tan_f = address < 0 ? -1 : static_cast<std::int32_t>(v.at(address + data::TJpWordRec::i_tan_f, 4));
  }
  if (i_tan_f < 1) return QString();
  if (i_tan_f < f.st.user_entry_base)
    return data::f_text_read(f.st, static_cast<int>(i_tan_f), data::kKindKanaReading);
  return v.text1(f.st, kX682, i_tan_f, data::kKindKanaReading);
}

}  // namespace

ExchangeEntry f_entry_compared(data::MainState& m, const QString& ru, const QString& jp,
                               const QString& reading) {
  ExchangeEntry e;
  e.ru = data::f_ru_key(m, ru).remove(u' ');
  const qsizetype close = jp.indexOf(QStringLiteral("】"));
  e.jp = (close >= 0 ? jp.mid(close + 1) : jp).trimmed();
  e.reading = data::f_kana_conv(data::f_del_paren(reading.trimmed()).trimmed(), 0);
  return e;
}

QList<ExchangeEntry> f_exchange_entries(TfMain& f, const QByteArray& bytes, const ExchangeDir& dir) {
  const FileView v{bytes, dir};
  QList<ExchangeEntry> entries;
  const qint64 count = v.at(dir[2 * kX03 + 1], 4);
  for (qint64 k = 0; k < count; ++k) {
    const qint64 entry = dir[2 * kX03 + 1] + 4 + 9 * k;
    // Ids are signed 32-bit numbers, as everywhere in the files.
    const qint64 i_mid = static_cast<std::int32_t>(v.at(entry, 4));
    const qint64 address = v.at(entry + 5, 4);
    const qint64 i_mid_jp = static_cast<std::int32_t>(v.at(address + data::TTranslationRec::i_mid_jp, 4));
    const qint64 text_at =
        address + data::TTranslationRec::fixed_part + v.at(address + data::TTranslationRec::n_category, 1);
    const qint64 len = v.at(text_at, 1);
    const QString jp =
        data::f_text_decode(f.st, static_cast<int>(len), bytes.mid(text_at + 1, 2 * len), data::kKindJpText);
    entries << f_entry_compared(f.st, f_russian(f, v, i_mid), jp, f_reading(f, v, i_mid_jp));
  }
  return entries;
}

}  // namespace fuzz_support
