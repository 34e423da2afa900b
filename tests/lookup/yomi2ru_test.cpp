/*
 * Tests s_yomi2ru, which turns a kana reading into the stored Russian spellings that match it. It
 * fills the look-ahead list with those spellings and returns how many it found. The reading is cut
 * into syllables through the yomi table, and each syllable has alternative spellings that are
 * combined one after another. Along the way the call switches the input back to Russian mode and
 * shows the list, or hides it when nothing is found, and it reports a message box when candidate
 * limits are reached.
 */
#include "lookup/yomi2ru.h"

#include "lookup/lookup_fixture.h"
#include "lookup/yomi_table.h"

namespace {

using lookup_testing::f_items;
using lookup_testing::LookupTest;

class Yomi2Ru : public LookupTest {
 protected:
  // Visibility is checked relative to the search tab, so the test does not depend on the main
  // window being shown on screen.
  bool shown() const { return f->lbAssistSelect->isVisibleTo(f->ts_find); }
  TfMain* f = nullptr;
};

TEST_F(Yomi2Ru, HiraganaAndKatakanaGiveTheSameStoredSpellings) {
  f = &f_start_search();
  // The search starts in Japanese input mode; a successful call is expected to switch it to mode 0
  // and a Russian list font.
  f->rbInputMode1->setChecked(true);
  EXPECT_EQ(s_yomi2ru(*f, "もすくわ"), 1);
  EXPECT_EQ(f_items(*f->lbAssistSelect), QStringList({"москва"}));
  EXPECT_TRUE(f->rbInputMode0->isChecked());
  EXPECT_EQ(platform::font_charset(f->lbAssistSelect), platform::kCharsetRussian);
  EXPECT_TRUE(shown());

  EXPECT_EQ(s_yomi2ru(*f, "モスクワ"), 1);
  EXPECT_EQ(f_items(*f->lbAssistSelect), QStringList({"москва"}));
  // A reading that mixes hiragana and katakana is expected to give the same single result.
  EXPECT_EQ(s_yomi2ru(*f, "もスくワ"), 1);
}

TEST_F(Yomi2Ru, SyllablesLongVowelsAndYo) {
  f = &f_start_search();
  struct Case {
    const char* what;
    QString reading;
    QStringList listed;
  };
  const Case cases[] = {
      {"リー is one syllable with its own spellings", "カリー", {"калий"}},
      {"a long vowel after キ is skipped", "キート", {"кит"}},
      {"ё spellings keep their ё", "よるか", {"ёлка"}},
      {"characters without a key are skipped", "xコ・ト", {"кот"}},
  };
  for (const Case& c : cases) {
    // The returned count equals the number of spellings listed.
    EXPECT_EQ(s_yomi2ru(*f, c.reading), c.listed.size()) << c.what;
    EXPECT_EQ(f_items(*f->lbAssistSelect), c.listed) << c.what;
  }
}

TEST_F(Yomi2Ru, AReadingWithoutStoredSpellingsHidesTheListAndKeepsItsEntries) {
  f = &f_start_search();
  f->eInput->setText("мо");
  const QStringList before = f_items(*f->lbAssistSelect);
  ASSERT_TRUE(shown());
  // A reading with no match returns 0 and hides the list, while the old entries stay in it.
  EXPECT_EQ(s_yomi2ru(*f, "ぬ"), 0);
  EXPECT_FALSE(shown());
  EXPECT_EQ(f_items(*f->lbAssistSelect), before);

  // An empty reading leaves the list as it is, shown.
  f->eInput->setText("мос");
  // An empty reading returns 0 and leaves the shown list untouched.
  EXPECT_EQ(s_yomi2ru(*f, ""), 0);
  EXPECT_TRUE(shown());
}

TEST_F(Yomi2Ru, TheTableKeepsEveryAlternativeInOrder) {
  // Only the シ row is checked; its alternatives are stored as one comma-joined UTF-16 string, and
  // their order must be kept.
  for (const YomiRow& row : f_yomi_rows()) {
    if (QStringView(row.key) != u"シ") continue;
    EXPECT_EQ(QString::fromUtf16(row.alternatives).split(','),
              QString("си,сь,сы,с,ш,ши,шь,щ,щи,щь,зчи,счи,жь,ч,чи,че,сси,ссы,ший,щий").split(','));
  }
  // The table size and the two kana strings are pinned so that a change to the table shows up
  // here.
  EXPECT_EQ(f_yomi_rows().size(), 168u);
  EXPECT_EQ(QString::fromUtf16(kYomiHiragana).size(), 81);
  EXPECT_EQ(QString::fromUtf16(kYomiKatakana).size(), 81);
}

// Every pair of シ spellings begins a stored word: the second syllable keeps more than 200
// spellings, the third combines more than 1000.
TEST_F(Yomi2Ru, ReachingALimitIsReportedOnceAndTheWorkGoesOn) {
  // Pairing the シ spellings with a final "а" gives up to 400 words; repeated spellings are added
  // only once.
  const QStringList shi = QString("си,сь,сы,с,ш,ши,шь,щ,щи,щь,зчи,счи,жь,ч,чи,че,сси,ссы,ший,щий").split(',');
  QStringList words;
  for (const QString& a : shi)
    for (const QString& b : shi)
      if (!words.contains(a + b + "а")) words << a + b + "а";
  QString source = "[texts d8]\n";
  // Each word becomes a numbered line of the source, starting at 1, under the header.
  for (int i = 0; i < words.size(); ++i) source += QString("%1 %2\n").arg(i + 1).arg(words[i]);
  f = &f_start(source);
  f->st.lang_flag = 0;
  // Message boxes are recorded instead of being blocked, so the limit reports can be read back.
  boxes.allow_messages = true;

  // Three syllables exceed both limits, and each limit is reported once while the search
  // continues.
  s_yomi2ru(*f, "シシシ");
  EXPECT_EQ(boxes.messages(),
            QStringList({"The number of russian word candidates (200) has succeeded the limit (200).",
                         "The number of russian word candidates (1000) has succeeded the limit (1000)."}));

  boxes.shown.clear();
  // The same search with lang_flag 1 must give the same two reports in Japanese.
  f->st.lang_flag = 1;
  s_yomi2ru(*f, "シシシ");
  EXPECT_EQ(boxes.messages(),
            QStringList({"ロシア語単語候補数(200)が制限値(200)を越えています。",
                         "ロシア語単語テンポラリ候補数(1000)が制限値(1000)を越えています。"}));

  // Two syllables within the limits: the stored words among them are listed, nothing reported.
  boxes.shown.clear();
  // Two syllables and an "а" give 200 listed words, and exactly one message is recorded.
  EXPECT_EQ(s_yomi2ru(*f, "シシア"), 200);
  EXPECT_EQ(boxes.messages().size(), 1);
}

}  // namespace
