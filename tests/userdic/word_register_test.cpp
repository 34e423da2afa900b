// Registering user word pairs: the records the user files receive, the membership records, the
// word lists, the checks and the duplicate questions, and the search that finds the pair.
#include "userdic/word_register.h"

#include <QComboBox>
#include <QPlainTextEdit>

#include "common/app_test.h"
#include "data/file_kinds.h"
#include "data/key_modes.h"
#include "lookup/search_dispatcher.h"
#include "platform/widgets.h"

namespace {

using testing_support::AppTest;
using testing_support::f_bytes;
using testing_support::f_fixture_text;
using testing_support::f_items;

// Entry ids of user dictionaries start above this base: the first user headword, Japanese word and
// translation registered in a fresh dictionary each get kBase + 1, and the tests compare ids
// against it rather than against literal numbers.
constexpr int kBase = data::kUserEntryBase;

// Reads width bytes from offset as an unsigned big-endian number; each byte goes through unsigned
// char so that a byte of 0x80 or more is not sign-extended. For example, the four bytes 00 00 00
// 01 at the start of a user file give the record count 1.
int f_be(const QByteArray& bytes, int offset, int width) {
  int v = 0;
  for (int i = 0; i < width; ++i) v = (v << 8) | static_cast<unsigned char>(bytes.at(offset + i));
  return v;
}

class WordRegisterTest : public AppTest {
 protected:
  // Starts the application on the registration fixture and selects dictionary 1; lang_flag must be
  // set before any registration, since every test calls this first and relies on the English
  // message texts it checks.
  TfMain& f_open() {
    TfMain& f = f_start(f_fixture_text("userdic/fixtures/register.txt"));
    f.st.lang_flag = 0;
    s_dic_use(f, 1);
    return f;
  }
  // Sets the dictionary number and its list row (row = number - 1, so dictionary 2 is row 1), then
  // empties both word lists together so the display list and the key list stay the same length.
  void s_dic_use(TfMain& f, int number) {
    f.user_dic_no = number;
    f.lb_dic_name->set_item_index(number - 1);
    f.lb_user_word->clear();
    f.lb_user_word_ndx->clear();
  }
  // Fills the registration form; the stresses go in as decimal text, and part of speech and
  // category are reset to the first entry so a value left from an earlier case does not leak into
  // the next registration.
  void s_form(TfMain& f, const QString& ru, int rik1, int rik2, const QString& jp, const QString& yomi) {
    f.e_new_word_ru->setText(ru);
    f.e_rik2->setText(QString::number(rik2));
    f.e_rik->setText(QString::number(rik1));
    f.e_new_word_jp->setText(jp);
    f.e_new_word_yomi->setText(yomi);
    f.cb_hin->setCurrentIndex(0);
    f.cb_cate->setCurrentIndex(0);
  }
  QByteArray f_user(TfMain& f, data::UserFile file) { return f_bytes(f.st.user_file_path[file]); }
  // Every user file read here starts with a 4-byte big-endian record count, so this is the number
  // of records in the file.
  int f_count(TfMain& f, data::UserFile file) { return f_be(f_user(f, file), 0, 4); }
  // Every slot holds its standard file or nothing.
  void s_expect_standard_slots(TfMain& f) {
    // An open slot showing any path other than its standard file would mean registration or search
    // left a user file bound to that slot.
    for (int s = 0; s < data::kSlotCount; ++s)
      if (f.st.slot[s].is_open()) {
        EXPECT_EQ(f.st.slot[s].path(), f.st.file_path[s]) << s;
      }
  }
};

TEST_F(WordRegisterTest, NewWordIsStoredFiledListedAndFound) {
  TfMain& f = f_open();
  s_form(f, "Кошка", 2, 0, "猫", "ネコ");
  boxes.expect_message();  // completion
  b_word_regClick(f);
  EXPECT_EQ(boxes.messages(), QStringList({"Registration has completed."}));
  s_expect_standard_slots(f);
  EXPECT_EQ(f.st.user_dic_switch, 0);
  EXPECT_EQ(f.e_new_word_yomi->text(), "ねこ");

  // Headword: one record, id base + 1, word text in du8, stress 2, capital mask bit 0.
  const QByteArray headword = f_user(f, data::du1_0);
  // The 4-byte count plus exactly one 49-byte headword record.
  ASSERT_EQ(headword.size(), 4 + 49);
  EXPECT_EQ(f_be(headword, 0, 4), 1);
  EXPECT_EQ(f_be(headword, 4, 4), kBase + 1);
  EXPECT_EQ(f_be(headword, 4 + 8, 1), 0);
  EXPECT_EQ(f_be(headword, 4 + 13, 1), 2);
  // Capital mask 1 marks the first letter of "Кошка" as upper case.
  EXPECT_EQ(f_be(headword, 4 + 15, 4), 1);
  // The second 4-byte field of the record also carries the id.
  const int word_id = f_be(headword, 8, 4);
  EXPECT_EQ(word_id, kBase + 1);
  EXPECT_EQ(f_user(f, data::du1_1), QByteArray::fromHex("00000001") + QByteArray::fromHex("01000001") +
                                        QByteArray::fromHex("00000004"));
  EXPECT_EQ(f_count(f, data::du1_2), 1);
  // Japanese word, translation record and its indexes.
  const QByteArray jp = f_user(f, data::du61_0);
  ASSERT_EQ(jp.size(), 4 + 23);
  EXPECT_EQ(f_be(jp, 4, 4), kBase + 1);
  const QByteArray tr = f_user(f, data::du03_0);
  EXPECT_EQ(f_be(tr, 0, 4), 1);
  EXPECT_EQ(f_be(tr, 4, 4), kBase + 1);  // i_mid
  EXPECT_EQ(f_be(tr, 8, 1), 1);          // s_r2j
  EXPECT_EQ(f_be(tr, 9, 4), kBase + 1);  // i_mid_jp
  EXPECT_EQ(f_be(tr, 17, 1), 0);         // no category
  EXPECT_EQ(f_be(tr, 18, 1), 1);         // one character
  // The 15 fixed bytes plus two bytes for the one character counted at byte 18.
  EXPECT_EQ(tr.size(), 4 + 15 + 2);
  EXPECT_EQ(f_count(f, data::du03_1), 1);
  EXPECT_EQ(f_count(f, data::du03_2), 1);
  // Membership in dictionary 1: 03, 1, 8, 61, 681, 682; no description, no phrase.
  EXPECT_EQ(f_user(f, data::du03_9), QByteArray::fromHex("00000001"
                                                         "0001"
                                                         "01000001"
                                                         "01"));
  EXPECT_EQ(f_user(f, data::du03_8), QByteArray::fromHex("00000001"
                                                         "01000001"
                                                         "01"
                                                         "0001"));
  EXPECT_EQ(f_user(f, data::du8_8), QByteArray::fromHex("00000001"
                                                        "01000001"
                                                        "01000001"
                                                        "01"
                                                        "00"
                                                        "0001"));
  // Each of these files gains exactly one record for the new pair.
  for (data::UserFile file : {data::du1_8, data::du1_9, data::du8_9, data::du61_8, data::du61_9,
                              data::du681_8, data::du681_9, data::du682_8, data::du682_9})
    EXPECT_EQ(f_count(f, file), 1) << file;
  // Description and phrase files stay empty because the form had neither.
  for (data::UserFile file : {data::du04_8, data::du04_9, data::du1b_8, data::du1c_8, data::du1c_0})
    EXPECT_EQ(f_count(f, file), 0) << file;
  // Word lists and the catalogue row.
  EXPECT_EQ(f_items(*f.lb_user_word), QStringList({"Кошка / 猫 [ねこ]"}));
  // The key is the headword id in nine digits followed by the translation number in three:
  // 016777217 and 001.
  EXPECT_EQ(f_items(*f.lb_user_word_ndx), QStringList({"016777217001"}));
  // The list of keys is written as UTF-8 with a byte order mark and CRLF line ends.
  EXPECT_EQ(f_bytes(install->data_folder() + "uwn001.mp3"), QByteArray("\xEF\xBB\xBF"
                                                                       "016777217001\r\n"));
  EXPECT_TRUE(f.lb_dic_num->item(0)->text().endsWith("11 4Taro"));
  EXPECT_EQ(f.l_user_dic_name->text(), "First (1 item)");

  // The search finds it with user dictionaries on, and not with them off.
  f.rbUserDic1->setChecked(true);
  f.rbInputMode0->setChecked(true);
  f.eInput->setText("кошка");
  s_find(f);
  EXPECT_TRUE(f_items(*f.lbWordTrans).join("|").contains("猫"))
      << f_items(*f.lbWordTrans).join("|").toStdString();
  s_expect_standard_slots(f);
  f.rbUserDic0->setChecked(true);
  // With the user dictionary radio off, f_key_find in mode 8 does not see the user headword and
  // returns 0; turning it back on makes the same call return kBase + 1.
  EXPECT_EQ(data::f_key_find(f.st, "кошка", 8, 0, 0), 0);
  f.rbUserDic1->setChecked(true);
  EXPECT_EQ(data::f_key_find(f.st, "кошка", 8, 0, 0), kBase + 1);
}

TEST_F(WordRegisterTest, SameWordAgainReusesTheHeadwordAndAnotherStressMakesASecond) {
  TfMain& f = f_open();
  boxes.allow_messages = true;
  s_form(f, "кошка", 2, 0, "猫", "ねこ");
  b_word_regClick(f);
  // Same headword and stress, so the headword record is reused and the new translation takes
  // number 002 in the key.
  s_form(f, "кошка", 2, 0, "ネコ科", "ねこか");
  b_word_regClick(f);
  EXPECT_EQ(f_count(f, data::du1_0), 1);
  EXPECT_EQ(f_items(*f.lb_user_word_ndx), QStringList({"016777217001", "016777217002"}));
  // Stress 5 instead of 2 makes a second headword record.
  s_form(f, "кошка", 5, 0, "猫", "ねこ");
  b_word_regClick(f);
  EXPECT_EQ(f_count(f, data::du1_0), 2);
  EXPECT_EQ(f_count(f, data::du8_1), 1);   // one word text serves both
  EXPECT_EQ(f_count(f, data::du61_0), 2);  // 猫/ねこ once, ネコ科 once
}

TEST_F(WordRegisterTest, StandardHeadwordTakesTheNextTranslationNumber) {
  TfMain& f = f_open();
  boxes.allow_messages = true;
  s_form(f, "дом", 2, 0, "(口語)建物", "たてもの");
  b_word_regClick(f);
  EXPECT_EQ(f_count(f, data::du1_0), 0);  // the standard headword is used
  // "дом" is already a standard headword, so its id 100 is used and the translation takes the next
  // free number there: 000000100 followed by 003.
  EXPECT_EQ(f_items(*f.lb_user_word_ndx), QStringList({"000000100003"}));
  EXPECT_EQ(f_items(*f.lb_user_word), QStringList({"дом / (口語)建物 [たてもの]"}));
  // The text is keyed without its bracketed part and stored with it.
  f.st.user_dic_switch = 1;
  // Mode 22 finds the translation by "建物", the text without its bracketed part.
  EXPECT_EQ(data::f_key_find(f.st, "建物", 22, 0, 0), kBase + 1);
  const QByteArray tr = f_user(f, data::du03_0);
  // The character count covers the whole stored text "(口語)建物", six characters.
  EXPECT_EQ(f_be(tr, 18, 1), 6);
}

TEST_F(WordRegisterTest, DuplicatesAskOrRefuseAndFileWithoutANewRecord) {
  TfMain& f = f_open();
  boxes.allow_messages = true;
  s_form(f, "кошка", 2, 0, "猫", "ねこ");
  b_word_regClick(f);
  // A second click with the same form in the same dictionary is refused and writes nothing.
  b_word_regClick(f);  // same dictionary: refused
  EXPECT_EQ(boxes.messages().last(), "The same translation is already registered.");
  EXPECT_EQ(f_count(f, data::du03_0), 1);
  EXPECT_EQ(f.lb_user_word->count(), 1);

  s_dic_use(f, 2);
  // After switching to dictionary 2, the same pair triggers the duplicate question; answer 7
  // leaves the list empty, and answer 6 on the next click files it.
  boxes.expect_question(7);
  b_word_regClick(f);
  EXPECT_EQ(f.lb_user_word->count(), 0);
  boxes.expect_question(6);
  b_word_regClick(f);
  ASSERT_GE(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[boxes.shown.size() - 2].text,
            "There is the same data in other User Dictionary. Do you registrate duplicated data to User "
            "Dictionary (Second)?");
  // Filing the duplicate adds only a membership record for dictionary 2; the translation record is
  // shared and its key is unchanged.
  EXPECT_EQ(f_count(f, data::du03_0), 1);
  EXPECT_EQ(f_count(f, data::du03_9), 2);
  EXPECT_EQ(f_items(*f.lb_user_word_ndx), QStringList({"016777217001"}));

  // A standard translation: asked interactively, filed silently by the import.
  s_form(f, "дом", 2, 0, "家", "いえ");
  boxes.expect_question(7);
  b_word_regClick(f);
  EXPECT_EQ(f_count(f, data::du03_9), 2);
  // With insertion allowed, s_word_reg files the standard translation without asking; resetting
  // the flag afterwards makes later registrations ask again.
  s_ndx_ins_allow(f, 1);
  s_word_reg(f, 0);
  s_ndx_ins_allow(f, 0);
  EXPECT_EQ(f_count(f, data::du03_9), 3);
  EXPECT_EQ(f_count(f, data::du03_0), 1);
  EXPECT_EQ(f.lb_user_word_ndx->item(1)->text(), "000000100001");
}

TEST_F(WordRegisterTest, ChecksRefuseAndWriteNothing) {
  TfMain& f = f_open();
  struct Case {
    QString ru;
    int rik1;
    QString jp;
    QString yomi;
    QStringList messages;
  };
  const Case cases[] = {
      {"", 0, "猫", "ねこ", {"Please input Russian word."}},
      {"кот", 0, "", "", {"Please input Japanese translation.", "Please input Furigana in Hiragana."}},
      {"кот-1", 0, "猫", "ねこ", {"Character '-' cannot be included in registrated word."}},
      {"к",
       5,
       "猫",
       "ねこ",
       {"Accent position 1 is not on vowel character. If accent position is not clear, set it to zero."}},
      {"кот", 0, "猫", "ねこ猫", {"Furigana includes illegal character."}},
      {"кот",
       0,
       QString(128, QChar(u'猫')),
       "ねこ",
       {"The translation is too long (127 characters at most)."}},
  };
  // Messages are cleared before each case so every case is compared with its own messages only.
  for (const Case& c : cases) {
    boxes.shown.clear();
    boxes.allow_messages = true;
    s_form(f, c.ru, c.rik1, 0, c.jp, c.yomi);
    b_word_regClick(f);
    EXPECT_EQ(boxes.messages(), c.messages) << c.ru.toStdString();
  }
  // A refused registration writes no record into any of these files.
  for (data::UserFile file : {data::du03_0, data::du1_0, data::du61_0, data::du03_9})
    EXPECT_EQ(f_count(f, file), 0);
  // The word text file is not even given its count header.
  EXPECT_EQ(f_user(f, data::du8_0).size(), 0);
  s_expect_standard_slots(f);
}

TEST_F(WordRegisterTest, LeadingBlanksMoveTheStressAndYoIsStoredAsE) {
  TfMain& f = f_open();
  boxes.allow_messages = true;
  s_form(f, "  слово", 5, 0, "言葉", "ことば");
  b_word_regClick(f);
  EXPECT_EQ(f.e_new_word_ru->text(), "слово");
  // Two leading blanks are trimmed, so the stress shifts left by two: 5 becomes 3.
  EXPECT_EQ(f.e_rik->text(), "3");
  ASSERT_EQ(f_count(f, data::du1_0), 1) << boxes.messages().join("|").toStdString();
  EXPECT_EQ(f_be(f_user(f, data::du1_0), 4 + 13, 1), 3);

  // ё off the stress goes into the stress pair; the same pair again is the same headword.
  struct Case {
    int rik1;
    int s_rik;
    int s_rik2;
    int records;
  };
  // Stress 1 and stress 0 store the same pair (101, 0), so the second of them reuses that headword
  // and the count stays 2; stress 4 stores (101, 4) and adds a third record.
  const Case cases[] = {{1, 101, 0, 2}, {0, 101, 0, 2}, {4, 101, 4, 3}};
  for (const Case& c : cases) {
    s_form(f, "ёлка", c.rik1, 0, "樅", "もみ");
    b_word_regClick(f);
    const QByteArray headwords = f_user(f, data::du1_0);
    ASSERT_EQ(f_be(headwords, 0, 4), c.records) << c.rik1;
    // Offset of the last 49-byte record behind the 4-byte count.
    const int at = 4 + (c.records - 1) * 49;
    EXPECT_EQ(f_be(headwords, at + 13, 1), c.s_rik) << c.rik1;
    EXPECT_EQ(f_be(headwords, at + 14, 1), c.s_rik2) << c.rik1;
  }
  f.st.user_dic_switch = 1;
  // The ё word is found under its е spelling, as the second user headword after "слово".
  EXPECT_EQ(data::f_key_find(f.st, "елка", 8, 0, 0), kBase + 2);
}

TEST_F(WordRegisterTest, PhraseIsCutIntoTokensWithTheirStresses) {
  TfMain& f = f_open();
  boxes.allow_messages = true;
  // Stress 8 counts over the whole phrase and lands on the е of конечно; made relative to that
  // token it becomes 8 - 4 = 4, which is the third token's stress below.
  s_form(f, "да, конечно", 2, 8, "はい、もちろん", "はいもちろん");
  f.cb_hin->setCurrentIndex(1);
  b_word_regClick(f);
  EXPECT_TRUE(
      boxes.messages().contains("In case of hyphen word, phrase, or sentence Part of speech shall not be "
                                "registered to user dictionary."));
  const QByteArray phrase = f_user(f, data::du1b_0);
  ASSERT_EQ(phrase.size(), 4 + 24);
  EXPECT_EQ(f_be(phrase, 4, 4), data::kUserPhraseBase + 1);
  EXPECT_EQ(f_be(phrase, 8, 1), 0);       // no part of speech
  EXPECT_EQ(f_be(phrase, 4 + 15, 1), 3);  // three tokens
  const QByteArray words = f_user(f, data::du1c_0);
  ASSERT_EQ(f_be(words, 0, 4), 3);
  // The comma token between the two words has no stress.
  const int stresses[3][2] = {{2, 0}, {0, 0}, {4, 0}};
  for (int n = 0; n < 3; ++n) {
    // Token records are 21 bytes each, and byte 4 of each holds the token's position, starting at
    // 1.
    const int at = 4 + n * 21;
    EXPECT_EQ(f_be(words, at + 4, 1), n + 1);
    EXPECT_EQ(f_be(words, at + 19, 1), stresses[n][0]) << n;
    EXPECT_EQ(f_be(words, at + 20, 1), stresses[n][1]) << n;
  }
  EXPECT_EQ(f_count(f, data::du1c_1), 3);
  EXPECT_EQ(f_count(f, data::du1c_3), 3);
  EXPECT_EQ(f_count(f, data::du1b_9), 1);
  EXPECT_EQ(f_count(f, data::du1c_9), 3);
  EXPECT_EQ(f_count(f, data::du8_9), 2);     // да and конечно are user texts
  EXPECT_EQ(f_be(words, 4 + 21 + 5, 4), 5);  // the comma is punctuation word 5, no text
  EXPECT_EQ(f_count(f, data::du1_0), 0);

  // The same phrase again is the same entry; its first words alone make another.
  s_form(f, "да, конечно", 2, 8, "もちろん", "もちろん");
  b_word_regClick(f);
  EXPECT_EQ(f_count(f, data::du1b_0), 1);
  s_form(f, "да,", 2, 0, "はい", "はい");
  b_word_regClick(f);
  EXPECT_EQ(f_count(f, data::du1b_0), 2);
  s_expect_standard_slots(f);
}

}  // namespace
