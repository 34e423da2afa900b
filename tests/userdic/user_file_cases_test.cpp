// Cases that once lost or corrupted words: overwriting one of several translations, a pair held
// by two dictionaries, refusals that must not write at all, marks and standard phrases. After each
// the user files are consistent, and once every pair is deleted every group is reset.
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "data/file_kinds.h"
#include "data/record_kinds.h"
#include "platform/core/file_hooks.h"
#include "user_dic_fixture.h"
#include "userdic/word_lists.h"

namespace {

using testing_support::f_bytes;
using testing_support::f_items;
using testing_support::UserDicTest;

class UserFileCasesTest : public UserDicTest {
 protected:
  // Overwrites bytes of a file in place.
  static void s_plant(const QString& path, qint64 at, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(at));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  TfMain& f_open() { return UserDicTest::f_open("userdic/fixtures/cases.txt"); }

  // Deletes every pair of dictionaries 1 and 2; the files must then be in their reset state.
  void s_delete_all(TfMain& f) {
    for (int dic : {1, 2}) {
      s_dic_use(f, dic);
      while (f.lb_user_word->count() > 0) s_del(f, 0);
    }
    EXPECT_EQ(f_problems(f), QStringList());
    for (int k = 0; k < data::kUserFileCount; ++k) {
      const auto file = static_cast<data::UserFile>(k);
      const QByteArray b = f_bytes(f.st.user_file_path[file]);
      if (data::f_user_file_is_heap(file))
        EXPECT_EQ(b.size(), 0) << data::kUserFiles[k];
      else
        EXPECT_EQ(b.left(4), QByteArray(4, '\0')) << data::kUserFiles[k];
    }
  }
};

TEST_F(UserFileCasesTest, OverwritingTheFirstOfTwoTranslationsKeepsTheIndexInOrder) {
  TfMain& f = f_open();
  s_reg(f, "кошка", 2, "猫", "ねこ");
  s_reg(f, "кошка", 2, "ネコ科", "ねこか");
  const QStringList keys = f_items(*f.lb_user_word_ndx);
  ASSERT_EQ(keys.size(), 2);
  for (const char* jp : {"いえねこ", "山猫"}) {
    s_load(f, 0);
    f.e_new_word_jp->setText(jp);
    boxes.shown.clear();
    b_word_saveClick(f);
    EXPECT_EQ(boxes.messages(), QStringList({"Registration has completed."})) << jp;
    ASSERT_EQ(f_problems(f), QStringList()) << jp;
    EXPECT_EQ(f_found_translation(f, keys[0].left(9).toInt(), 1), jp);
    EXPECT_EQ(f_found_translation(f, keys[0].left(9).toInt(), 2), "ネコ科");
  }
  EXPECT_EQ(f_items(*f.lb_user_word_ndx), keys);
  s_delete_all(f);
}

TEST_F(UserFileCasesTest, EveryDictionaryHoldingAPairFollowsItsOverwrite) {
  TfMain& f = f_open();
  s_reg(f, "кошка", 2, "猫", "ねこ");
  s_dic_use(f, 2);
  s_reg(f, "кошка", 2, "猫", "ねこ");  // the same pair, filed in dictionary 2 as well
  ASSERT_EQ(f_items(*f.lb_user_word_ndx).size(), 1);
  s_load(f, 0);
  f.e_new_word_yomi->setText("びょう");
  f.Memo5->setPlainText("動物");
  b_word_saveClick(f);
  ASSERT_EQ(f_problems(f), QStringList());
  EXPECT_EQ(testing_support::f_held_pairs(f.st).size(), 2);
  s_delete_all(f);
}

TEST_F(UserFileCasesTest, RefusalsWriteNothing) {
  struct Case {
    const char* what;
    std::function<void(TfMain&)> prepare;
    std::function<void(TfMain&)> run;
    QString message;
  };
  QString words41;
  for (int i = 0; i < 41; ++i) words41 += i == 0 ? "да" : " да";
  // A pair whose translation has a description: references in du04_8 and du04_9.
  const auto s_described_reg = [&](TfMain& f) {
    s_form(f, "собака", 2, "犬", "いぬ");
    f.Memo5->setPlainText("動物");
    s_ndx_ins_allow(f, 1);
    s_word_reg(f, 0);
    s_ndx_ins_allow(f, 0);
  };
  const Case cases[] = {
      {"a phrase of 41 words", [](TfMain&) {},
       [&](TfMain& f) {
         // A translation and reading not stored yet: a registration that went ahead would append
         // them first.
         s_form(f, words41, 0, "犬", "いぬ");
         b_word_regClick(f);
       },
       "A phrase of more than 40 words cannot be registered."},
      {"a word the form refuses", [](TfMain&) {},
       [&](TfMain& f) {
         s_form(f, "cat", 0, "猫", "ねこ");
         b_word_regClick(f);
       },
       "Character 'c' cannot be included in registrated word."},
      {"an id index that cannot be opened",
       [](TfMain& f) { QFile::remove(f.st.user_file_path[data::du61_1]); },
       [&](TfMain& f) {
         s_form(f, "собака", 2, "犬", "いぬ");
         b_word_regClick(f);
       },
       "du61_1r.mp3 cannot be opened: No such file or directory."},
      {"a damaged count",
       [](TfMain& f) {
         QFile file(f.st.user_file_path[data::du03_8]);
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         file.write(QByteArray("\x00\x10\x00\x00", 4));
       },
       [&](TfMain& f) {
         s_form(f, "собака", 2, "犬", "いぬ");
         b_word_regClick(f);
       },
       "its record count does not fit the file."},
      {"a word whose translations reach number 255",
       [](TfMain& f) {
         // The second translation of кошка becomes number 255 wherever the pair is named: its
         // record, the index and every reference (i_mid and number stand together in each).
         const QByteArray bytes = f_bytes(f.st.user_file_path[data::du03_0]);
         const auto u8 = [&](int at) { return static_cast<unsigned char>(bytes.at(at)); };
         const int second = 4 + 4 + 1 + 4 + 4 + 1 + u8(4 + 13) + 1 + 2 * u8(4 + 14 + u8(4 + 13));
         ASSERT_EQ(u8(second + 4), 2);
         const QByteArray pair = bytes.mid(second, 5);
         const QByteArray renamed = bytes.mid(second, 4) + "\xFF";
         int renames = 0;
         for (int k = 0; k < data::kUserFileCount; ++k) {
           if (data::f_user_file_is_heap(k)) continue;
           QFile file(f.st.user_file_path[k]);
           ASSERT_TRUE(file.open(QIODevice::ReadWrite));
           QByteArray b = file.readAll();
           renames += static_cast<int>(b.count(pair));
           b.replace(pair, renamed);
           ASSERT_TRUE(file.seek(0));
           ASSERT_EQ(file.write(b), b.size());
         }
         // du03_0, du03_1, and both reference files of groups 03, 1, 8, 61, 681 and 682.
         ASSERT_EQ(renames, 2 + 2 * 6);
       },
       [&](TfMain& f) {
         s_form(f, "кошка", 2, "犬", "いぬ");
         b_word_regClick(f);
       },
       "No more translations can be registered to this word."},
      {"a deletion over a damaged count",
       [](TfMain& f) {
         QFile file(f.st.user_file_path[data::du03_8]);
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         file.write(QByteArray("\x7F\xFF\xFF\xFF", 4));
       },
       [&](TfMain& f) { s_del(f, 0); }, "its record count does not fit the file."},
      {"a dictionary deletion over a damaged count",
       [](TfMain& f) {
         QFile file(f.st.user_file_path[data::du03_0]);
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         file.write(QByteArray("\xFF", 1));
       },
       [&](TfMain& f) {
         boxes.expect_question(platform::kAnswerYes);
         b_dic_delClick(f);
       },
       "its record count does not fit the file."},
      // An address of 0x7FFFFFFF once overflowed as the field's offset was added to it.
      {"a deletion over a headword address past the records",
       [](TfMain& f) { s_plant(f.st.user_file_path[data::du1_1], 4 + 4, "\x7F\xFF\xFF\xFF"); },
       [&](TfMain& f) { s_del(f, 0); }, "an address in it points outside its records."},
      {"a deletion over a headword address inside the record count",
       [](TfMain& f) { s_plant(f.st.user_file_path[data::du1_1], 4 + 4, QByteArray("\x00\x00\x00\x02", 4)); },
       [&](TfMain& f) { s_del(f, 0); }, "an address in it points outside its records."},
      {"a deletion over a Japanese word address just short of its record",
       [](TfMain& f) {
         const QString words = f.st.user_file_path[data::du61_0];
         const QByteArray end = QByteArray::number(QFileInfo(words).size() - data::TJpWordRec::width + 1, 16);
         s_plant(f.st.user_file_path[data::du61_1], 4 + 8 + 4,
                 QByteArray::fromHex(end.rightJustified(8, '0')));
       },
       [&](TfMain& f) { s_del(f, 1); }, "an address in it points outside its records."},
      {"a registration over a translation address past the records",
       [](TfMain& f) { s_plant(f.st.user_file_path[data::du03_1], 4 + 5, "\x7F\xFF\xFF\xFF"); },
       [&](TfMain& f) {
         s_form(f, "кошка", 2, "犬", "いぬ");
         b_word_regClick(f);
       },
       "an address in it points outside its records."},
      // The word lists' save changes no table and reads none: the damage stays to be found.
      {"a damaged count, then the word lists saved",
       [](TfMain& f) {
         QFile file(f.st.user_file_path[data::du03_8]);
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         file.write(QByteArray("\x00\x10\x00\x00", 4));
         file.close();
         ASSERT_TRUE(s_word_list_save(f));
       },
       [&](TfMain& f) {
         s_form(f, "собака", 2, "犬", "いぬ");
         b_word_regClick(f);
       },
       "du03_8r.mp3 is damaged: its record count does not fit the file."},
      {"a dictionary deletion over a word address past its heap",
       [](TfMain& f) { s_plant(f.st.user_file_path[data::du8_2], 4 + 4, "\x7F\xFF\xFF\xFF"); },
       [&](TfMain& f) {
         boxes.expect_question(platform::kAnswerYes);
         b_dic_delClick(f);
       },
       "an address in it points outside its records."},
      // Records whose ids disagree with the index entries that point at them: the deletion reads
      // the ids from the record and would leave the references of the real ones behind.
      {"a deletion over a headword record naming another word",
       [](TfMain& f) {
         s_plant(f.st.user_file_path[data::du1_0], 4 + data::THeadwordRec::i_gen,
                 QByteArray("\x00\x00\x00\x01", 4));
       },
       [&](TfMain& f) { s_del(f, 0); }, "du1_0rr.mp3 is damaged: a record in it does not match its index."},
      {"a dictionary deletion over a translation record naming another Japanese word",
       [](TfMain& f) {
         s_plant(f.st.user_file_path[data::du03_0], 4 + data::TTranslationRec::i_mid_jp + 3,
                 QByteArray(1, '\0'));
       },
       [&](TfMain& f) {
         boxes.expect_question(platform::kAnswerYes);
         b_dic_delClick(f);
       },
       "du03_0r.mp3 is damaged: a record in it does not match its index."},
      {"a registration over a Japanese word record naming another reading",
       [](TfMain& f) {
         s_plant(f.st.user_file_path[data::du61_0], 4 + data::TJpWordRec::i_tan_f, QByteArray(1, '\x7F'));
       },
       [&](TfMain& f) {
         s_form(f, "собака", 2, "犬", "いぬ");
         b_word_regClick(f);
       },
       "du61_0r.mp3 is damaged: a record in it does not match its index."},
      {"a deletion over a headword record filed under another id",
       [](TfMain& f) {
         s_plant(f.st.user_file_path[data::du1_0], 4 + data::THeadwordRec::i_mid + 3, QByteArray(1, '\x7F'));
       },
       [&](TfMain& f) { s_del(f, 1); }, "du1_0rr.mp3 is damaged: a record in it does not match its index."},
      // The deletion takes a phrase's words from its count; one word fewer would stay referenced.
      {"a dictionary deletion over a phrase record counting a word less",
       [&](TfMain& f) {
         s_reg(f, "кошка да", 0, "猫よ", "ねこよ");
         s_plant(f.st.user_file_path[data::du1b_0], 4 + data::TPhraseRec::n_tan, QByteArray(1, '\x01'));
       },
       [&](TfMain& f) {
         boxes.expect_question(platform::kAnswerYes);
         b_dic_delClick(f);
       },
       "du1b_0r.mp3 is damaged: a record in it does not match its index."},
      // The next headword would land behind the stray bytes, off the records' grid.
      {"a registration over headword records followed by stray bytes",
       [](TfMain& f) {
         const QString words = f.st.user_file_path[data::du1_0];
         s_plant(words, QFileInfo(words).size(), "\x22\x22");
       },
       [&](TfMain& f) {
         s_form(f, "собака", 2, "犬", "いぬ");
         b_word_regClick(f);
       },
       "du1_0rr.mp3 is damaged: its record count does not fit the file."},
      // An index that lost its last entry to a lowered count: the deletion would find no
      // translation (or headword) and leave the references that follow from it.
      {"a deletion over a translation index that lost an entry",
       [](TfMain& f) { s_plant(f.st.user_file_path[data::du03_1], 0, QByteArray("\x00\x00\x00\x01", 4)); },
       [&](TfMain& f) { s_del(f, 1); },
       "du61_8r.mp3 is damaged: a reference in it does not match the records it names."},
      {"a registration over a headword index that lost its entry",
       [](TfMain& f) { s_plant(f.st.user_file_path[data::du1_1], 0, QByteArray(4, '\0')); },
       [&](TfMain& f) {
         s_form(f, "собака", 2, "犬", "いぬ");
         b_word_regClick(f);
       },
       "du1_8rr.mp3 is damaged: a reference in it does not match the records it names."},
      // The deletion takes a description's id from du04_9 and removes the du04_8 reference by it:
      // with another id there, that reference would stay, naming a pair that is gone.
      {"a dictionary deletion over a description reference naming another description",
       [&](TfMain& f) {
         s_described_reg(f);
         s_plant(f.st.user_file_path[data::du04_9], 4 + data::TDicRefRec::width_04 - 1,
                 QByteArray(1, '\x7F'));
       },
       [&](TfMain& f) {
         boxes.expect_question(platform::kAnswerYes);
         b_dic_delClick(f);
       },
       "du04_9r.mp3 is damaged: a reference in it does not match the records it names."},
      // Without its du04_9 twin the deletion finds no description of the pair, and the du04_8
      // reference would stay behind.
      {"a dictionary deletion over a description reference without its du04_9 twin",
       [&](TfMain& f) {
         s_described_reg(f);
         s_plant(f.st.user_file_path[data::du04_9], 0, QByteArray(4, '\0'));
       },
       [&](TfMain& f) {
         boxes.expect_question(platform::kAnswerYes);
         b_dic_delClick(f);
       },
       "du04_8r.mp3 is damaged: a reference in it does not match the records it names."},
      {"the same translation registered again", [](TfMain&) {},
       [&](TfMain& f) {
         s_form(f, "кошка", 2, "猫", "ねこ");
         b_word_regClick(f);
       },
       "The same translation is already registered."},
      {"an overwrite equal to another translation", [](TfMain&) {},
       [&](TfMain& f) {
         s_load(f, 1);
         f.e_new_word_jp->setText("猫");
         f.e_new_word_yomi->setText("ねこ");
         b_word_saveClick(f);
       },
       "There is the same Japanese translation."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TfMain& f = f_open();
    s_reg(f, "кошка", 2, "猫", "ねこ");
    s_reg(f, "кошка", 2, "ネコ科", "ねこか");
    c.prepare(f);
    const auto before = f_snapshot();
    boxes.shown.clear();
    // Counted in the file layer: a refusal that wrote and was put back would leave the files as
    // they were, but not these steps.
    platform::s_fault_arm(0);
    c.run(f);
    const int steps = platform::f_fault_steps();
    platform::s_fault_disarm();
    EXPECT_EQ(steps, 0) << "writes, flushes and renames";
    const QStringList messages = boxes.messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&](const QString& m) {
      return m.endsWith(c.message);
    })) << messages.join("|").toStdString();
    EXPECT_EQ(f_differ(before, f_snapshot()), QStringList());
    windows.reset();
  }
}

