// A disk that fails under the user files, through what a user's click runs: a user file whose reads
// or opens fail (a file system mounted over it, failing on command) is told once, with the
// system's reason, and what was to be written or filed is not.
#include <sys/mount.h>

#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>

#include "common/failing_file.h"
#include "user_dic_fixture.h"
#include "userdic/export_connect.h"

namespace {

using testing_support::FailingFile;

// The data folder on a small file system of its own (tmpfs), with every byte of it taken, while
// the object lives: a full disk.
class FullDataFolder {
 public:
  FullDataFolder(const QString& folder, const QString& scratch) : folder_(folder) {
    const QString aside = QDir(scratch).filePath(QStringLiteral("data-aside"));
    QDir().mkpath(aside);
    const QStringList names = QDir(folder).entryList(QDir::Files);
    for (const QString& name : names) QFile::copy(QDir(folder).filePath(name), QDir(aside).filePath(name));
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=8m") != 0) {
      why_not_ =
          QStringLiteral("tmpfs could not be mounted: ") + QString::fromLocal8Bit(std::strerror(errno));
      return;
    }
    mounted_ = true;
    for (const QString& name : names) QFile::copy(QDir(aside).filePath(name), QDir(folder).filePath(name));
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    filler.open(QIODevice::WriteOnly);
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
  }
  ~FullDataFolder() {
    if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
  }
  FullDataFolder(const FullDataFolder&) = delete;
  FullDataFolder& operator=(const FullDataFolder&) = delete;

  QString why_not() const { return why_not_; }

 private:
  QString folder_;
  QString why_not_;
  bool mounted_ = false;
};

class FailingDiskTest : public testing_support::UserDicTest {
 protected:
  QTemporaryDir scratch;
};

// The exports of dictionary 1 through their buttons' handlers, answering Yes throughout.
struct ExportKind {
  const char* what;
  void (*click)(TfMain&);
  bool asks_editable;  // the exchange file of the user's own dictionary: editable by others?
};

void s_list_jp_click(TfMain& f) {
  f_export->rg_lang->set_item_index(1);
  b_listClick(f);
}

// The messages an export to `out` shows.
QStringList f_exported(platform::ScriptedDialogs& boxes, TfMain& f, const ExportKind& kind,
                       const QString& out) {
  f_export->l_dic_name->setText(f.lb_dic_name->item(0)->text());
  f_export->l_dic_num->setText(f.lb_dic_num->item(0)->text());
  boxes.shown.clear();
  boxes.expect_question(platform::kAnswerYes);
  boxes.expect_save_file(out);
  if (kind.asks_editable) boxes.expect_question(platform::kAnswerYes);
  kind.click(f);
  EXPECT_TRUE(boxes.script.empty());
  boxes.script.clear();
  return boxes.messages();
}

// The exports read the dictionary's membership index and its translations: a disk that fails them
// from their first byte ends the export with the one message of a file that cannot be read, in the
// interface's language, writes no file, and the program goes on: the export of the same files,
// readable again, completes.
TEST_F(FailingDiskTest, AnExportOverAFileTheDiskCannotReadTellsItAndWritesNothing) {
  const ExportKind exchange{"the exchange file", b_fileClick, true};
  const ExportKind rtf{"the RTF table", b_rtf_ruClick, false};
  const ExportKind list{"the Japanese word list", s_list_jp_click, false};
  const struct {
    ExportKind kind;
    data::UserFile file;
  } cases[] = {{exchange, data::du03_9}, {exchange, data::du03_0}, {rtf, data::du03_0}, {list, data::du03_0}};
  for (const auto& c : cases) {
    for (const int lang : {0, 1}) {
      SCOPED_TRACE(std::string(c.kind.what) + " over " +
                   data::f_file_name(data::kUserFiles[c.file]).toStdString() +
                   (lang == 0 ? "" : ", in Japanese"));
      TfMain& f = f_open();
      s_reg(f, "кошка", 2, "猫", "ねこ");
      const QString path = f.st.user_file_path[c.file];
      FailingFile disk(path, scratch.path());
      if (disk.no_fuse()) GTEST_SKIP() << disk.why_not().toStdString();
      ASSERT_EQ(disk.why_not(), QString());
      ASSERT_TRUE(disk.s_reads_fail_from(0, EIO));
      f.st.lang_flag = lang;
      const QString out = scratch.filePath("out.bin");
      const QString told = lang == 0 ? "File " + path + " cannot be read: Input/output error."
                                     : "ファイル" + path + "を読み込めません。(入出力エラー)";
      EXPECT_EQ(f_exported(boxes, f, c.kind, out), QStringList({told}));
      EXPECT_FALSE(QFile::exists(out));

      ASSERT_TRUE(disk.s_reads_fail_from(-1, 0));
      f.st.lang_flag = 0;
      EXPECT_EQ(f_exported(boxes, f, c.kind, out), QStringList({"Export has completed."}));
      EXPECT_TRUE(QFile::exists(out));
      QFile::remove(out);
      windows.reset();
    }
  }
}

