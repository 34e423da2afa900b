// Exchange files imported into the sample installation: the checks of the whole file, the data
// check listing (made of any file whose header and directory can be read), the import proper and
// the pseudo import, which replays every entry into the registration form. Besides no crash, no
// sanitizer report and no hang:
// - an import that completes leaves user files that pass the consistency check, and has filed
//   the file's entries less those it names as refused: the pairs the new dictionary holds, read
//   back as the registration form loads a pair, against the entries read from the file apart
//   from the import (compared by Russian text, translation and reading);
// - an import that is refused, and one whose write fails (one of its writes, picked by the input,
//   made to fail), leaves every file of the installation byte for byte as it was;
// - the pseudo import writes nothing;
// - no import leaves its journal or its file open.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QMap>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <memory>

#include "data/headword_text.h"
#include "data/text_code.h"
#include "data/translation_record.h"
#include "mainwin/app_windows.h"
#include "mainwin/tf_main.h"
#include "platform/core/dialogs.h"
#include "platform/core/file_hooks.h"
#include "platform/core/registry.h"
#include "platform/widgets.h"
#include "support/exchange_entries.h"
#include "support/fuzz_app.h"
#include "userdic/dic_catalogue.h"
#include "userdic/exchange_check.h"
#include "userdic/exchange_format.h"
#include "userdic/exchange_import.h"
#include "userdic/exchange_listing.h"
#include "userdic/exchange_reader.h"
#include "userdic/pair_records.h"
#include "userdic/user_files_check.h"
#include "userdic/user_operation.h"
#include "userdic/word_lists.h"

namespace {

using Files = QMap<QString, QByteArray>;

struct Harness {
  platform::ScriptedDialogs boxes;
  QString path;        // where each input is put for the import to open
  Files installation;  // every file of the sample installation before any import
};

Harness* harness = nullptr;

QByteArray f_read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Files f_files(const QString& folder) {
  Files files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files[path] = f_read(path);
  }
  return files;
}

QString f_journal_folder(const TfMain& f) { return f.st.data_folder() + QStringLiteral("undo"); }

// Empty when the installation holds exactly `files`; else the first file that differs.
QString f_files_differ(const TfMain& f, const Files& files) {
  const Files now = f_files(f.st.install_folder);
  for (auto it = files.cbegin(); it != files.cend(); ++it)
    if (now.value(it.key()) != it.value() || !now.contains(it.key())) return it.key();
  for (auto it = now.cbegin(); it != now.cend(); ++it)
    if (!files.contains(it.key())) return it.key();
  return {};
}

// Puts the installation back as it was before any import and reads the user files as start-up
// reads them.
void s_installation_restore(TfMain& f) {
  QDir(f_journal_folder(f)).removeRecursively();
  const Files now = f_files(f.st.install_folder);
  for (auto it = now.cbegin(); it != now.cend(); ++it)
    if (!harness->installation.contains(it.key())) QFile::remove(it.key());
  for (auto it = harness->installation.cbegin(); it != harness->installation.cend(); ++it) {
    if (now.value(it.key()) == it.value() && now.contains(it.key())) continue;
    QFile out(it.key());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(it.value()) != it.value().size())
      fuzz_support::s_property_fail(QStringLiteral("cannot restore ") + it.key());
  }
  f.catalogue_blocked = false;
  f.word_lists_blocked.clear();
  f.user_dic_no = 0;
  s_dic_list_load(f);
  s_word_list_load(f);
}

// The messages the import showed.
QStringList f_import(TfMain& f, QRadioButton* mode) {
  platform::ScriptedDialogs& boxes = harness->boxes;
  mode->setChecked(true);
  boxes.script.clear();
  boxes.expect_question(platform::kAnswerYes);
  boxes.expect_open_file(harness->path);
  boxes.expect_question(platform::kAnswerYes);  // a dictionary of the same identity is registered
  b_dic_importClick(f);
  const QStringList messages = boxes.messages();
  boxes.shown.clear();
  boxes.unexpected.clear();
  if (f.st.exchange_file.is_open())
    fuzz_support::s_property_fail(QStringLiteral("the import file stayed open"));
  if (!QDir(f_journal_folder(f)).isEmpty())
    fuzz_support::s_property_fail(QStringLiteral("an import left its journal"));
  return messages;
}

// The entry numbers (1-based) that the import's list of refused entries names: the lines
// "<number>: <Russian> / <translation> - <why>" under its first line.
QSet<int> f_refused_numbers(const QStringList& messages) {
  QSet<int> numbers;
  for (const QString& message : messages) {
    const QStringList lines = message.split(QStringLiteral("\r\n"));
    if (lines.first() != QStringLiteral("These entries cannot be registered and are left out:") &&
        lines.first() != QStringLiteral("次の項目は登録できないため、インポートしません:"))
      continue;
    for (qsizetype i = 1; i < lines.size(); ++i) {
      bool ok = false;
      const int number = lines[i].section(u':', 0, 0).toInt(&ok);
      if (ok) numbers.insert(number);
    }
  }
  return numbers;
}