// A text whose stored bytes no longer read back as itself: its entries still go with its last use.
TEST_F(UserFileCasesTest, DeletionOverADamagedTextLeavesNoEntryBehind) {
  for (const data::UserFile heap : {data::du8_0, data::du681_0, data::du682_0}) {
    SCOPED_TRACE(data::kUserFiles[heap]);
    TfMain& f = f_open();
    s_reg(f, "кошка", 2, "猫", "ねこ");
    // The first text's length byte: it now reads as the empty text, which no search finds.
    s_plant(f.st.user_file_path[heap], 0, QByteArray(1, '\0'));
    s_delete_all(f);
    windows.reset();
  }
}

TEST_F(UserFileCasesTest, PhrasesWithMarksAndStandardPhrasesLeaveNothingBehind) {
  TfMain& f = f_open();
  for (const char* phrase : {"да, конечно", "добрый день", "ну: да!"}) {
    s_reg(f, phrase, 0, "はい", "はい");
    ASSERT_EQ(f_problems(f), QStringList()) << phrase;
    s_load(f, f.lb_user_word->currentRow());
    EXPECT_EQ(f.e_new_word_ru->text(), phrase);
  }
  // The first two are the standard phrases: no user phrase was made for them.
  const QStringList keys = f_items(*f.lb_user_word_ndx);
  ASSERT_EQ(keys.size(), 3);
  EXPECT_EQ(keys[0].left(9).toInt(), 200);
  EXPECT_EQ(keys[1].left(9).toInt(), 201);
  s_dic_use(f, 2);
  s_reg(f, "добрый день", 0, "はい", "はい");
  s_delete_all(f);
}

}  // namespace
