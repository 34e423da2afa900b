// The checks of an exchange file before the import reads it, and the data check listing.
#include "userdic/exchange_check.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "data/record_kinds.h"
#include "exchange_fixture.h"

namespace {

using testing_support::f_bytes;

// Upper-case hexadecimal without a prefix, as the listing writes addresses.
QString f_hex(qint64 v) { return QString::number(v, 16).toUpper(); }
// The listing's form of a number: decimal and then hexadecimal in parentheses, so 26 gives
// "26(1A)".
QString f_num(qint64 v) { return QString::number(v) + "(" + f_hex(v) + ")"; }
// The listing's CR LF as the memo gives its text back.
QString f_memo(QString text) { return text.replace("\r\n", "\n"); }

class ExchangeCheckTest : public ExchangeTest {
 protected:
  // Exports dictionary "First" holding `pairs`; the file's bytes.
  QByteArray f_exported(TfMain& f, std::initializer_list<Pair> pairs) {
    // Each pair is registered, then row 0 is exported to first.vud. The path is kept for the
    // imports that follow.
    for (const Pair& p : pairs) s_register(f, p);
    path = out_dir.path() + "/first.vud";
    return f_export_row(f, 0, path);
  }
  // Writes the changed bytes to a file of their own and imports it in the given mode, returning
  // the messages shown.
  QStringList f_import_bytes(TfMain& f, const QByteArray& bytes, int mode) {
    const QString damaged = out_dir.path() + "/damaged.vud";
    EXPECT_TRUE(testing_support::s_put(damaged, bytes));
    return f_import(f, damaged, mode);
  }
  QTemporaryDir out_dir;
  QString path;
};

TEST_F(ExchangeCheckTest, DataCheckListsDirectoryAndEveryBlockOfAGoodFile) {
  TfMain& f = f_open();
  const QByteArray file = f_exported(f, {{"Кошка", 2, 0, "猫", "ねこ"}});
  // The directory holds 18 big-endian 4-byte offsets, two per group. f_be reads each one.
  const int dir = f_dir_at(file);
  qint64 d[18];
  for (int i = 0; i < 18; ++i) d[i] = f_be(file, dir + 4 * i);
  // Text already in the memo shows that the listing is appended behind it rather than replacing
  // it.
  f.Memo2->setPlainText("before");
  boxes.expect_question(platform::kAnswerYes);  // same identity
  // Mode 1 runs the data check. With the same identity it asks a question, and the answer yes lets
  // the import complete, so the catalogue grows to two rows.
  EXPECT_EQ(f_import(f, path, 1), QStringList({"Import has completed."}));
  const QString memo = f.Memo2->toPlainText();

  // The directory lines, one per group, behind the old text.
  const QString dir_lines = "before\r\n b_dic_importClick: vgp03_0 =" + f_num(d[0]) +
                            " vgp03_1 =" + f_num(d[1]) + "\r\n b_dic_importClick: vgp04_0 =" + f_num(d[2]) +
                            " vgp04_1 =" + f_num(d[3]) + "\r\n b_dic_importClick: vgp1_0  =" + f_num(d[4]) +
                            " vgp1_1  =" + f_num(d[5]);
  EXPECT_TRUE(memo.startsWith(f_memo(dir_lines))) << memo.left(400).toStdString();
  // The first record of d03_0 sits 4 bytes past its block start, behind the count. It is numbered
  // [1(1)], and its i_mid is the first user entry id.
  EXPECT_TRUE(memo.contains(
      f_memo("\r\n b_dic_importClick: vgp8_0  =" + f_num(d[16]) + " vgp8_1  =" + f_num(d[17]) +
             "\r\n[d03_0] - 1(1) records  address:" + f_hex(d[0]) + "\r\n address:" + f_hex(d[0] + 4) +
             " [1(1)] i_mid:" + f_num(data::kUserEntryBase + 1) + " s_r2j:1")));
  EXPECT_FALSE(memo.contains("(ERROR)"));
  // An empty group: both heads with the count 0 and ends at their own starts.
  EXPECT_TRUE(memo.contains(f_memo("\r\n[d04_0] - 0(0) records  address:" + f_hex(d[2]) +
                                   "\r\n d04_0 end address:" + f_hex(d[2]) +
                                   "\r\n[d04_1] - 0(0) records  address:" + f_hex(d[3]) +
                                   "\r\n d04_1 end address:" + f_hex(d[4]) + "\r\n")));
  // A reading: every byte numbered, then the decoded text.
  const int kana = static_cast<int>(d[14]);
  // The reading of ねこ lies at the directory's 15th offset. It is a length byte of 2, then one byte
  // per character, each listed with its position and hex value.
  EXPECT_TRUE(memo.contains(f_memo("\r\n address:" + f_hex(kana) + " len_tan:2 furigana: (0)" +
                                   f_hex(f_be(file, kana + 1, 1)) + " (1)" + f_hex(f_be(file, kana + 2, 1)) +
                                   ": ねこ\r\n")))
      << memo.mid(memo.indexOf("[d682_0]"), 200).toStdString();
  // The listing closes with the last block's end, which equals the file size.
  EXPECT_TRUE(memo.endsWith(" d8_1 end address:" + f_hex(file.size())));
  EXPECT_EQ(f.lb_dic_num->count(), 2);

  // A second check appends a second copy.
  boxes.expect_question(platform::kAnswerYes);
  f_import(f, path, 1);
  EXPECT_EQ(f.Memo2->toPlainText().count("[d03_0]"), 2);
}

// Moving the vgp04_0 offset one byte late shifts the d03_1 and d04_0 block boundaries.
TEST_F(ExchangeCheckTest, CorruptedOffsetIsListedWithErrorAndRefusedByTheImport) {
  TfMain& f = f_open();
  QByteArray file = f_exported(f, {{"Кошка", 2, 0, "猫", "ねこ"}});
  const int dir = f_dir_at(file);
  s_be_set(file, dir + 8, f_be(file, dir + 8) + 1);  // vgp04_0 one byte late
  f.Memo2->clear();
  boxes.expect_question(platform::kAnswerYes);  // same identity: the data check reads on
  EXPECT_EQ(f_import_bytes(f, file, 1), QStringList({"Import has completed."}));
  const QString memo = f.Memo2->toPlainText();
  // d03_1 is listed as ending one byte before the moved offset, and both boundaries are marked
  // (ERROR).
  const QString end = " d03_1 end address:" + f_hex(f_be(file, dir + 8) - 1) + " (ERROR)";
  EXPECT_TRUE(memo.contains(end)) << memo.toStdString();
  EXPECT_TRUE(memo.contains(" d04_0 end address:" + f_hex(f_be(file, dir + 8)) + " (ERROR)"));

  const auto files = f_data_files();
  // Mode 0, the real import, refuses the same bytes with a single message and changes no data file
  // and no catalogue row.
  const QStringList messages = f_import_bytes(f, file, 0);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("Selected file is not a import file of Brenvik.\r\n("))
      << messages[0].toStdString();
  EXPECT_TRUE(f_data_files() == files);
  EXPECT_EQ(f.lb_dic_num->count(), 2);
}

