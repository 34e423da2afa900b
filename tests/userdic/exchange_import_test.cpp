// The exchange file import: a dictionary carried whole into another installation, the questions
// about the file's version, identity and lock, and the three modes.
#include "userdic/exchange_import.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <optional>
#include <vector>

#include "data/dic_attr_line.h"
#include "exchange_fixture.h"
#include "fault_steps.h"
#include "lookup/search_dispatcher.h"
#include "platform/core/file_hooks.h"
#include "user_files_check.h"
#include "userdic/dic_catalogue.h"
#include "userdic/exchange_format.h"
#include "userdic/exchange_reader.h"

namespace {

using testing_support::f_bytes;
using testing_support::f_items;

// The pairs of the exported dictionary: a user headword with two translations and both
// descriptions, one of them under a subject field; a standard headword with a translation of its
// own and one it shares with the standard dictionary; a phrase; a stress on ё.
const ExchangeTest::Pair kPairs[] = {
    {"Кошка", 2, 0, "猫", "ねこ", "животное", "ペット", 0, 2},
    {"Кошка", 2, 0, "ネコ科", "ねこか", "", "", 1, 2},
    {"дом", 2, 0, "お宅", "おたく"},
    {"дом", 2, 0, "家", "いえ"},
    {"добрый вечер", 2, 9, "こんばんは", "こんばんは", "приветствие"},
    {"Ёжик", 1, 0, "ハリネズミ", "はりねずみ"},
};

// What a search shows for `word`: the translation list and the entry page, with ids (eight
// digits and more, which differ between installations) blotted out.
QString f_search_view(TfMain& f, const QString& word) {
  f.rbUserDic1->setChecked(true);
  f.rbInputMode0->setChecked(true);
  f.eInput->setText(word);
  s_find(f);
  QString page = QString::fromUtf8(f_bytes(f.st.install_folder + "samp0.htm"));
  page.replace(QRegularExpression("\\d{8,}"), "#");
  return f_items(*f.lbWordTrans).join("|") + "\n" + page;
}

// Where the header's stamp, writer version and identity start: their 14, 6 and 39 code units
// end just before the lock byte, which the directory follows.
struct HeaderAt {
  int stamp;
  int version;
  int identity;
};

HeaderAt f_header_at(const QByteArray& file) {
  const int stamp = f_dir_at(file) - 121 + 2;
  return {stamp, stamp + 28, stamp + 40};
}

void s_utf16_put(QByteArray& b, int at, const QString& text) {
  for (int i = 0; i < text.size(); ++i) {
    b[at + 2 * i] = static_cast<char>(text[i].unicode() & 0xFF);
    b[at + 2 * i + 1] = static_cast<char>(text[i].unicode() >> 8);
  }
}

// Every file and folder of a folder tree, by relative path (folders with empty contents).
QMap<QString, QByteArray> f_tree(const QString& folder) {
  QMap<QString, QByteArray> entries;
  QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString name = QDir(folder).relativeFilePath(path);
    entries.insert(name, it.fileInfo().isDir() ? QByteArray("<folder>") : f_bytes(path));
  }
  return entries;
}

class ExchangeImportTest : public ExchangeTest {
 protected:
  // Exports dictionary "First" holding kPairs; the exchange file's path (outside the
  // installation, which the round trip replaces).
  QString f_exported(TfMain& f) {
    for (const Pair& p : kPairs) s_register(f, p);
    EXPECT_EQ(f.lb_user_word->count(), static_cast<int>(std::size(kPairs)));
    const QString path = out_dir.path() + "/first.vud";
    EXPECT_FALSE(f_export_row(f, 0, path).isEmpty());
    return path;
  }
  QTemporaryDir out_dir;
};

