/*
 * Checks how a recording id becomes a voice file: two 36-character alphabets of lower-case letters
 * and digits, the id written as seven base-35 digits with the lowest first, and s_voice_file
 * setting the path and the voice button in MainState. The path and button are set only while that
 * language's voice switch is on and the id is positive.
 */
#include "data/voice_file.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/qt_print.h"

namespace data {
namespace {

// A set of the same size as the string proves that all 36 characters differ.
TEST(VoiceFile, AlphabetsArePermutationsOfLettersAndDigits) {
  for (const char* alphabet : {kVoiceAlphabetRu, kVoiceAlphabetJp}) {
    const std::string a(alphabet);
    EXPECT_EQ(a.size(), 36u);
    EXPECT_EQ(std::set<char>(a.begin(), a.end()).size(), 36u);
    for (char c : a) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << c;
  }
  EXPECT_NE(std::string(kVoiceAlphabetRu), std::string(kVoiceAlphabetJp));
}

TEST(VoiceFile, NamesAreSevenBase35DigitsLeastSignificantFirst) {
  const char* a = kVoiceAlphabetRu;
  const QString zero{QLatin1Char(a[0])}, one{QLatin1Char(a[1])};
  // Digit values index the alphabet: 1 is a[1] followed by six a[0], and 35 carries into the
  // second place.
  EXPECT_EQ(f_voice_name(1, a), one + zero.repeated(6));
  EXPECT_EQ(f_voice_name(35, a), zero + one + zero.repeated(5));
  EXPECT_EQ(f_voice_name(34, a), QString(QLatin1Char(a[34])) + zero.repeated(6));
  // 35^7 - 1 does not fit; the largest id still gives seven characters.
  EXPECT_EQ(f_voice_name(2147483647, a).size(), 7);
}

// The path is install_folder plus "voice/", the name and ".mp3". The last argument picks the
// alphabet (false for Russian, true for Japanese), so the same id gives two different files.
TEST(VoiceFile, SetsTheFileOfTheLanguageWhileItsVoiceIsOn) {
  MainState m;
  m.install_folder = "/inst/";
  m.voice.ru_on = m.voice.jp_on = true;
  s_voice_file(m, 35, false);
  EXPECT_TRUE(m.voice.button_enabled);
  EXPECT_EQ(m.voice.file, "/inst/voice/" + f_voice_name(35, kVoiceAlphabetRu) + ".mp3");
  const QString russian = m.voice.file;
  s_voice_file(m, 35, true);
  EXPECT_EQ(m.voice.file, "/inst/voice/" + f_voice_name(35, kVoiceAlphabetJp) + ".mp3");
  EXPECT_NE(m.voice.file, russian);
}

// With the Russian voice off, the button is disabled and the old file is kept; ids 0 and -5 do the
// same even with the voice on.
TEST(VoiceFile, NothingSetWhileVoiceIsOffOrWithoutRecording) {
  MainState m;
  m.voice.file = "previous";
  m.voice.button_enabled = true;
  m.voice.jp_on = true;  // Russian voice off
  s_voice_file(m, 1, false);
  EXPECT_FALSE(m.voice.button_enabled);
  EXPECT_EQ(m.voice.file, "previous");
  m.voice.ru_on = true;
  for (int none : {0, -5}) {
    m.voice.button_enabled = true;
    s_voice_file(m, none, false);
    EXPECT_FALSE(m.voice.button_enabled);
    EXPECT_EQ(m.voice.file, "previous");
  }
}

}  // namespace
}  // namespace data