// One open of the Japanese texts' id index fails (a permission changed, too many open files), each
// of its opens in a registration, an overwrite or a deletion in turn: by the checks, as the
// operation first reads it, as the journal keeps its copy, as it is written and as it is synced.
// The command stops
// with one message that names the file and the system's reason; nothing is filed, the pair the
// dictionary holds included (a lookup that could not open the index found nothing, so it was filed
// again), and no success message follows. Once no open fails, the command ends as it does on a
// sound disk: filed, or refused as a duplicate.
TEST_F(FailingDiskTest, AnOpenThatFailsInARegistrationFailsItWhole) {
  const auto registration = [this](const char* ru, const char* jp, const char* yomi) {
    return [=, this](TfMain& f) {
      s_form(f, ru, 2, jp, yomi);
      b_word_regClick(f);
    };
  };
  const struct {
    const char* what;
    std::function<void(TfMain&)> command;
    QStringList end[2];  // on a sound disk, in English and in Japanese
  } pairs[] = {
      {"a new pair",
       registration("собака", "犬", "いぬ"),
       {{"Registration has completed."}, {"登録が完了いたしました。"}}},
      {"a pair the dictionary holds",
       registration("кошка", "猫", "ねこ"),
       {{"The same translation is already registered."}, {"同じものがユーザ辞書に既に登録されています。"}}},
      {"an overwrite with a new translation",
       [this](TfMain& f) {
         s_load(f, 0);
         f.e_new_word_jp->setText("ネコ");
         f.e_new_word_yomi->setText("ねこ");
         b_word_saveClick(f);
       },
       {{"Registration has completed."}, {"登録が完了いたしました。"}}},
      {"a deletion", [this](TfMain& f) { s_del(f, 0); }, {{}, {}}},
  };
  for (const auto& p : pairs) {
    for (int open = 1;; ++open) {
      SCOPED_TRACE(std::string(p.what) + ", open " + std::to_string(open) + " failing");
      TfMain& f = f_open();
      s_reg(f, "кошка", 2, "猫", "ねこ");
      const QString path = f.st.user_file_path[data::du681_1];
      FailingFile disk(path, scratch.path());
      if (disk.no_fuse()) GTEST_SKIP() << disk.why_not().toStdString();
      ASSERT_EQ(disk.why_not(), QString());
      const auto before = f_snapshot();
      const QStringList words = testing_support::f_items(*f.lb_user_word);
      f.st.lang_flag = open % 2;
      boxes.shown.clear();
      ASSERT_TRUE(disk.s_opens_fail(EACCES, open));
      p.command(f);
      const QStringList messages = boxes.messages();
      ASSERT_TRUE(disk.s_opens_fail(0));
      if (messages == p.end[f.st.lang_flag]) {
        // No open failed: every open of the file in a registration has had its turn.
        EXPECT_GT(open, 3);
        windows.reset();
        break;
      }
      ASSERT_EQ(messages.size(), 1) << messages.join("|").toStdString();
      EXPECT_TRUE(messages[0].contains(path)) << messages[0].toStdString();
      const QString reason = f.st.lang_flag == 0 ? QStringLiteral(": Permission denied")
                                                 : QStringLiteral("(アクセスが拒否されました)");
      EXPECT_TRUE(messages[0].contains(reason)) << messages[0].toStdString();
      EXPECT_EQ(f_differ(before, f_snapshot()), QStringList());
      EXPECT_EQ(testing_support::f_items(*f.lb_user_word), words);
      windows.reset();
      ASSERT_LT(open, 30) << "a registration opens the file this often";
    }
  }
}

