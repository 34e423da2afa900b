// The line files a user's work lives in, replaced by fuzz input, read by the program as it reads
// them and written back as it writes them, with nothing changed in between: the catalogue pair, a
// word-list pair, a level list, the Russian search history and the phrasebook master file.
// Besides no crash, no sanitizer report and no hang:
// - a file the program rewrites still holds every line it held that could be read, in order, and
//   no other readable line;
// - a file whose every line can be read is loaded as exactly its lines, and loaded again after
//   the save as the same lines;
// - saving a phrasebook section as it was read (twice, as shut-down may) leaves every section of
//   the master as it was read (its lines may not stay: a tag in mid-line gets a line of its own);
// - sorting a word list keeps each word with its key.
#include <QFile>
#include <QListWidget>
#include <QMap>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "data/phrasebook_tags.h"
#include "mainwin/app_windows.h"
#include "mainwin/history_files.h"
#include "mainwin/tf_main.h"
#include "platform/widgets.h"
#include "support/fuzz_app.h"
#include "support/line_decode.h"
#include "tutor/level_lists.h"
#include "tutor/phrasebook.h"
#include "tutor/tf_tutor.h"
#include "tutor/tutor_lists.h"
#include "userdic/dic_catalogue.h"
#include "userdic/word_lists.h"

namespace {

using fuzz_support::FileLines;
using fuzz_support::LineEncodings;

// Catalogue, word lists and histories: a mark or valid UTF-8 means UTF-8, anything else the code
// page. The tutor's lists also know the UTF-16 marks and read pure ASCII in the code page.
const LineEncodings kUserLines{};
const LineEncodings kTutorLines{true, true, true};

// Every file an input may replace, as the sample has it (nullopt: it has none).
QMap<QString, std::optional<QByteArray>> pristine;

QByteArray f_read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void s_put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    fuzz_support::s_property_fail(QStringLiteral("cannot write ") + path);
}

// Splits the input after its kind byte into two files: a 16-bit length, then the first file's
// bytes, then the second's.
std::pair<QByteArray, QByteArray> f_two_files(const QByteArray& rest) {
  if (rest.size() < 2) return {rest, {}};
  const int first = (static_cast<unsigned char>(rest[0]) << 8) | static_cast<unsigned char>(rest[1]);
  const QByteArray body = rest.mid(2);
  return {body.left(first), body.mid(first)};
}

QStringList f_items(const QListWidget& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
  return items;
}

// A file the program may have rewritten: every readable line it held is still there, in order.
void s_rewrite_check(const QString& path, const QByteArray& before, const LineEncodings& encodings) {
  const QByteArray after = f_read(path);
  if (after == before) return;
  const QString differ = fuzz_support::f_clean_lines_differ(fuzz_support::f_file_lines(before, encodings),
                                                            fuzz_support::f_file_lines(after, encodings));
  if (!differ.isEmpty())
    fuzz_support::s_property_fail(QStringLiteral("rewritten with nothing changed: ") + path + u' ' + differ);
}

