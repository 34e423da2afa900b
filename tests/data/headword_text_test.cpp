/*
 * Builds a small installation from a text source and checks i_mid2tan1, which turns a headword or
 * phrase id into its text and fills m.headword with its fields, HTML and RTF. A single word comes
 * from the headword table; a phrase is assembled from its phrase words with spaces, hyphens or
 * punctuation, and its stress positions are shifted by the offsets of the words. User phrases are
 * read from the user files by switching the slots, which must be back on the standard files
 * afterwards. f_head_rtf and f_rtf_line write the RTF scratch file.
 */
#include "data/headword_text.h"

#include <gtest/gtest.h>

#include <QFile>

#include "byte_fixture.h"
#include "common/qt_print.h"
#include "common/temp_install.h"
#include "data/file_slots.h"
#include "data/record_kinds.h"
#include "data/rtf_header.h"
#include "data/rtf_line.h"
#include "data/ru_markup.h"
#include "platform/core/dialogs.h"

namespace data {
namespace {

using testing_support::be;
using testing_support::TempInstall;

// Nothing inside it can carry a stress, so any word behind it has its positions pushed past 100.
const QString kLong = QString(99, QChar(0x0431)) + QStringLiteral("а");  // 100 letters, one vowel

// Texts 120 to 125 feed one headword (100) and five phrases; in phrase 202 the word ids 5 and 9
// are not texts and come out as "," and "-", and word 3 of phrase 204 carries the value 101.
QString f_source() {
  return QStringLiteral("[texts d8]\n120 мама\n121 мыла\n122 раму\n123 елка\n124 ивана\n125 ") + kLong +
         QStringLiteral(
             "\n[headwords]\n"
             "# I_MID I_GEN C_HIN S_PT S_PT_H S_RIK S_RIK2 I_HYJ C_LIVE KEIMEI I_IMPF I_PF I_GEN I_ABBREV "
             "I_DSC\n"
             "100 120 1 0 0 2 0 1 0 0 0 0 0 0 7\n"
             "[phrases]\n"
             "200 145 0 0 0 9\n201 145 1\n202 145 0\n203 145 0\n204 145 0\n"
             "[phrase words]\n"
             "200 1 120 100 0 0 2\n200 2 121 0 0 0 2\n"
             "201 1 120\n201 2 121\n"
             "202 1 120\n202 2 5\n202 3 121\n202 4 9\n202 5 122\n"
             "203 1 124\n203 2 121 0 0 0 2\n"
             "204 1 125\n204 2 121 0 0 0 2\n204 3 123 0 0 0 101\n");
}

class HeadwordText : public ::testing::Test {
 protected:
  // The slots can open only after the file paths are built from install_folder and the user bases.
  void SetUp() override {
    ASSERT_TRUE(install.ok()) << install.log().toStdString();
    platform::set_dialogs(&boxes);
    m.install_folder = install.folder() + "/";
    m.user_entry_base = kUserEntryBase;
    m.user_phrase_base = kUserPhraseBase;
    s_file_paths_build(m);
    s_slots_open(m);
  }
  // Any dialog the test did not expect fails the test here.
  void TearDown() override {
    s_slots_close(m);
    platform::set_dialogs(nullptr);
    EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join("\n").toStdString();
  }
  // Truncating makes the test's bytes replace whatever the user file held.
  void s_put(UserFile f, const QByteArray& bytes) {
    QFile file(m.user_file_path[f]);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  // A user phrase of two words (мама, мыла) with hyphen 1 and description 33.
  void s_user_phrase(int id) {
    QByteArray phrase;
    be(phrase, 1, 4);
    be(be(be(be(be(be(be(be(be(phrase, id, 4), 145, 1), 1, 1), 0, 1), 0, 4), 33, 4), 2, 1), 0, 4), 0, 4);
    s_put(du1b_0, phrase);
    // The index maps the id to byte 4, just past the 4-byte count.
    s_put(du1b_1, testing_support::table({{{id, 4}, {4, 4}}}));
    QByteArray words;
    be(words, 2, 4);
    for (auto [n, tan, rik] : {std::tuple{1, 120, 2}, std::tuple{2, 121, 2}})
      be(be(be(be(be(be(be(be(words, id, 4), n, 1), tan, 4), 0, 4), 0, 4), 0, 2), rik, 1), 0, 1);
    s_put(du1c_0, words);
    // Each word record is 4+1+4+4+4+2+1+1 = 21 bytes, so the second record starts at 4 + 21 = 25.
    s_put(du1c_1, testing_support::table({{{id, 4}, {1, 1}, {4, 4}}, {{id, 4}, {2, 1}, {25, 4}}}));
  }

  TempInstall install{f_source()};
  platform::ScriptedDialogs boxes;
  MainState m;
};

// Colour RTF of one word with stress s1 and every other mark zero, the shape each phrase part is
// expected to take.
QByteArray f_rtf(const QString& w, int s1) { return f_ru_rtf(w, s1, 0, 0, 0, kRtfColour); }

// Kind 8 fills both the RTF and the HTML and capitalises the single headword; kind 28 changes only
// the RTF, to the acute form.
TEST_F(HeadwordText, SingleWordWithItsFieldsAndForms) {
  EXPECT_EQ(i_mid2tan1(m, 100, 8), "Мама");
  EXPECT_EQ(m.headword.c_hin, 1);
  EXPECT_EQ(m.headword.s_rik, 2);
  EXPECT_EQ(m.headword.i_dsc, 7);
  EXPECT_EQ(m.headword.html, f_ru_html("мама", 2, 0, 0, 1));
  EXPECT_EQ(m.headword.rtf, f_ru_rtf("мама", 2, 0, 0, 1, kRtfColour));
  EXPECT_EQ(i_mid2tan1(m, 100, 28), "Мама");
  EXPECT_EQ(m.headword.rtf, f_ru_rtf("мама", 2, 0, 0, 1, kRtfAcute));
  EXPECT_EQ(m.headword.html, f_ru_html("мама", 2, 0, 0, 1));  // kind 28 leaves the HTML
}

TEST_F(HeadwordText, PhraseAssembly) {
  EXPECT_EQ(i_mid2tan1(m, 200, 8), "мама мыла");
  EXPECT_EQ(m.headword.rtf, f_rtf("мама", 2) + "\\'20" + f_rtf("мыла", 2));
  // Under kind 8 a phrase clears the HTML and takes c_hin 0 and i_dsc 9 from its own phrase row.
  EXPECT_EQ(m.headword.html, "");
  EXPECT_EQ(m.headword.c_hin, 0);
  EXPECT_EQ(m.headword.i_dsc, 9);
  EXPECT_EQ(m.headword.s_rik, 2);
  EXPECT_EQ(m.headword.s_rik2, 7);  // 2 + the position of мыла
  const QByteArray phrase_rtf = m.headword.rtf;

  EXPECT_EQ(i_mid2tan1(m, 100, 38), "Мама");
  EXPECT_EQ(m.headword.rtf, phrase_rtf);  // kind 38 leaves the RTF of the previous call

  // On a phrase, kind 38 builds the HTML with &nbsp; between the words and clears the RTF.
  EXPECT_EQ(i_mid2tan1(m, 200, 38), "мама мыла");
  EXPECT_EQ(m.headword.html, f_ru_html("мама", 2, 0, 0, 0) + "&nbsp;" + f_ru_html("мыла", 2, 0, 0, 0));
  EXPECT_EQ(m.headword.rtf, "");

  // The hyphen flag of phrase 201 joins the words with "-", and their stresses come out as 0.
  EXPECT_EQ(i_mid2tan1(m, 201, 8), "мама-мыла");
  EXPECT_EQ(m.headword.rtf, f_rtf("мама", 0) + "-" + f_rtf("мыла", 0));
  EXPECT_EQ(i_mid2tan1(m, 201, 38), "мама-мыла");
  EXPECT_EQ(m.headword.html, "мама-мыла");

  // Word ids 5 and 9 come out as a comma and a spaced dash; no space goes before the comma.
  EXPECT_EQ(i_mid2tan1(m, 202, 8), "мама, мыла - раму");
  EXPECT_EQ(m.headword.rtf, f_rtf("мама", 0) + f_rtf_esc(",") + "\\'20" + f_rtf("мыла", 0) + "\\'20" +
                                f_rtf_esc("-") + "\\'20" + f_rtf("раму", 0));
  EXPECT_EQ(i_mid2tan1(m, 202, 38), "мама, мыла - раму");
  EXPECT_EQ(m.headword.html, "мама,&nbsp;мыла&nbsp;-&nbsp;раму");
}

TEST_F(HeadwordText, PhraseStressShift) {
  i_mid2tan1(m, 203, 8);
  EXPECT_EQ(m.headword.s_rik, 8);  // 2 + 6
  EXPECT_EQ(m.headword.s_rik2, 0);
  // Behind a 100-letter word a plain stress would read as ё: dropped; a ё value stays one.
  EXPECT_EQ(i_mid2tan1(m, 204, 8), kLong + " мыла ёлка");
  // елка begins at offset 106: 100 letters and a space, then the 5 characters of "мыла ".
  EXPECT_EQ(m.headword.s_rik, 101 + 106);
  EXPECT_EQ(m.headword.s_rik2, 0);
}

TEST_F(HeadwordText, UserPhraseFieldsBehindIdAndPartOfSpeech) {
  const int id = kUserPhraseBase + 1;
  s_user_phrase(id);
  // The user phrase reads with its hyphen and description 33 from the user files, with the stress
  // of мыла at 2 + 5 = 7.
  EXPECT_EQ(i_mid2tan1(m, id, 8), "мама-мыла");
  EXPECT_EQ(m.headword.i_dsc, 33);
  EXPECT_EQ(m.headword.s_rik, 2);
  EXPECT_EQ(m.headword.s_rik2, 7);
  // The slots are back on the standard files: a standard phrase reads as before.
  EXPECT_EQ(m.slot[d1b_0].path(), m.file_path[d1b_0]);
  EXPECT_EQ(m.slot[d1c_0].path(), m.file_path[d1c_0]);
  EXPECT_EQ(i_mid2tan1(m, 200, 8), "мама мыла");
}

TEST_F(HeadwordText, MissingUserIndexIsReported) {
  const int id = kUserPhraseBase + 1;
  s_user_phrase(id);
  ASSERT_TRUE(QFile::remove(m.user_file_path[du1c_1]));
  boxes.expect_message();
  // A missing user index gives an empty text and exactly one message naming the file.
  EXPECT_EQ(i_mid2tan1(m, id, 8), "");
  EXPECT_EQ(boxes.messages(),
            QStringList{"i_mid2tan1: File " + m.user_file_path[du1c_1] + " cannot be opened."});
  EXPECT_EQ(m.slot[d1c_0].path(), m.file_path[d1c_0]);
}

TEST_F(HeadwordText, IdsTheFilesDoNotHold) {
  for (int id : {999, kUserEntryBase + 5, kUserPhraseBase + 5}) {
    // A successful read before each miss shows that a miss resets the fields to 0 rather than
    // keeping the last headword's.
    i_mid2tan1(m, 100, 8);
    EXPECT_EQ(i_mid2tan1(m, id, 8), "") << id;
    EXPECT_EQ(m.headword.i_dsc, 0);
    EXPECT_EQ(m.headword.c_hin, 0);
    EXPECT_EQ(m.headword.s_rik, 0);
    EXPECT_EQ(m.slot[d1_0].path(), m.file_path[d1_0]);
  }
}

TEST_F(HeadwordText, HeadwordRtfScratchFile) {
  // f_head_rtf writes to the file "sample" in the install folder and returns its path.
  const QString path = f_head_rtf(m, 100, "20").path;
  EXPECT_EQ(path, m.install_folder + "sample");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The scratch file holds the RTF header, the Russian language and font 0 at the given size, the
  // headword in bold, and a closing par ending in CRLF.
  EXPECT_EQ(file.readAll(), QByteArray(kRtfHeader) + "\\lang1049\\f0\\fs20\\b" +
                                f_ru_rtf("мама", 2, 0, 0, 1, kRtfColour) + "\\b0\\par}\r\n");
  // f_rtf_line rewrites the same file, here with the Japanese language, font 1 and size 9.
  f_rtf_line(m, "x", true, "9");
  file.close();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray(kRtfHeader) + "\\lang1041\\f1\\fs9\\bx\\b0\\par}\r\n");
}

}  // namespace
}  // namespace data
