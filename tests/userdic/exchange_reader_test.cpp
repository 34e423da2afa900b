// The exchange file read in pieces: fields and texts that straddle its pieces read as the whole
// file gives them, a read that fails or a file cut short is told and ends the reading, and an
// import whose file fails a read, or is cut short, after its checks is told as a file that cannot
// be read, with every file as it was.
#include "userdic/exchange_reader.h"

#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cerrno>
#include <functional>

#include "exchange_fixture.h"
#include "platform/core/binary_file.h"
#include "platform/core/file_hooks.h"
#include "userdic/exchange_format.h"

namespace {

using testing_support::f_bytes;
using testing_support::f_items;

// Bytes in which no run of four repeats nearby, so that a field read from a wrong place shows.
QByteArray f_pattern(int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

qint64 f_expected(const QByteArray& bytes, qint64 pos, int width) {
  qint64 v = 0;
  for (int i = 0; i < width; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[pos + i]);
  return v;
}

class ExchangeReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    path = dir.filePath("pieces.vud");
    ASSERT_TRUE(testing_support::s_put(path, whole));
    ASSERT_TRUE(f_exchange_open(file, path));
  }
  void TearDown() override { platform::s_read_fault_set(QString(), 0); }

  const QByteArray whole = f_pattern(200'000);
  QTemporaryDir dir;
  QString path;
  platform::BinaryFile file;
};

TEST_F(ExchangeReaderTest, FieldsAndTextsAnywhereReadAsTheWholeFileGivesThem) {
  ExchangeReader reader(file);
  ASSERT_EQ(reader.size(), whole.size());
  // Every position in order: whatever the pieces' size, fields run across each of their ends.
  for (qint64 pos = 0; pos + 4 <= whole.size(); ++pos)
    for (int width = 1; width <= 4; ++width)
      ASSERT_EQ(reader.f_be_at(pos, width, whole.size()), f_expected(whole, pos, width))
          << pos << "/" << width;
  // Far apart and back, as a replay reads an index and its records by turns, and texts longer
  // than any piece.
  for (qint64 k = 0; k < 3000; ++k) {
    const qint64 pos = (k * 40'503) % (whole.size() - 70'000);
    const qint64 n = std::array<qint64, 5>{1, 9, 300, 20'000, 70'000}[k % 5];
    QByteArray text;
    ASSERT_TRUE(reader.f_bytes_at(pos, n, text)) << pos << "+" << n;
    ASSERT_EQ(text, whole.mid(pos, n)) << pos << "+" << n;
    ASSERT_EQ(reader.f_be_at(whole.size() - 3 - pos, 3, whole.size()),
              f_expected(whole, whole.size() - 3 - pos, 3));
  }
  EXPECT_FALSE(reader.f_read_failed());
}

TEST_F(ExchangeReaderTest, WhatLiesOutsideTheFileOrItsBlockIsNotReadAndNoFailure) {
  ExchangeReader reader(file);
  const qint64 size = whole.size();
  const struct {
    qint64 pos;
    int width;
    qint64 end;
    qint64 expected;
  } fields[] = {
      {-1, 1, size, -1},
      {size - 3, 4, size, -1},
      {size, 1, size, -1},
      {100, 4, 103, -1},  // past the end of its block
      {100, 4, size + 50, f_expected(whole, 100, 4)},
      {size - 4, 4, size + 50, f_expected(whole, size - 4, 4)},
  };
  for (const auto& c : fields) EXPECT_EQ(reader.f_be_at(c.pos, c.width, c.end), c.expected) << c.pos;
  QByteArray text;
  EXPECT_FALSE(reader.f_bytes_at(size - 10, 11, text));
  EXPECT_FALSE(reader.f_bytes_at(-1, 2, text));
  EXPECT_TRUE(reader.f_bytes_at(size - 10, 10, text));
  EXPECT_EQ(text, whole.right(10));
  EXPECT_FALSE(reader.f_read_failed());
}

// A disk that fails in the middle of the file, and a file another program cuts short after the
// reader took its size: the read fails (never the program), and the reader answers nothing more,
// not even what it read before.
TEST_F(ExchangeReaderTest, AReadThatFailsInTheMiddleEndsTheReading) {
  const std::function<void()> damages[] = {
      [&] { platform::s_read_fault_set(path, EIO); },
      [&] { ASSERT_TRUE(QFile::resize(path, 20'000)); },
  };
  for (const auto& damage : damages) {
    platform::BinaryFile opened;
    ASSERT_TRUE(f_exchange_open(opened, path));
    ExchangeReader reader(opened);
    ASSERT_EQ(reader.f_be_at(10, 4, whole.size()), f_expected(whole, 10, 4));
    damage();
    EXPECT_EQ(reader.f_be_at(150'000, 4, whole.size()), -1);
    EXPECT_TRUE(reader.f_read_failed());
    EXPECT_EQ(reader.f_be_at(10, 4, whole.size()), -1);
    platform::s_read_fault_set(QString(), 0);
    ASSERT_TRUE(testing_support::s_put(path, whole));
  }
}

// Answers as the scripted boxes do, and damages the file while the question about its identity
// is shown (after its checks), or else as it is chosen (before any read).
class BoxDamage : public platform::Dialogs {
 public:
  BoxDamage(platform::ScriptedDialogs& boxes, bool at_question, std::function<void()> damage)
      : boxes_(boxes), at_question_(at_question), damage_(std::move(damage)) {
    platform::set_dialogs(this);
  }
  ~BoxDamage() override { platform::set_dialogs(&boxes_); }
  BoxDamage(const BoxDamage&) = delete;
  BoxDamage& operator=(const BoxDamage&) = delete;

  void message(const QString& text) override { boxes_.message(text); }
  int question(const QString& title, const QString& text) override {
    if (at_question_ && text.startsWith("The same dictionary")) s_damage();
    return boxes_.question(title, text);
  }
  int question_cancel(const QString& title, const QString& text) override {
    return boxes_.question_cancel(title, text);
  }
  std::optional<QString> input(const QString& caption, const QString& prompt, const QString& text) override {
    return boxes_.input(caption, prompt, text);
  }
  QString open_file(const QString& caption, const QString& folder, const QString& filter) override {
    if (!at_question_) s_damage();
    return boxes_.open_file(caption, folder, filter);
  }
  QString save_file(const QString& caption, const QString& folder, const QString& filter) override {
    return boxes_.save_file(caption, folder, filter);
  }
  void s_save_written(const QString& path) override { boxes_.s_save_written(path); }

 private:
  void s_damage() {
    if (damage_) std::exchange(damage_, nullptr)();
  }
  platform::ScriptedDialogs& boxes_;
  bool at_question_;
  std::function<void()> damage_;
};

class ExchangeImportReadTest : public ExchangeTest {
 protected:
  // Exports dictionary "First": pairs whose descriptions make the file far larger than what any
  // reader holds of it at a time.
  QString f_exported_large(TfMain& f) {
    const QString ru = QString("описание ").repeated(1'500);
    const QString jp = QString("説明文です。").repeated(2'000);
    const char* words[] = {"кошка", "собака", "дом", "вечер"};
    const int stresses[] = {2, 4, 2, 2};
    const char* translations[] = {"猫", "犬", "家", "晩"};
    const char* readings[] = {"ねこ", "いぬ", "いえ", "ばん"};
    for (int i = 0; i < 4; ++i) {
      descriptions_ru << ru + QString::number(i);
      descriptions_jp << jp + QString::number(i);
      const QByteArray dsc_ru = descriptions_ru.last().toUtf8();
      const QByteArray dsc_jp = descriptions_jp.last().toUtf8();
      s_register(f, {words[i], stresses[i], 0, translations[i], readings[i], dsc_ru.constData(),
                     dsc_jp.constData()});
    }
    EXPECT_EQ(f.lb_user_word->count(), 4);
    const QString path = out_dir.path() + "/large.vud";
    EXPECT_GT(f_export_row(f, 0, path).size(), 100'000);
    return path;
  }
  QTemporaryDir out_dir;
  QStringList descriptions_ru, descriptions_jp;
};

TEST_F(ExchangeImportReadTest, ALargeFileImportsWhole) {
  TfMain& f = f_open();
  const QString path = f_exported_large(f);
  QStringList words = f_items(*f.lb_user_word);
  words.sort();
  s_dic_use(f, 2);
  boxes.expect_question(platform::kAnswerYes);  // the same identity as "First"
  EXPECT_EQ(f_import(f, path, 0), QStringList({"Import has completed."}));
  QStringList imported = f_items(*f.lb_user_word);
  imported.sort();
  EXPECT_EQ(imported, words);
  // The form shows the last entry replayed: its descriptions, each longer than a piece, whole.
  EXPECT_TRUE(descriptions_ru.contains(f.Memo4->toPlainText())) << f.Memo4->toPlainText().size();
  EXPECT_TRUE(descriptions_jp.contains(f.Memo5->toPlainText())) << f.Memo5->toPlainText().size();
}

// The file is read again after its checks and the question about its identity: a disk that fails
// then, or a file another program cut short or appended to meanwhile, stops every mode with one
// message, of a file that cannot be read, and leaves every file as it was; so does a disk that
// fails from the start. An import that had begun to file its entries says in that one message that
// the user dictionaries are left as they were.
TEST_F(ExchangeImportReadTest, AFileThatFailsOrIsCutShortLeavesEveryFileAsItWas) {
  TfMain& f = f_open();
  const QString path = f_exported_large(f);
  const QByteArray file = f_bytes(path);
  s_dic_use(f, 2);
  const auto before = f_data_files();
  const QStringList catalogue = f_items(*f.lb_dic_num);
  const QString unreadable = "s_dic_import: File " + path + " cannot be opened.";
  const QString undone = "File " + path +
                         " cannot be read: Input/output error. The user dictionaries are left as they were "
                         "before this operation.";
  const struct {
    const char* what;
    bool at_question;
    std::function<void()> damage;
  } damages[] = {
      {"a read error from the start", false, [&] { platform::s_read_fault_set(path, EIO); }},
      {"a read error after the checks", true, [&] { platform::s_read_fault_set(path, EIO); }},
      {"cut short after the checks", true, [&] { ASSERT_TRUE(QFile::resize(path, file.size() / 3)); }},
      {"appended to after the checks", true,
       [&] {
         QFile grown(path);
         ASSERT_TRUE(grown.open(QIODevice::Append));
         ASSERT_EQ(grown.write("more"), 4);
       }},
  };
  for (const auto& d : damages) {
    for (int mode : {0, 1, 2}) {
      SCOPED_TRACE(std::string(d.what) + " in mode " + std::to_string(mode));
      ASSERT_TRUE(testing_support::s_put(path, file));
      f.Memo2->setPlainText("before");
      if (d.at_question) boxes.expect_question(platform::kAnswerYes);
      QStringList messages;
      {
        BoxDamage hook(boxes, d.at_question, d.damage);
        messages = f_import(f, path, mode);
      }
      platform::s_read_fault_set(QString(), 0);
      const bool filing = mode == 0 && d.at_question;
      if (!filing && std::string(d.what).rfind("appended", 0) == 0) {
        // The data check reads only what it checked; the pseudo import sees the file grow.
        EXPECT_EQ(messages, QStringList({mode == 1 ? "Import has completed." : unreadable}));
      } else {
        EXPECT_EQ(messages, QStringList({filing ? undone : unreadable}));
        EXPECT_EQ(f.Memo2->toPlainText(), "before");
      }
      EXPECT_TRUE(f_data_files() == before);
      EXPECT_EQ(f_items(*f.lb_dic_num), catalogue);
      EXPECT_EQ(f.user_dic_no, 2);
    }
  }
}

// A file cut inside its description index after the checks, when nothing else of an entry is read
// from the file: the lookup finds a count that no longer fits and takes it for "no description".
// The import is stopped all the same, not completed without the descriptions.
TEST_F(ExchangeImportReadTest, AFileCutInsideItsDescriptionIndexIsNotImportedWithoutItsDescriptions) {
  TfMain& f = f_open();
  // A standard headword and Japanese word: only the descriptions are the file's own.
  s_register(f, {"дом", 2, 0, "家", "いえ", "жилище", "住まい"});
  const QString path = out_dir.path() + "/standard.vud";
  const QByteArray file = f_export_row(f, 0, path);
  const int dir = f_dir_at(file);
  const int description_index = f_be(file, dir + 4 * (2 * kX04 + 1));
  ASSERT_EQ(f_be(file, description_index), 2);
  s_dic_use(f, 2);
  const auto before = f_data_files();
  boxes.expect_question(platform::kAnswerYes);
  QStringList messages;
  {
    BoxDamage hook(boxes, true, [&] { ASSERT_TRUE(QFile::resize(path, description_index + 4 + 8)); });
    messages = f_import(f, path, 0);
  }
  EXPECT_EQ(messages, QStringList({"File " + path +
                                   " cannot be read: Input/output error. The user dictionaries are left as "
                                   "they were before this operation."}));
  EXPECT_TRUE(f_data_files() == before);
}

}  // namespace