// Before a file's first change the journal keeps its copy, or its length: on a full disk that
// fails, and on a disk that cannot read the file the copy is of (the catalogue, copied as it is
// rewritten at the end of a registration). The one message says that the change could not be
// prepared and why, in the interface's language; every file is as it was. (The catalogue, still
// unreadable when the lists are read again after the files went back, is told by its own message.)
TEST_F(FailingDiskTest, NoCopyOfAFileCouldBeKeptIsToldWithTheSystemsReason) {
  const QString prepared_en = QStringLiteral(
      " The file was not changed. The user dictionaries are left as they were before this operation.");
  const QString prepared_jp =
      QStringLiteral("このファイルは変更されていません。ユーザ辞書はこの操作の前の状態のままです。");
  for (const int lang : {0, 1}) {
    SCOPED_TRACE(lang == 0 ? "a full disk" : "a full disk, in Japanese");
    s_install(testing_support::f_fixture_text("userdic/fixtures/register.txt"));
    FullDataFolder full(install->data_folder(), scratch.path());
    ASSERT_EQ(full.why_not(), QString());
    TfMain& f = f_start();
    f.st.lang_flag = lang;
    f.user_name = "Taro";
    boxes.allow_messages = true;
    s_dic_use(f, 1);
    const auto before = f_snapshot();
    boxes.shown.clear();
    s_form(f, "собака", 2, "犬", "いぬ");
    b_word_regClick(f);
    const QString path = f.st.user_file_path[data::du681_0];
    EXPECT_EQ(
        boxes.messages(),
        QStringList({lang == 0 ? "The change could not be prepared: no copy of file " + path +
                                     " could be kept: No space left on device." + prepared_en
                               : "変更を準備できませんでした。ファイル" + path +
                                     "のコピーを保存できませんでした。(ディスクに空き領域がありません)" +
                                     prepared_jp}));
    EXPECT_EQ(f_differ(before, f_snapshot()), QStringList());
    windows.reset();
  }
  for (const int lang : {0, 1}) {
    SCOPED_TRACE(lang == 0 ? "a catalogue the disk cannot read"
                           : "a catalogue the disk cannot read, in Japanese");
    TfMain& f = f_open();
    f.st.lang_flag = lang;
    const QString path = f.st.data_folder() + data::f_file_name(data::kCatalogueAttributes);
    FailingFile disk(path, scratch.path());
    if (disk.no_fuse()) GTEST_SKIP() << disk.why_not().toStdString();
    ASSERT_EQ(disk.why_not(), QString());
    const auto before = f_snapshot();
    ASSERT_TRUE(disk.s_reads_fail_from(0, EIO));
    boxes.shown.clear();
    s_form(f, "собака", 2, "犬", "いぬ");
    b_word_regClick(f);
    ASSERT_TRUE(disk.s_reads_fail_from(-1, 0));
    EXPECT_EQ(
        boxes.messages(),
        QStringList({lang == 0
                         ? "File " + path + " cannot be read. It will not be saved over until the next start."
                         : "ファイル " + path + " を読み込めません。次の起動まで上書き保存しません。",
                     lang == 0 ? "The change could not be prepared: no copy of file " + path +
                                     " could be kept: Input/output error." + prepared_en
                               : "変更を準備できませんでした。ファイル" + path +
                                     "のコピーを保存できませんでした。(入出力エラー)" + prepared_jp}));
    EXPECT_EQ(f_differ(before, f_snapshot()), QStringList());
    windows.reset();
  }
}

}  // namespace
