/*
 * Fills the registration form with one entry of an exchange file. s_exchange_replay reads entry k
 * of group 03's index and follows its address to the record. It puts the category, translation,
 * Russian word, grammar fields, reading and descriptions into the form's widgets. It returns the
 * descriptions and, when asked, shows them in the two memos. s_exchange_readers_set stores the
 * index block addresses in f.st, and f_replay_read_failed tells a failed read apart from a record
 * that was not found.
 */
#include "userdic/exchange_replay.h"

#include <QComboBox>
#include <QPlainTextEdit>

#include "data/descriptions.h"
#include "data/grammar_attributes.h"
#include "data/headword_text.h"
#include "data/part_of_speech.h"
#include "data/record_kinds.h"
#include "data/sorted_table.h"
#include "data/text_code.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"
#include "userdic/exchange_reader.h"
#include "userdic/pair_records.h"

namespace {

void s_combo_text(QComboBox* combo, const QString& text) {
  const int index = combo->findText(text);
  // findText must match exactly. Text not in the list selects item 0 rather than keeping the
  // previous choice.
  combo->setCurrentIndex(index >= 0 ? index : 0);
}

int f_int_at(ExchangeReader& file, qint64 pos, int width) {
  // A -1 from an out-of-range or failed read passes through as -1.
  return static_cast<int>(file.f_be_at(pos, width, file.size()));
}

// The reading of Japanese word i_mid_jp: a standard word from the standard files, a user word
// from group 61 of the exchange file. Empty when it is not there.
QString f_reading(TfMain& f, ExchangeReader& file, const ExchangeDir& dir, int i_mid_jp) {
  int i_tan_h = 0;
  int i_tan_f = 0;
  if (i_mid_jp < f.st.user_entry_base) {
    if (!f_pair_jp_word(f, i_mid_jp, i_tan_h, i_tan_f)) return QString();
    return data::f_text_read(f.st, i_tan_f, data::kKindReadingImport);
  }
  // For a user word, group 61's index in f.st.exchange_file gives the record's address. The
  // record's i_tan_f field is then read from the file, and -1 there gives an empty reading.
  const int address = data::f_ndx_get(i_mid_jp, 0, f.st.exchange_file, 4, 0, 4, data::TIdAddrRec::width,
                                      static_cast<int>(dir[2 * kX61 + 1]));
  if (address < 0) return QString();
  i_tan_f = f_int_at(file, qint64{address} + data::TJpWordRec::i_tan_f, 4);
  return i_tan_f < 0 ? QString() : data::f_text_read(f.st, i_tan_f, data::kKindReadingImport);
}

}  // namespace

void s_exchange_readers_set(TfMain& f, const ExchangeDir& dir) {
  // Only the index blocks, the odd directory slots, are stored, narrowed to int.
  const auto index = [&dir](int g) { return static_cast<int>(dir[2 * g + 1]); };
  f.st.exchange_index_04 = index(kX04);
  f.st.exchange_index_1 = index(kX1);
  f.st.exchange_index_1b = index(kX1b);
  f.st.exchange_index_1c = index(kX1c);
  f.st.exchange_index_681 = index(kX681);
  f.st.exchange_index_682 = index(kX682);
  f.st.exchange_index_8 = index(kX8);
}

void s_replay_memos(TfMain& f, const PairDescriptions& descriptions) {
  f.Memo4->setPlainText(descriptions.ru);
  f.Memo5->setPlainText(descriptions.jp);
}

PairDescriptions s_exchange_replay(TfMain& f, ExchangeReader& file, const ExchangeDir& dir, int k,
                                   bool memos) {
  // Group 03's index is a 4-byte count followed by 9-byte entries: i_mid, s_r2j, then the address
  // at +5. k counts from 0, so k = 2 reads its entry at index + 22 and its address at index + 27.
  const qint64 entry = dir[2 * kX03 + 1] + 4 + 9 * qint64(k);
  const int i_mid = f_int_at(file, entry, 4);
  const qint64 address = file.f_be_at(entry + 5, 4, file.size());
  const int i_mid_jp = f_int_at(file, address + 5, 4);
  const int i_dsc = f_int_at(file, address + 9, 4);
  const int n_category = f_int_at(file, address + 13, 1);
  QString category = QStringLiteral("----");
  // Only the last code's name is kept; with no codes the category stays "----".
  for (int i = 0; i < n_category; ++i) category = data::f_cate_name(f_int_at(file, address + 14 + i, 1));
  s_combo_text(f.cb_cate, category);

  const qint64 text_at = address + 14 + n_category;
  const int len_tan = f_int_at(file, text_at, 1);
  QByteArray text;
  // The text is len_tan characters of 2 bytes each.
  file.f_bytes_at(text_at + 1, 2 * qint64{len_tan}, text);
  QString translation = data::f_text_decode(f.st, len_tan, text, data::kKindJpText);
  // A translation with a subject field is stored behind "【" label "】"; the registration puts the
  // mark back from cb_cate.
  if (const qsizetype close = translation.indexOf(QStringLiteral("】")); close >= 0)
    translation = translation.mid(close + 1);
  f.e_new_word_jp->setText(translation);

  const int kind = i_mid < f.st.user_entry_base ? data::kKindRu : data::kKindRuImport;
  // s_rik, s_rik2, c_hin and i_dsc are taken from f.st.headword after this call.
  const QString word = data::i_mid2tan1(f.st, i_mid, kind);
  int s1 = f.st.headword.s_rik;
  int s2 = f.st.headword.s_rik2;
  const int c_hin = f.st.headword.c_hin;
  const int i_dsc_ru = f.st.headword.i_dsc;
  f.e_new_word_ru->setText(word);
  // A value above 100 loses 100, so 103 shows as 3.
  if (s1 > 100) s1 -= 100;
  if (s2 > 100) s2 -= 100;
  f.e_rik2->setText(QString::number(s2));
  f.e_rik->setText(QString::number(s1));
  PairDescriptions descriptions;
  // An i_dsc below 1, including -1 from a failed read, gives no description.
  descriptions.ru = i_dsc_ru >= 1 ? data::f_dsc_text(f.st, data::kDscExchange, i_dsc_ru) : QString();
  s_combo_text(f.cb_hin, c_hin != 0 ? data::f_hin_name(f.st, c_hin, 1) : QStringLiteral("-----"));
  f.e_new_word_yomi->setText(f_reading(f, file, dir, i_mid_jp));
  descriptions.jp = i_dsc >= 1 ? data::f_dsc_text(f.st, data::kDscExchange, i_dsc) : QString();
  if (memos) s_replay_memos(f, descriptions);
  return descriptions;
}

bool f_replay_read_failed(const TfMain& f, const ExchangeReader& file) {
  // The data layer's readers take a count or an address that no longer fits a shorter file for
  // "not found", without a failed read.
  return file.f_read_failed() || f.st.exchange_file.failed() || f.st.exchange_file.size() != file.size();
}