TEST_F(ExchangeImportTest, RoundTripIntoAFreshInstallationGivesTheSameWordsAndPages) {
  TfMain& a = f_open();
  const QString path = f_exported(a);
  ExchangeHeader header;
  ExchangeReader reader(f_bytes(path));
  ASSERT_TRUE(f_exchange_header_read(reader, header));
  QStringList words_a = f_items(*a.lb_user_word);
  words_a.sort();
  QStringList views_a;
  for (const char* word : {"кошка", "дом", "добрый вечер", "ежик"}) views_a << f_search_view(a, word);

  windows.reset();
  TfMain& b = f_open();
  // The fresh installation lists a dictionary of the same identity, older than the file.
  boxes.expect_question(platform::kAnswerYes);
  EXPECT_EQ(f_import(b, path, 0), QStringList({"Import has completed."}));
  ASSERT_EQ(boxes.shown.size(), 4u);
  EXPECT_TRUE(boxes.shown[2].text.contains(") with older update(2024/01/05 09:30:00) than this("))
      << boxes.shown[2].text.toStdString();

  // A third catalogue row, current and selected, with the counted words and the file's stamp.
  ASSERT_EQ(b.lb_dic_num->count(), 3);
  EXPECT_EQ(b.user_dic_no, 3);
  EXPECT_EQ(b.lb_dic_name->currentRow(), 2);
  EXPECT_EQ(b.lb_dic_name->item(2)->text(), "First");
  const QString line = b.lb_dic_num->item(2)->text();
  EXPECT_EQ(line.mid(data::kDicStampPos - 1, 14), header.stamp);
  EXPECT_EQ(data::f_dic_count_text(line), QString::number(std::size(kPairs)));
  EXPECT_EQ(b.l_user_dic_name->text(), "First (6 items)");
  EXPECT_TRUE(b.b_dic_edit->isEnabled());
  EXPECT_TRUE(b.PageControl1->isTabVisible(b.PageControl1->indexOf(b.ts_word_list)));

  QStringList words_b = f_items(*b.lb_user_word);
  words_b.sort();
  EXPECT_EQ(words_b, words_a);
  // Saved: the catalogue and the word lists read back the same after a restart.
  windows.reset();
  TfMain& c = f_start();
  ASSERT_EQ(c.lb_dic_num->count(), 3);
  EXPECT_EQ(c.lb_dic_num->item(2)->text(), line);
  s_dic_use(c, 3);
  s_word_list_load(c);
  QStringList words_c = f_items(*c.lb_user_word);
  words_c.sort();
  EXPECT_EQ(words_c, words_a);
  int n = 0;
  for (const char* word : {"кошка", "дом", "добрый вечер", "ежик"})
    EXPECT_EQ(f_search_view(c, word), views_a[n++]) << word;
}

// A Japanese word of the user's own read with a reading of the standard dictionary: the file names
// the reading by its standard id, which an installation of the same dictionary reads back.
TEST_F(ExchangeImportTest, AUserWordWithAStandardReadingComesBackWhole) {
  TfMain& a = f_open();
  const Pair pairs[] = {{"бббббб", 0, 0, "お家", "いえ"}, {"вввввв", 0, 0, "住まい", "じゅうたく"}};
  for (const Pair& p : pairs) s_register(a, p);
  ASSERT_EQ(a.lb_user_word->count(), 2);
  const QString path = out_dir.path() + "/standard-readings.vud";
  ASSERT_FALSE(f_export_row(a, 0, path).isEmpty());
  QStringList words_a = f_items(*a.lb_user_word);
  words_a.sort();

  windows.reset();
  TfMain& b = f_open();
  boxes.expect_question(platform::kAnswerYes);  // the same dictionary is listed, older
  EXPECT_EQ(f_import(b, path, 0), QStringList({"Import has completed."}));
  QStringList words_b = f_items(*b.lb_user_word);
  words_b.sort();
  EXPECT_EQ(words_b, words_a);
  // The last entry's reading as the replay put it into the form.
  EXPECT_EQ(b.e_new_word_yomi->text(), "じゅうたく");
}

TEST_F(ExchangeImportTest, ReplayFillsTheFormAsTheUserTypedIt) {
  TfMain& f = f_open();
  const QString path = f_exported(f);
  s_dic_use(f, 2);
  // Pseudo import: the form holds the last entry, in group order (user headwords, then phrases).
  boxes.expect_question(platform::kAnswerYes);  // same identity as "First"
  EXPECT_EQ(f_import(f, path, 2), QStringList({"Import has completed."}));
  EXPECT_EQ(f.e_new_word_ru->text(), "добрый вечер");
  EXPECT_EQ(f.e_new_word_jp->text(), "こんばんは");
  EXPECT_EQ(f.e_rik->text(), "2");
  EXPECT_EQ(f.e_rik2->text(), "9");
  EXPECT_EQ(f.cb_hin->currentText(), "-----");
  EXPECT_EQ(f.Memo4->toPlainText(), "приветствие");
  EXPECT_EQ(f.Memo5->toPlainText(), "");
  EXPECT_EQ(f.cb_cate->currentText(), "----");
}