// The text with its code units, which tell apart what prints alike.
QString f_shown(const QString& text) {
  QString units;
  for (const QChar c : text) units += QStringLiteral(" %1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
  return text + QStringLiteral(" [") + units.trimmed() + u']';
}

// A list loaded from a file whose every line can be read holds exactly those lines.
void s_load_check(const QString& when, const QStringList& items, const FileLines& file) {
  if (!file.f_decodable() || items == file.lines) return;
  qsizetype k = 0;
  while (k < items.size() && k < file.lines.size() && items[k] == file.lines[k]) ++k;
  fuzz_support::s_property_fail(QStringLiteral("%1: %2 lines read as %3 items, line %4 \"%5\" as \"%6\"")
                                    .arg(when)
                                    .arg(file.lines.size())
                                    .arg(items.size())
                                    .arg(k)
                                    .arg(f_shown(file.lines.value(k)), f_shown(items.value(k))));
}

void s_catalogue_run(TfMain& f, const QByteArray& rest) {
  const auto [names, attributes] = f_two_files(rest);
  s_put(f.catalogue_name_path, names);
  s_put(f.catalogue_attr_path, attributes);
  const FileLines name_lines = fuzz_support::f_file_lines(names, kUserLines);
  const FileLines attr_lines = fuzz_support::f_file_lines(attributes, kUserLines);
  s_dic_list_load(f);
  s_load_check(QStringLiteral("catalogue names"), f_items(*f.lb_dic_name), name_lines);
  s_load_check(QStringLiteral("catalogue attributes"), f_items(*f.lb_dic_num), attr_lines);
  if (f.lb_dic_name->count() > 0) {
    f.user_dic_no = 1;
    s_word_list_load(f);
  }
  s_dic_list_save(f);
  s_rewrite_check(f.catalogue_name_path, names, kUserLines);
  s_rewrite_check(f.catalogue_attr_path, attributes, kUserLines);
  s_dic_list_load(f);
  s_load_check(QStringLiteral("catalogue names saved"), f_items(*f.lb_dic_name), name_lines);
  s_load_check(QStringLiteral("catalogue attributes saved"), f_items(*f.lb_dic_num), attr_lines);
}

// Each word with its key, in an order of their own: what sorting must keep.
QList<std::pair<QString, QString>> f_word_pairs(const TfMain& f) {
  QList<std::pair<QString, QString>> pairs;
  const QStringList words = f_items(*f.lb_user_word);
  const QStringList keys = f_items(*f.lb_user_word_ndx);
  for (qsizetype k = 0; k < std::min(words.size(), keys.size()); ++k) pairs.append({keys[k], words[k]});
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

void s_word_lists_run(TfMain& f, const QByteArray& rest) {
  const auto [words, keys] = f_two_files(rest);
  f.user_dic_no = 1;
  const QString words_path = f_uwl_name(f, 0);
  const QString keys_path = f_uwl_name(f, 1);
  s_put(words_path, words);
  s_put(keys_path, keys);
  const FileLines word_lines = fuzz_support::f_file_lines(words, kUserLines);
  const FileLines key_lines = fuzz_support::f_file_lines(keys, kUserLines);
  s_word_list_load(f);
  s_load_check(QStringLiteral("word list"), f_items(*f.lb_user_word), word_lines);
  s_load_check(QStringLiteral("word keys"), f_items(*f.lb_user_word_ndx), key_lines);
  s_word_list_save(f);
  s_rewrite_check(words_path, words, kUserLines);
  s_rewrite_check(keys_path, keys, kUserLines);
  s_word_list_load(f);
  s_load_check(QStringLiteral("word list saved"), f_items(*f.lb_user_word), word_lines);
  s_load_check(QStringLiteral("word keys saved"), f_items(*f.lb_user_word_ndx), key_lines);

  const QList<std::pair<QString, QString>> pairs = f_word_pairs(f);
  s_word_sort(f, 0);
  s_word_list_save(f);
  s_word_list_load(f);
  const QList<std::pair<QString, QString>> sorted = f_word_pairs(f);
  for (qsizetype k = 0; k < std::min(pairs.size(), sorted.size()); ++k)
    if (sorted[k] != pairs[k])
      fuzz_support::s_property_fail(QStringLiteral("sorting parted word %1 from key %2")
                                        .arg(f_shown(pairs[k].second), f_shown(pairs[k].first)));
  if (sorted.size() != pairs.size())
    fuzz_support::s_property_fail(
        QStringLiteral("sorting made %1 pairs of %2").arg(sorted.size()).arg(pairs.size()));
}

void s_level_list_run(TfTutor& t, const QByteArray& rest) {
  const int level = rest.isEmpty() ? 0 : static_cast<unsigned char>(rest[0]) % 5;
  const QByteArray bytes = rest.mid(1);
  const QString path = fMain->level_list_prefix + QString::number(level) + fMain->data_ext;
  s_put(path, bytes);
  const FileLines lines = fuzz_support::f_file_lines(bytes, kTutorLines);
  s_level_lists_load(t);
  QListWidget& list = *f_code_list(t, QString::number(level));
  s_load_check(QStringLiteral("level list"), f_items(list), lines);
  s_level_lists_save(t);
  s_rewrite_check(path, bytes, kTutorLines);
  s_level_lists_load(t);
  s_load_check(QStringLiteral("level list saved"), f_items(list), lines);
}

void s_history_run(TfMain& f, const QByteArray& rest) {
  const QString& path = f.history_path_ru;
  s_put(path, rest);
  const FileLines lines = fuzz_support::f_file_lines(rest, kUserLines);
  s_history_load(*f.lbHistoryRu, path);
  s_load_check(QStringLiteral("history"), f_items(*f.lbHistoryRu), lines);
  f_history_save(*f.lbHistoryRu, path);
  s_rewrite_check(path, rest, kUserLines);
  s_history_load(*f.lbHistoryRu, path);
  s_load_check(QStringLiteral("history saved"), f_items(*f.lbHistoryRu), lines);
}

// Every section of the master as the phrasebook reads it.
QList<QStringList> f_sections(TfTutor& t) {
  QList<QStringList> sections;
  for (const QString& tag : data::f_phrasebook_tags()) {
    t_talk_load(t, tag.mid(3));
    sections << f_items(*t.lbLevel);
  }
  return sections;
}

void s_phrasebook_run(TfTutor& t, const QByteArray& rest) {
  s_put(t.talk_master_path, rest);
  const QList<QStringList> before = f_sections(t);
  for (const char* code : {"50", "51", "0100000", "0100011", "01t03t0011"}) {
    const QString c = QString::fromLatin1(code);
    t_talk_load(t, c);
    t_talk_save(t, c);
    t_talk_save(t, c);
  }
  const QList<QStringList> after = f_sections(t);
  for (qsizetype k = 0; k < before.size(); ++k)
    if (after[k] != before[k])
      fuzz_support::s_property_fail(QStringLiteral("saving sections as read changed section ") +
                                    data::f_phrasebook_tags()[k]);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TfMain& f = fuzz_support::f_sample_windows().main();
  const QString level_prefix = f.level_list_prefix;
  f.user_dic_no = 1;
  QStringList paths = {f.catalogue_name_path, f.catalogue_attr_path, f_uwl_name(f, 0),
                       f_uwl_name(f, 1),      f.history_path_ru,     fTutor->talk_master_path};
  for (int level = 0; level < 5; ++level) paths << level_prefix + QString::number(level) + f.data_ext;
  for (const QString& path : paths)
    pristine[path] = QFile::exists(path) ? std::optional<QByteArray>(f_read(path)) : std::nullopt;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  TfMain& f = fuzz_support::f_sample_windows().main();
  TfTutor& t = *fTutor;
  // Each input is a fresh start: the sample's files, and nothing blocked by an earlier input.
  for (auto it = pristine.cbegin(); it != pristine.cend(); ++it) {
    if (it.value())
      s_put(it.key(), *it.value());
    else
      QFile::remove(it.key());
  }
  f.catalogue_blocked = false;
  f.word_lists_blocked.clear();
  const QByteArray rest(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  switch (data[0] % 5) {
    case 0:
      s_catalogue_run(f, rest);
      break;
    case 1:
      s_word_lists_run(f, rest);
      break;
    case 2:
      s_level_list_run(t, rest);
      break;
    case 3:
      s_history_run(f, rest);
      break;
    case 4:
      s_phrasebook_run(t, rest);
      break;
  }
  return 0;
}