TEST_F(ExchangeCheckTest, DamagedFilesAreRefusedAndLeaveEveryFileAsItWas) {
  TfMain& f = f_open();
  QByteArray good = f_exported(f, {{"Кошка", 2, 0, "猫", "ねこ", "животное", "ペット"},
                                   {"Ёжик", 1, 0, "ハリネズミ", "はりねずみ"},
                                   {"добрый вечер", 4, 0, "こんばんは", "こんばんは"}});
  const int dir = f_dir_at(good);
  good[dir - 1 - 78] = 'Z';  // an identity of its own: no question where the data check lists
  const auto at = [&](int i) { return f_be(good, dir + 4 * i); };
  // Header layout: byte 0 holds the name length n, the name takes 2n bytes, byte 1+2n holds the
  // owner length m, the owner takes 2m bytes, and the stamp follows at 2+2n+2m.
  const int n = static_cast<unsigned char>(good.at(0));
  const int m = static_cast<unsigned char>(good.at(1 + 2 * n));
  // Offsets of a few fields: the first record and index entry of a group.
  const int rec03 = at(0) + 4, entry03 = at(1) + 4, rec1b = at(6) + 4, entry1 = at(5) + 4;
  struct Damage {
    const char* what;
    std::function<void(QByteArray&)> apply;
  };
  std::vector<Damage> damages = {
      {"cut inside the header", [](QByteArray& b) { b.truncate(5); }},
      {"cut inside the directory", [&](QByteArray& b) { b.truncate(dir + 10); }},
      {"cut one byte short", [](QByteArray& b) { b.chop(1); }},
      {"offsets decreasing", [&](QByteArray& b) { s_be_set(b, dir + 12, at(2) - 1); }},
      {"offset past the end", [&](QByteArray& b) { s_be_set(b, dir + 68, b.size() + 8); }},
      {"first group not behind the directory", [&](QByteArray& b) { s_be_set(b, dir, at(0) + 4); }},
      {"record count too large", [&](QByteArray& b) { s_be_set(b, at(0), 1000); }},
      {"index count too large", [&](QByteArray& b) { s_be_set(b, at(5), 0x7FFFFFFF); }},
      {"address in the index block", [&](QByteArray& b) { s_be_set(b, entry03 + 5, at(1)); }},
      {"address past the end", [&](QByteArray& b) { s_be_set(b, entry03 + 5, b.size() + 100); }},
      {"address inside a record", [&](QByteArray& b) { s_be_set(b, entry03 + 5, rec03 + 1); }},
      {"index names another record", [&](QByteArray& b) { s_be_set(b, entry1, data::kUserEntryBase + 77); }},
      {"overlong word text", [&](QByteArray& b) { b[at(16)] = static_cast<char>(255); }},
      {"overlong translation", [&](QByteArray& b) { b[rec03 + 14] = static_cast<char>(200); }},
      {"Japanese word missing", [&](QByteArray& b) { s_be_set(b, rec03 + 5, data::kUserEntryBase + 999); }},
      {"phrase word missing", [&](QByteArray& b) { b[rec1b + data::TPhraseRec::n_tan] = 9; }},
      {"control character in the name", [](QByteArray& b) { b[1] = 7; }},
      {"line break in the owner", [&](QByteArray& b) { b[2 + 2 * n] = '\n'; }},
      {"stamp not digits", [&](QByteArray& b) { b[2 + 2 * n + 2 * m] = 'x'; }},
      {"edit-lock byte 2", [&](QByteArray& b) { b[dir - 1] = 2; }},
  };
  // The file is also cut at each block start that lies inside it.
  for (int i = 0; i < 18; ++i)
    if (at(i) < good.size())
      damages.push_back({"cut at a block start", [&, i](QByteArray& b) { b.truncate(at(i)); }});
  const auto files = f_data_files();
  const QStringList catalogue = testing_support::f_items(*f.lb_dic_num);
  for (const Damage& d : damages) {
    QByteArray bytes = good;
    d.apply(bytes);
    // Every damage must really change the bytes, or the refusal would prove nothing.
    ASSERT_NE(bytes, good) << d.what;
    // Modes 0 and 2 must both refuse the file with a single message.
    for (int mode : {0, 2}) {
      const QStringList messages = f_import_bytes(f, bytes, mode);
      ASSERT_EQ(messages.size(), 1) << d.what << "\n" << messages.join("\n").toStdString();
      EXPECT_TRUE(messages[0].startsWith("Selected file is not a import file of Brenvik."))
          << d.what << ": " << messages[0].toStdString();
      EXPECT_EQ(boxes.shown.size(), 3u) << d.what;  // no question about the file
    }
    // The Japanese interface tells the same in Japanese alone: no English word in it.
    f.st.lang_flag = 1;
    const QStringList japanese = f_import_bytes(f, bytes, 0);
    f.st.lang_flag = 0;
    ASSERT_EQ(japanese.size(), 1) << d.what;
    EXPECT_TRUE(japanese[0].startsWith("選択されたファイルはBrenvikのインポートファイルではありません。"))
        << d.what << ": " << japanese[0].toStdString();
    // Once the program's name is removed, no run of two Latin letters may remain.
    EXPECT_FALSE(QString(japanese[0]).remove("Brenvik").contains(QRegularExpression("[A-Za-z]{2,}")))
        << d.what << ": " << japanese[0].toStdString();
    // The data check lists what it can of a damaged directory or block, and ends.
    f.Memo2->clear();
    // The listing of a damaged file may show messages, so they are allowed for this import only.
    boxes.allow_messages = true;
    f_import_bytes(f, bytes, 1);
    boxes.allow_messages = false;
    // Even the data check must leave the data files and the catalogue as they were, with the
    // exchange file closed afterwards.
    EXPECT_TRUE(f_data_files() == files) << d.what;
    EXPECT_EQ(testing_support::f_items(*f.lb_dic_num), catalogue) << d.what;
    EXPECT_FALSE(f.st.exchange_file.is_open());
  }
}