TEST_F(ExchangeImportTest, QuestionsAboutVersionIdentityAndLock) {
  TfMain& f = f_open();
  const QString path = f_exported(f);
  const QByteArray exported = f_bytes(path);
  const HeaderAt at = f_header_at(exported);
  const struct {
    const char* installed;  // VERSION of this installation
    const char* writer;     // the file's writer version
    const char* stamp;      // the file's update stamp; "" keeps the dictionary's own
    const char* identity;   // "" keeps the identity of "First"
    int answer;             // to the identity question; 0 when none is expected
    const char* says;       // a piece of the question or message; "" when none
    bool imports;
  } cases[] = {
      {"2.09.051", "209051", "", "", platform::kAnswerYes,
       "The same dictionary(First) is already registered.", true},
      {"2.09.051", "209051", "", "", platform::kAnswerNo, "", false},
      {"2.09.051", "209051", "20000101000000", "", platform::kAnswerYes, ") with newer update(", true},
      {"2.09.051", "209051", "29991231235959", "", platform::kAnswerNo, ") with older update(", false},
      {"2.09.051", "209051", "", "NEW-IDENTITY", 0, "", true},
      {"2.09.051", "209052", "", "NEW-IDENTITY", 0,
       "Brenvik version (209051) is older than User dictionary version (209052).", false},
      {"2.09.051", "20x052", "", "NEW-IDENTITY", 0, "", true},  // counts as 207000
      {"2.06.999", "20x052", "", "NEW-IDENTITY", 0, "(206999) is older than User dictionary version (207000)",
       false},
      // Without an installer's VERSION the program's own version stands in.
      {"", "209051", "", "NEW-IDENTITY", 0, "", true},
      {"", "209052", "", "NEW-IDENTITY", 0, "Brenvik version (209051) is older than User dictionary version",
       false},
  };
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    QByteArray file = exported;
    s_utf16_put(file, at.version, c.writer);
    if (*c.stamp) s_utf16_put(file, at.stamp, c.stamp);
    // Each new identity is new once: an imported dictionary keeps the identity of its file.
    if (*c.identity)
      s_utf16_put(file, at.identity, (c.identity + QString::number(n)).leftJustified(39, u' '));
    const QString patched = out_dir.path() + "/patched.vud";
    ASSERT_TRUE(testing_support::s_put(patched, file));
    s_version_set(c.installed);
    const int rows = f.lb_dic_num->count();
    if (c.answer != 0) boxes.expect_question(c.answer);
    const QStringList messages = f_import(f, patched, 0);
    const QString all = [&] {
      QStringList texts;
      for (const auto& s : boxes.shown) texts << s.text;
      return texts.join("\n");
    }();
    if (*c.says) {
      EXPECT_TRUE(all.contains(c.says)) << c.writer << " " << c.stamp << "\n" << all.toStdString();
    }
    EXPECT_EQ(f.lb_dic_num->count(), rows + (c.imports ? 1 : 0)) << c.writer << " " << c.stamp;
    EXPECT_EQ(messages.contains("Import has completed."), c.imports) << all.toStdString();
  }
  s_version_set("2.09.051");
}