// The pairs of the current dictionary (the one the import made), read back through the
// functions that load a pair into the registration form.
QList<fuzz_support::ExchangeEntry> f_filed_entries(TfMain& f) {
  QList<fuzz_support::ExchangeEntry> filed;
  for (const testing_support::HeldPair& p : testing_support::f_held_pairs(f.st)) {
    if (p.dic != f.user_dic_no) continue;
    const QString ru = data::i_mid2tan1(f.st, p.i_mid, data::kKindRu);
    data::TranslationFields t;
    int i_tan_h = 0;
    int i_tan_f = 0;
    QString reading;
    if (f_pair_translation(f, p.i_mid, p.r2j, t) && f_pair_jp_word(f, t.i_mid_jp, i_tan_h, i_tan_f))
      reading = data::f_text_read(f.st, i_tan_f, data::kKindKanaReading);
    filed << fuzz_support::f_entry_compared(f.st, ru, t.text, reading);
  }
  return filed;
}

QString f_entries_text(const QList<fuzz_support::ExchangeEntry>& entries) {
  QStringList lines;
  for (const fuzz_support::ExchangeEntry& e : entries) lines << e.ru + u'/' + e.jp + u'/' + e.reading;
  return lines.join(QStringLiteral("; "));
}

// Fails unless the current dictionary holds exactly the file's entries less the refused ones.
void s_filed_check(TfMain& f, const QByteArray& bytes, const ExchangeDir& dir, const QStringList& messages) {
  const QSet<int> refused = f_refused_numbers(messages);
  QList<fuzz_support::ExchangeEntry> expected;
  const QList<fuzz_support::ExchangeEntry> entries = fuzz_support::f_exchange_entries(f, bytes, dir);
  for (qsizetype k = 0; k < entries.size(); ++k)
    if (!refused.contains(static_cast<int>(k) + 1)) expected << entries[k];
  QList<fuzz_support::ExchangeEntry> filed = f_filed_entries(f);
  std::sort(expected.begin(), expected.end());
  std::sort(filed.begin(), filed.end());
  if (filed != expected)
    fuzz_support::s_property_fail(QStringLiteral("the import filed [") + f_entries_text(filed) +
                                  QStringLiteral("] for the file's entries less the refused [") +
                                  f_entries_text(expected) + u']');
}

void s_unchanged_check(const TfMain& f, const char* what) {
  const QString differ = f_files_differ(f, harness->installation);
  if (!differ.isEmpty())
    fuzz_support::s_property_fail(QLatin1StringView(what) + QStringLiteral(" changed ") + differ);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TfMain& f = fuzz_support::f_sample_windows().main();
  harness = new Harness;
  {
    platform::Registry reg;
    reg.write_text("2.0", "VERSION", "9.99.999");  // newer than any file, so every file is read on
    reg.sync();
  }
  f.st.lang_flag = 0;
  f.user_name = QStringLiteral("sample");
  harness->boxes.allow_messages = true;
  platform::set_dialogs(&harness->boxes);
  static QTemporaryDir dir;
  harness->path = dir.path() + "/input.vud";
  harness->installation = f_files(f.st.install_folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TfMain& f = fuzz_support::f_sample_windows().main();
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  ExchangeHeader header;
  ExchangeDir dir{};
  ExchangeReader reader(bytes);
  if (!f_exchange_header_read(reader, header) || !f_exchange_dir_read(reader, header.size, dir)) return 0;
  const bool sound =
      f_exchange_header_fault(header).isEmpty() &&
      f_exchange_fault(reader, header, dir, f.st.user_entry_base, f.st.user_phrase_base).isEmpty();
  if (f_exchange_listing(f.st, reader, dir).isEmpty())
    fuzz_support::s_property_fail(QStringLiteral("no listing"));
  {
    QFile file(harness->path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
      fuzz_support::s_property_fail(QStringLiteral("cannot write ") + harness->path);
  }

  s_installation_restore(f);
  const int rows = f.lb_dic_num->count();
  platform::s_fault_arm(0);
  const QStringList messages = f_import(f, f.rbImportCheck0);
  const int steps = platform::f_fault_steps();
  platform::s_fault_disarm();
  // A completed import adds one dictionary to the catalogue; anything else is refused or failed.
  const bool imported = f.lb_dic_num->count() == rows + 1;
  if (imported && !sound)
    fuzz_support::s_property_fail(QStringLiteral("a file that fails the checks was imported"));
  if (imported) {
    const QStringList problems = testing_support::f_user_file_problems(f.st);
    if (!problems.isEmpty())
      fuzz_support::s_property_fail(QStringLiteral("the import left the user files inconsistent: ") +
                                    problems.join(QStringLiteral("; ")));
    s_filed_check(f, bytes, dir, messages);
  } else {
    s_unchanged_check(f, "an import that did not complete");
  }

  if (imported && steps > 0) {
    // The same import again with one of its writes failing, which one taken from the input.
    s_installation_restore(f);
    platform::s_fault_arm(1 + static_cast<int>(qHash(bytes) % static_cast<size_t>(steps)));
    f_import(f, f.rbImportCheck0);
    platform::s_fault_disarm();
    s_unchanged_check(f, "an import whose write failed");
  }

  if (sound) {
    s_installation_restore(f);
    f_import(f, f.rbImportCheck2);
    s_unchanged_check(f, "the pseudo import");
  }
  return 0;
}