// What is wrong with a damaged file is told in the interface language, the detail too.
TEST_F(ExchangeCheckTest, TheDetailOfADamagedFileIsInTheInterfaceLanguage) {
  TfMain& f = f_open();
  QByteArray good =
      f_exported(f, {{"Кошка", 2, 0, "猫", "ねこ"}, {"Ёжик", 1, 0, "ハリネズミ", "はりねずみ"}});
  const int dir = f_dir_at(good);
  // A byte 79 places before the directory lies in the identity. Changing it avoids the
  // same-identity question.
  good[dir - 1 - 78] = 'Z';  // an identity of its own: no question about it
  const auto at = [&](int i) { return f_be(good, dir + 4 * i); };
  const int n = static_cast<unsigned char>(good.at(0));
  const int m = static_cast<unsigned char>(good.at(1 + 2 * n));
  const int rec03 = at(0) + 4;
  struct Damage {
    const char* what;
    std::function<void(QByteArray&)> apply;
    QString en;
    QString jp;
  };
  const Damage damages[] = {
      {"cut inside the header", [](QByteArray& b) { b.truncate(5); }, "the file ends inside its header",
       "ファイルがヘッダの途中で終わっています"},
      {"cut inside the directory", [&](QByteArray& b) { b.truncate(dir + 10); },
       "the file ends inside its directory", "ファイルがディレクトリの途中で終わっています"},
      {"stamp not digits", [&](QByteArray& b) { b[2 + 2 * n + 2 * m] = 'x'; },
       "the update stamp is not 14 digits", "更新日時が14桁の数字ではありません"},
      {"control character in the name", [](QByteArray& b) { b[1] = 7; },
       "the name, owner or identity holds a control character",
       "辞書名、所有者名または識別子に制御文字が含まれています"},
      {"first group not behind the directory", [&](QByteArray& b) { s_be_set(b, dir, at(0) + 4); },
       "the first group does not follow the directory", "最初のグループがディレクトリの直後にありません"},
      {"fourth offset before the third", [&](QByteArray& b) { s_be_set(b, dir + 12, at(2) - 1); },
       "directory offset 4 is smaller than the one before",
       "ディレクトリの4番目の位置がその前の位置より小さくなっています"},
      {"last offset past the end", [&](QByteArray& b) { s_be_set(b, dir + 68, b.size() + 8); },
       "the directory points past the end of the file", "ディレクトリがファイルの終わりより先を指しています"},
      {"record count too large", [&](QByteArray& b) { s_be_set(b, at(0), 1000); },
       "group 03: the record count differs from the index count",
       "グループ03: レコード数が索引の件数と異なります"},
      {"Japanese word missing", [&](QByteArray& b) { s_be_set(b, rec03 + 5, data::kUserEntryBase + 999); },
       QString("group 03: the record at %1 names a Japanese word the file lacks").arg(rec03),
       QString("グループ03: 位置%1のレコードが指す日本語の単語がファイルにありません").arg(rec03)},
  };
  for (const Damage& d : damages) {
    QByteArray bytes = good;
    d.apply(bytes);
    for (const unsigned char lang : {0, 1}) {
      SCOPED_TRACE(std::string(d.what) + (lang == 1 ? ", Japanese" : ", English"));
      f.st.lang_flag = lang;
      // The message is the heading, CR LF, and the detail in parentheses, both in the selected
      // language.
      const QString expected =
          lang == 1 ? "選択されたファイルはBrenvikのインポートファイルではありません。\r\n(" + d.jp + ")"
                    : "Selected file is not a import file of Brenvik.\r\n(" + d.en + ")";
      EXPECT_EQ(f_import_bytes(f, bytes, 0), QStringList{expected});
    }
  }
}

TEST(ExchangeName, LosesControlCharactersAndPathSeparators) {
  // The literal is split after \x01, so that "e" is not read as a further hex digit of that
  // escape.
  EXPECT_EQ(f_exchange_name_clean(QString("a/b\\c\r\nd\x01"
                                          "e")),
            "abcde");
  // Cyrillic, Japanese and spaces pass through unchanged.
  EXPECT_EQ(f_exchange_name_clean("Мой словарь 辞書"), "Мой словарь 辞書");
}

}  // namespace