TEST_F(ExchangeImportTest, AnInstallationImportsWhatItExportedWithOrWithoutAnInstallersVersion) {
  const struct {
    const char* settings;
    std::optional<QString> version;  // nothing: no VERSION at all
  } cases[] = {
      {"INSTALLDIR only, as settings of an earlier scripts/run", std::nullopt},
      {"INSTALLDIR and VERSION, as scripts/sample_install writes them", QString("2.09.051")},
      {"an empty VERSION", QString()},
      {"a VERSION of no version's shape", QString("1.0")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    {
      QSettings s(QSettings::IniFormat, QSettings::UserScope, "Orvandelle", "Brenvik");
      s.remove("2.0/VERSION");
      if (c.version) s.setValue("2.0/VERSION", *c.version);
    }
    TfMain& f = f_open();
    const QString path = f_exported(f);
    ExchangeHeader header;
    ExchangeReader reader(f_bytes(path));
    ASSERT_TRUE(f_exchange_header_read(reader, header));
    EXPECT_EQ(header.version, "209051");
    boxes.expect_question(platform::kAnswerYes);  // the same identity as "First"
    EXPECT_EQ(f_import(f, path, 0), QStringList({"Import has completed."}));
    EXPECT_EQ(f.lb_user_word->count(), static_cast<int>(std::size(kPairs)));
    windows.reset();
  }
}

TEST_F(ExchangeImportTest, LockOfTheNewDictionaryFollowsTheFileUnlessTheOwnerImports) {
  TfMain& f = f_open();
  const QString path = f_exported(f);
  QByteArray file = f_bytes(path);
  file[f_dir_at(file) - 1] = 1;  // locked
  const QString locked = out_dir.path() + "/locked.vud";
  ASSERT_TRUE(testing_support::s_put(locked, file));
  const struct {
    const char* user;
    QChar lock;
  } cases[] = {{"Someone", '1'}, {"Taro", '0'}};
  for (const auto& c : cases) {
    f.user_name = c.user;
    boxes.expect_question(platform::kAnswerYes);
    EXPECT_EQ(f_import(f, locked, 0), QStringList({"Import has completed."}));
    const QString line = f.lb_dic_num->item(f.lb_dic_num->count() - 1)->text();
    EXPECT_EQ(line.at(data::kDicLockPos - 1), c.lock) << c.user;
    EXPECT_EQ(f.b_dic_edit->isEnabled(), c.lock == '0') << c.user;
  }
  // Two imports of one file: two dictionaries of the same identity under two numbers.
  EXPECT_EQ(f.lb_dic_num->item(2)->text().left(3), "  3");
  EXPECT_EQ(f.lb_dic_num->item(3)->text().left(3), "  4");
  EXPECT_EQ(f.lb_dic_num->item(2)->text().mid(18, 39), f.lb_dic_num->item(3)->text().mid(18, 39));
}

TEST_F(ExchangeImportTest, CheckAndPseudoModesChangeNoFileAndNoCatalogue) {
  TfMain& f = f_open();
  const QString path = f_exported(f);
  s_dic_use(f, 2);
  const auto files = f_data_files();
  for (int mode : {1, 2}) {
    boxes.expect_question(platform::kAnswerYes);
    EXPECT_EQ(f_import(f, path, mode), QStringList({"Import has completed."})) << mode;
    EXPECT_EQ(f.lb_dic_num->count(), 2) << mode;
    EXPECT_EQ(f.user_dic_no, 2) << mode;
    EXPECT_EQ(f.lb_user_word->count(), 0) << mode;
    EXPECT_TRUE(f_data_files() == files) << mode;
    EXPECT_FALSE(f.st.exchange_file.is_open());
  }
  EXPECT_TRUE(f.Memo2->toPlainText().contains("[d03_0] - 6(6) records"));
  EXPECT_EQ(f.Memo1->toPlainText(), path);
}

TEST_F(ExchangeImportTest, NoAnswerCancelAndNoEntriesEndWithoutAWord) {
  TfMain& f = f_open();
  const QString empty = out_dir.path() + "/empty.vud";
  s_dic_use(f, 2);
  ASSERT_FALSE(f_export_row(f, 1, empty).isEmpty());  // "Second" holds no word
  const auto files = f_data_files();

  boxes.shown.clear();
  boxes.expect_question(platform::kAnswerNo);
  f.b_dic_import->click();
  boxes.expect_question(platform::kAnswerYes);
  boxes.expect_open_file(QString());
  f.b_dic_import->click();
  EXPECT_EQ(boxes.shown.size(), 3u);

  boxes.expect_question(platform::kAnswerYes);  // same identity as "Second"
  EXPECT_EQ(f_import(f, empty, 0), QStringList());
  EXPECT_EQ(f.lb_dic_num->count(), 2);
  EXPECT_TRUE(f_data_files() == files);
  EXPECT_EQ(f.st.user_dic_switch, 0);
}

TEST_F(ExchangeImportTest, RefusedEntriesAreNamedOnceAndTheOthersImported) {
  TfMain& f = f_open();
  const QString path = f_exported(f);
  QByteArray file = f_bytes(path);
  // Blank the reading ねこ of "猫" in group 682 (the only two-character reading there): a
  // registration without a reading is refused by the form's check.
  const int dir = f_dir_at(file);
  const int kana = f_be(file, dir + 8 * 7);
  const int kana_end = f_be(file, dir + 8 * 7 + 4);
  bool blanked = false;
  for (int at = kana; at < kana_end; at += 1 + f_be(file, at, 1)) {
    if (f_be(file, at, 1) != 2) continue;
    for (int i = 1; i <= 2; ++i) file[at + i] = static_cast<char>(0xFE);
    blanked = true;
  }
  ASSERT_TRUE(blanked);
  const QString damaged = out_dir.path() + "/refused.vud";
  ASSERT_TRUE(testing_support::s_put(damaged, file));
  boxes.expect_question(platform::kAnswerYes);
  const QStringList messages = f_import(f, damaged, 0);
  ASSERT_EQ(messages.size(), 2) << messages.join("\n").toStdString();
  EXPECT_TRUE(messages[0].startsWith("These entries cannot be registered and are left out:\r\n"));
  EXPECT_TRUE(messages[0].contains("Кошка / 猫")) << messages[0].toStdString();
  EXPECT_EQ(messages[0].count("\r\n"), 1);
  EXPECT_EQ(messages[1], "Import has completed.");
  EXPECT_EQ(f.lb_user_word->count(), 5);
  EXPECT_EQ(data::f_dic_count_text(f.lb_dic_num->item(2)->text()), "5");
}

TEST_F(ExchangeImportTest, EntriesThatTheEntriesBeforeThemMakeRefusableAreNamedAndLeftOut) {
  using Pairs = std::vector<Pair>;
  const struct {
    const char* what;
    Pairs pairs;        // the file's pairs, in group 03 order
    bool repeat;        // the second pair's entry is written again over the third's
    Pairs kept;         // the same file less the refused entry
    const char* into;   // the importing installation's fixture
    QString refused;    // the line of the refused list
    QStringList filed;  // the new dictionary's word list, sorted
  } cases[] = {
      {"one pair twice",
       {{"дом", 2, 0, "お宅", "おたく"}, {"кошка", 2, 0, "猫", "ねこ"}, {"кошка", 2, 0, "ネコ科", "ねこか"}},
       true,
       {{"дом", 2, 0, "お宅", "おたく"}, {"кошка", 2, 0, "猫", "ねこ"}},
       "userdic/fixtures/register.txt",
       "3: кошка / 猫 - The same translation is already registered.",
       {"дом / お宅 [おたく]", "кошка / 猫 [ねこ]"}},
      {"a translation after number 255",
       {{"кот", 0, 0, "犬", "いぬ"}, {"кот", 0, 0, "狐", "きつね"}, {"собака", 2, 0, "犬", "いぬ"}},
       false,
       {{"кот", 0, 0, "犬", "いぬ"}, {"собака", 2, 0, "犬", "いぬ"}},
       "userdic/fixtures/full_headword.txt",
       "2: кот / 狐 - No more translations can be registered to this word.",
       {"кот / 犬 [いぬ]", "собака / 犬 [いぬ]"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Dictionary "First" holds the file's pairs, "Second" the kept ones.
    TfMain& a = f_open();
    for (const Pair& p : c.pairs) s_register(a, p);
    s_dic_use(a, 2);
    for (const Pair& p : c.kept) s_register(a, p);
    const QString kept = out_dir.path() + "/kept.vud";
    ASSERT_FALSE(f_export_row(a, 1, kept).isEmpty());
    const QString path = out_dir.path() + "/refusing.vud";
    QByteArray file = f_export_row(a, 0, path);
    if (c.repeat) {
      const int index = f_be(file, f_dir_at(file) + 4);  // group 03's index block
      file.replace(index + 4 + 2 * 9, 9, file.mid(index + 4 + 9, 9));
      ASSERT_TRUE(testing_support::s_put(path, file));
    }
    windows.reset();

    // The refused entry writes nothing: the import takes exactly the steps of the file without it.
    int steps[2] = {0, 0};
    for (int with_refused : {0, 1}) {
      TfMain& b = f_open(c.into);
      boxes.expect_question(platform::kAnswerYes);  // both fixtures list the identities of the file
      platform::s_fault_arm(0);
      const QStringList messages = f_import(b, with_refused ? path : kept, 0);
      steps[with_refused] = platform::f_fault_steps();
      platform::s_fault_disarm();
      ASSERT_EQ(messages.size(), 1 + with_refused) << messages.join("\n").toStdString();
      if (with_refused) {
        EXPECT_EQ(messages[0], "These entries cannot be registered and are left out:\r\n" + c.refused);
      }
      EXPECT_EQ(messages.last(), "Import has completed.");
      QStringList filed = f_items(*b.lb_user_word);
      filed.sort();
      EXPECT_EQ(filed, c.filed) << f_items(*b.lb_user_word_ndx).join(" ").toStdString()
                                << messages.join("|").toStdString();
      EXPECT_EQ(data::f_dic_count_text(b.lb_dic_num->item(b.lb_dic_num->count() - 1)->text()), "2");
      EXPECT_EQ(testing_support::f_user_file_problems(b.st), QStringList());
      windows.reset();
    }
    EXPECT_EQ(steps[1], steps[0]);
  }
  // The translation that took the last number: 255 on the standard headword 101.
  TfMain& b = f_open("userdic/fixtures/full_headword.txt");
  const QString path = out_dir.path() + "/refusing.vud";
  boxes.expect_question(platform::kAnswerYes);
  EXPECT_EQ(f_import(b, path, 0).last(), "Import has completed.");
  EXPECT_TRUE(f_items(*b.lb_user_word_ndx).contains("000000101255"))
      << f_items(*b.lb_user_word_ndx).join(" ").toStdString();
}

TEST_F(ExchangeImportTest, AnImportThatFailsAtAnyStepLeavesEveryFileAsItWas) {
  TfMain& f = f_open();
  const QString path = f_exported(f);
  s_dic_use(f, 2);
  const auto before = f_data_files();
  const QStringList catalogue = f_items(*f.lb_dic_num);

  struct Run {
    QStringList messages;
    int steps;
    QStringList preparing;  // what each step was (fault_steps.h)
  };
  const auto run = [&](int fail_at) {
    boxes.expect_question(platform::kAnswerYes);  // same identity as "First"
    platform::s_fault_arm(fail_at);
    const QStringList messages = f_import(f, path, 0);
    const Run r{messages, platform::f_fault_steps(), platform::f_fault_steps_preparing()};
    platform::s_fault_disarm();
    return r;
  };
  // Counted once, then undone by hand to fail each step in turn.
  const auto [done, steps, preparing] = run(0);
  ASSERT_EQ(preparing.size(), steps);
  ASSERT_EQ(done.last(), "Import has completed.");
  ASSERT_EQ(f.lb_dic_num->count(), 3);
  const auto after = f_data_files();
  for (auto it = before.begin(); it != before.end(); ++it)
    ASSERT_TRUE(testing_support::s_put(install->data_folder() + it.key(), it.value()));
  for (const QString& name : after.keys())
    if (!before.contains(name)) QFile::remove(install->data_folder() + name);
  s_dic_list_load(f);
  s_dic_use(f, 2);

  for (int n = 1; n <= steps; ++n) {
    const QStringList messages = run(n).messages;
    const std::string step = testing_support::f_step_name(n, steps, preparing[n - 1]);
    EXPECT_TRUE(f_data_files() == before) << step;
    EXPECT_EQ(f_items(*f.lb_dic_num), catalogue) << step;
    EXPECT_EQ(f.user_dic_no, 2) << step;
    // The one message that kind of step tells: a copy the journal could not keep, or a user file
    // that could not be written.
    ASSERT_EQ(messages.size(), 1) << step << ": " << messages.join("|").toStdString();
    EXPECT_TRUE(
        testing_support::f_step_told(preparing[n - 1], install->data_folder()).match(messages[0]).hasMatch())
        << step << ": " << messages[0].toStdString();
    ASSERT_FALSE(HasFailure()) << "stopped at " << step;
  }
  EXPECT_EQ(run(steps + 1).messages.last(), "Import has completed.");
  EXPECT_EQ(f.lb_user_word->count(), static_cast<int>(std::size(kPairs)));
}

// Memory running out anywhere in the import fails it as a failed write does: every file as it
// was, the catalogue too, and one message saying that memory ran out, in either language.
TEST_F(ExchangeImportTest, AnImportThatRunsOutOfMemoryLeavesEveryFileAsItWasAndSaysSo) {
  TfMain& f = f_open();
  const QString path = f_exported(f);
  // A dictionary of its own: no question about the file's identity, wherever memory runs out.
  QByteArray file = f_bytes(path);
  s_utf16_put(file, f_header_at(file).identity, QString("ANOTHER-DICTIONARY").leftJustified(39, u' '));
  ASSERT_TRUE(testing_support::s_put(path, file));
  s_dic_use(f, 2);
  const auto before = f_data_files();
  const QStringList catalogue = f_items(*f.lb_dic_num);
  const auto run = [&](int fail_at, int lang) {
    f.st.lang_flag = lang;
    platform::s_memory_fault_arm(fail_at);
    const QStringList messages = f_import(f, path, 0);
    const int growths = platform::f_memory_growths();
    platform::s_memory_fault_disarm();
    f.st.lang_flag = 0;
    return std::make_pair(messages, growths);
  };
  // The files put back as they were, written anew: each run starts, as a failed one leaves the
  // next, with tables the check has to read.
  const auto put_back = [&] {
    for (auto it = before.begin(); it != before.end(); ++it)
      ASSERT_TRUE(testing_support::s_put(install->data_folder() + it.key(), it.value()));
    for (const QString& name : f_data_files().keys())
      if (!before.contains(name)) QFile::remove(install->data_folder() + name);
    s_dic_list_load(f);
    s_dic_use(f, 2);
  };
  put_back();
  // Counted on a copy of the installation's files, put back afterwards.
  const int growths = run(0, 0).second;
  ASSERT_GT(growths, 10);
  put_back();

  const QString en = QStringLiteral(
      "Memory ran out: the operation could not be completed. The user dictionaries are left as they were "
      "before this operation.");
  const QString jp = QStringLiteral("メモリが不足したため、操作を完了できませんでした。ユーザ辞書はこの操作の前の状態のままです。");
  const struct {
    int fail_at;
    int lang;
  } cases[] = {{1, 0}, {growths / 2, 1}, {growths, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fail_at);
    const QStringList messages = run(c.fail_at, c.lang).first;
    EXPECT_EQ(messages, QStringList({c.lang == 0 ? en : jp}));
    EXPECT_TRUE(f_data_files() == before);
    EXPECT_EQ(f_items(*f.lb_dic_num), catalogue);
    EXPECT_EQ(f.user_dic_no, 2);
  }
  EXPECT_EQ(run(growths + 1, 0).first.last(), "Import has completed.");
  EXPECT_EQ(f.lb_user_word->count(), static_cast<int>(std::size(kPairs)));
}

// Damaged user tables would refuse every entry one by one and leave an empty dictionary: the
// import is refused whole, with the registration's message naming the damaged file, and nothing
// of the installation changes.
TEST_F(ExchangeImportTest, AnImportOverDamagedUserFilesIsRefusedWholeAndCreatesNothing) {
  const auto cut_short = [](QByteArray& b) { b.chop(1); };
  const auto count_past_the_end = [](QByteArray& b) { s_be_set(b, 0, 0x00100000); };
  // The last byte of the first record's id: records are (s_dic 2, i_mid 4, r2j 1, id 4).
  const auto first_id_changed = [](QByteArray& b) { b[4 + 10] = '\x7F'; };
  const auto last_record_dropped = [](QByteArray& b) { s_be_set(b, 0, f_be(b, 0) - 1); };
  const auto first_address_past_the_end = [](QByteArray& b) { s_be_set(b, 4 + 4, 0x7FFFFFFF); };
  const struct {
    const char* what;
    data::UserFile damaged;
    std::function<void(QByteArray&)> damage;
    data::UserFile named;  // the file at fault: a record without its twin names the twin's index
    int lang;
    QString says;  // after the file's path
  } cases[] = {
      {"an _8 index cut short", data::du61_8, cut_short, data::du61_8, 0,
       " is damaged: its record count does not fit the file."},
      {"the same in Japanese", data::du61_8, cut_short, data::du61_8, 1,
       "が壊れています。(レコード数がファイルの長さに合いません)"},
      {"a count that does not fit", data::du03_8, count_past_the_end, data::du03_8, 0,
       " is damaged: its record count does not fit the file."},
      {"a _9 twin naming another description", data::du04_9, first_id_changed, data::du04_9, 0,
       " is damaged: a reference in it does not match the records it names."},
      {"a description record without its _9 twin", data::du04_9, last_record_dropped, data::du04_8, 0,
       " is damaged: a reference in it does not match the records it names."},
      {"an address past the records", data::du1_1, first_address_past_the_end, data::du1_1, 0,
       " is damaged: an address in it points outside its records."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TfMain& f = f_open();
    const QString path = f_exported(f);
    // A dictionary of a new identity: no question comes between the file and the import.
    QByteArray file = f_bytes(path);
    s_utf16_put(file, f_header_at(file).identity, QString("ANOTHER-DICTIONARY").leftJustified(39, u' '));
    ASSERT_TRUE(testing_support::s_put(path, file));
    QByteArray bytes = f_bytes(f.st.user_file_path[c.damaged]);
    c.damage(bytes);
    ASSERT_TRUE(testing_support::s_put(f.st.user_file_path[c.damaged], bytes));
    f.st.lang_flag = c.lang;
    s_dic_use(f, 2);
    const QStringList catalogue = f_items(*f.lb_dic_num);
    const auto before = f_tree(install->folder());

    const QStringList messages = f_import(f, path, 0);
    const QString& named = f.st.user_file_path[c.named];
    const QString told = (c.lang == 0 ? "File " : "ファイル") + named + c.says;
    EXPECT_EQ(messages, QStringList({told}));
    EXPECT_TRUE(f_tree(install->folder()) == before);
    EXPECT_EQ(f_items(*f.lb_dic_num), catalogue);
    EXPECT_EQ(f.user_dic_no, 2);
    EXPECT_FALSE(f.st.exchange_file.is_open());
    windows.reset();
  }
}

// A disk that fails a read (EIO) leaves a sound file: the import says it could not be read, with
// the system's reason in the interface language, and changes nothing; once the disk reads again
// the import goes through. The first operation of a run finds it in its check of every table; a
// later one, whose check the tables passed unchanged, when it reads the file, and then fails whole.
TEST_F(ExchangeImportTest, AUserFileTheDiskCannotReadIsToldUnreadableNotDamaged) {
  const struct {
    const char* what;
    data::UserFile file;
    int error;
    int lang;
    QString says;  // after the file's path
    bool checked_before;  // the tables passed the check earlier in the same run
  } cases[] = {
      {"an index", data::du61_8, EIO, 0, " cannot be read: Input/output error.", false},
      {"an index, read by the import", data::du61_8, EIO, 0, " cannot be read: Input/output error.", true},
      {"the records, in Japanese", data::du03_0, EIO, 1, "を読み込めません。(入出力エラー)", false},
      {"the records, read by the import, in Japanese", data::du03_0, EIO, 1,
       "を読み込めません。(入出力エラー)", true},
      {"a text heap", data::du04_0, EIO, 0, " cannot be read: Input/output error.", false},
      {"a stale network file", data::du04_0, ESTALE, 0, " cannot be read: Stale file handle.", false},
      {"a stale network file, in Japanese", data::du04_0, ESTALE, 1, "を読み込めません。(エラー番号 116)",
       true},
      {"a device gone, in Japanese", data::du61_8, ENXIO, 1, "を読み込めません。(エラー番号 6)", false},
      {"memory, in Japanese", data::du03_0, ENOMEM, 1, "を読み込めません。(メモリが足りません)", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TfMain& exporter = f_open();
    const QString path = f_exported(exporter);
    QByteArray file = f_bytes(path);
    s_utf16_put(file, f_header_at(file).identity, QString("ANOTHER-DICTIONARY").leftJustified(39, u' '));
    ASSERT_TRUE(testing_support::s_put(path, file));
    // The program started again on the same files, or the run whose registrations passed the check.
    if (!c.checked_before) windows.reset();
    TfMain& f = c.checked_before ? exporter : f_start();
    f.user_name = "Someone";
    f.st.lang_flag = c.lang;
    s_dic_use(f, 2);
    const QStringList catalogue = f_items(*f.lb_dic_num);
    const auto before = f_tree(install->folder());
    const QString& unreadable = f.st.user_file_path[c.file];

    platform::s_read_fault_set(unreadable, c.error);
    const QStringList messages = f_import(f, path, 0);
    platform::s_read_fault_set(QString(), 0);
    QString told = (c.lang == 0 ? "File " : "ファイル") + unreadable + c.says;
    if (c.checked_before)
      told += c.lang == 0
                  ? QStringLiteral(" The user dictionaries are left as they were before this operation.")
                  : QStringLiteral("ユーザ辞書はこの操作の前の状態のままです。");
    EXPECT_EQ(messages, QStringList({told}));
    EXPECT_TRUE(f_tree(install->folder()) == before);
    EXPECT_EQ(f_items(*f.lb_dic_num), catalogue);

    f.st.lang_flag = 0;
    EXPECT_EQ(f_import(f, path, 0).last(), "Import has completed.");
    windows.reset();
  }
}

TEST_F(ExchangeImportTest, ABlockedCatalogueRefusesTheImportBeforeAnyQuestion) {
  TfMain& f = f_open();
  const QString path = f_exported(f);
  const auto before = f_data_files();
  f.catalogue_blocked = true;
  boxes.shown.clear();
  boxes.expect_message();
  f.b_dic_import->click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.messages().first().contains("cannot be added"))
      << boxes.messages().join("|").toStdString();
  EXPECT_TRUE(f_data_files() == before);
  // The data check writes nothing and still runs.
  boxes.expect_question(platform::kAnswerYes);
  EXPECT_EQ(f_import(f, path, 1), QStringList({"Import has completed."}));
}

}  // namespace
