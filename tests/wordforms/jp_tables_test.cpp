// The Japanese tables: stems and endings from the paradigm table, the title line, the verb,
// plain-and-polite, bases and noun pages, their widths and the window they size.
#include "data/html_page.h"
#include "wordforms/henka_dispatch.h"
#include "wordforms/jp_bases_table.h"
#include "wordforms/jp_forms_table.h"
#include "wordforms/jp_no_page.h"
#include "wordforms/jp_paradigm.h"
#include "wordforms/jp_verb_table.h"
#include "wordforms_fixture.h"

namespace {

using wordforms_testing::FormsTest;

// Adds a setter for a Japanese current entry and the opening of a Japanese-text paragraph, as the
// tables emit it.
class JpTables : public FormsTest {
 protected:
  // The prefixes are character counts, cast to unsigned char, so values above 255 wrap. For
  // example, 勉強する with a written prefix of 2 keeps 勉強 apart, and べんきょうする with a reading prefix of
  // 5 keeps べんきょう.
  void s_jp_entry(const char* text, int jp_class, int written_class, int written_prefix = 0,
                  int reading_prefix = 0) {
    f->entry.jp_entry_flag = 1;
    f->entry.text = QString::fromUtf8(text);
    f->entry.jp_class = jp_class;
    f->entry.jp_class2 = written_class;
    f->entry.jp_stem_h = static_cast<unsigned char>(written_prefix);
    f->entry.jp_stem_f = static_cast<unsigned char>(reading_prefix);
  }
  QString f_j() const { return "<p class=MsoNormal>" + f->st.html.jp_span; }
};

// A text without brackets leaves the reading empty, and a bracket alone leaves the written form
// empty.
TEST(JpSplit, CutsTheWrittenFormAndTheReading) {
  const struct {
    const char* text;
    const char* written;
    const char* reading;
  } cases[] = {{"書く [かく]", "書く", "かく"}, {"書く", "書く", ""}, {"[か]", "", "か"}};
  for (const auto& c : cases) {
    const JpHeadword word = f_jp_split(QString::fromUtf8(c.text));
    EXPECT_EQ(word.written, QString::fromUtf8(c.written)) << c.text;
    EXPECT_EQ(word.reading, QString::fromUtf8(c.reading)) << c.text;
  }
}

// 勉強する with prefix 2 and ending する drops 2 characters, then the ending, and leaves "". An empty
// ending keeps the whole word.
TEST(JpStem, RemovesThePrefixAndTheReferenceEnding) {
  EXPECT_EQ(f_jp_stem("書く", 0, "く"), "書");
  EXPECT_EQ(f_jp_stem("勉強する", 2, "する"), "");
  EXPECT_EQ(f_jp_stem("かく", 0, ""), "かく");
  EXPECT_EQ(f_jp_stem("く", 0, "かない"), "く");  // inconsistent data shows the rest whole
}

// Only the listed classes are checked: 121 and 163 sit near group classes yet get no note.
TEST(JpGroupNote, NamesTheVerbGroupOfTheClass) {
  const struct {
    int k;
    const char* note;
  } cases[] = {{101, " глагол 1-ой группы "},
               {170, " глагол 1-ой группы "},
               {121, ""},
               {122, " глагол 2-ой группы "},
               {159, " глагол 2-ой группы "},
               {160, " глагол 3-ьей группы "},
               {162, " глагол 3-ьей группы "},
               {163, ""}};
  for (const auto& c : cases) EXPECT_EQ(f_jp_group_note(c.k), QString::fromUtf8(c.note)) << c.k;
}

TEST_F(JpTables, VerbPageMatchesItsGoldenFile) {
  s_jp_entry("書く [かく]", 106, 106);
  f_henka_show(*fHenka);
  s_expect_golden("jp_verb.htm");
  EXPECT_TRUE(fHenka->b_saisho->isVisibleTo(fHenka));
}

// The title shows 勉強 +「する」, while every cell shows only the suffix's form, such as しない, with no
// prefix.
TEST_F(JpTables, AWrittenPrefixStandsApartInTheTitleAndOutOfTheCells) {
  s_jp_entry("勉強する [べんきょうする]", 162, 162, 2, 5);
  const QString page = f_henka_jp_verb(*f);
  EXPECT_TRUE(
      page.startsWith(f->st.html.page_head + f_j() + "勉強 +「する」</span> <br> глагол 3-ьей группы </p>"));
  EXPECT_TRUE(page.contains(">" + f_j() + "しない</span></p></td><td width=52>" + f_j() +
                            "しない</span></p></td></tr>"));
}

// Class 150 has no endings, so all 10 cells hold the stem え and the table takes its narrowest
// widths, 247 and 143. Display scale 2 adds 64 to the height.
TEST_F(JpTables, AVerbOfAClassWithoutEndingsShowsItsStemAtTheNarrowestWidths) {
  s_jp_entry("え [え]", 150, 150);
  const QString page = f_henka_jp_verb(*f);
  EXPECT_TRUE(page.contains("</p><table border=1 width=247><tr><td width=143 bgcolor=#C0C0C0>"));
  EXPECT_EQ(page.count(f_j() + "え</span></p></td>"), 10);
  EXPECT_EQ(fHenka->height(), 278);
  EXPECT_EQ(fHenka->width(), 345);  // 10 x 1.4 x 19 counts 265
  f->rbDisplayScale2->setChecked(true);
  f_henka_jp_verb(*f);
  EXPECT_EQ(fHenka->height(), 342);
}

// Clicking b_saisho switches to Japanese headings and hides itself. The verb page is then written
// straight to the forms target through s_html_show.
TEST_F(JpTables, PlainAndPolitePagesMatchTheirGoldenFiles) {
  s_jp_entry("大きい [おおきい]", 21, 21);
  f_henka_show(*fHenka);  // Russian headings
  s_expect_golden("jp_forms_adjective.htm");
  fHenka->b_saisho->click();  // Japanese headings
  s_expect_golden("jp_forms_adjective_jp.htm");
  EXPECT_FALSE(fHenka->b_saisho->isVisibleTo(fHenka));
  s_jp_entry("書く [かく]", 106, 106);
  data::s_html_show(f->st, f_henka_jp_forms(*f, 1), data::kTargetForms);
  s_expect_golden("jp_forms_verb_jp.htm");
  EXPECT_EQ(fHenka->height(), 590);
}

TEST_F(JpTables, AdjectiveContinuativeRowIsAnnotatedInAnInnerTable) {
  s_jp_entry("大きい [おおきい]", 21, 21);
  const QString page = f_henka_jp_forms(*f, 0);
  EXPECT_TRUE(page.contains(f_j() + "大きく(+た)<br>[おおきく]</span></p>"));
  EXPECT_TRUE(page.contains(f_j() + "大きく(+なる)<br>[おおきく]</span></p>"));
  EXPECT_TRUE(page.contains(f_j() + "大きく(+ある)<br>[おおきく]</span></p>"));
  EXPECT_TRUE(page.contains("<td colspan=4><table border=0 width=100%><tr>"));
  EXPECT_TRUE(page.contains(f_j() + "い</span>-прилагательное </p></p><table"));
  // Rows 8 and 10 (tara and noun form) have no plain affirmative and are left out.
  EXPECT_FALSE(page.contains("Условное предварительное"));
  EXPECT_FALSE(page.contains("Степень, качество"));
  EXPECT_TRUE(page.contains("Условное гипотетическая наклонение"));
}

// The te row stays, the ba row goes, and the tari row keeps a full-width-space cell for its
// missing form.
TEST_F(JpTables, VerbRowsWithoutTheirFirstFormAreLeftOutOnlyForTeAndBa) {
  s_jp_entry("書く [かく]", 106, 106);
  const QString page = f_henka_jp_forms(*f, 1);
  EXPECT_TRUE(page.contains("テの形"));
  EXPECT_FALSE(page.contains("バの形"));
  EXPECT_TRUE(page.contains("タリの形</span></p></td><td width=78>　</td>"));
  // The same cells with either heading language.
  const auto cells = [](const QString& html) {
    QStringList texts;
    for (const QString& part : html.split("<td width="))
      if (!part.contains("bgcolor")) texts << part;
    return texts;
  };
  EXPECT_EQ(cells(page).size(), cells(f_henka_jp_forms(*f, 0)).size());
}

TEST_F(JpTables, BasesPageShowsTheVariantsWithTheirReadings) {
  s_jp_entry("たい [たい]", 201, 201);
  // FormActivate must set the caption 日本語 again even after it has been changed to "x".
  fHenka->b_saisho->setText("x");
  fHenka->FormActivate();
  EXPECT_EQ(fHenka->b_saisho->text(), "日本語");
  f_henka_show(*fHenka);
  s_expect_golden("jp_bases.htm");
  // Base 2 shows its first and third variants; base 6 has none and is left out.
  EXPECT_TRUE(f_page().contains(f_j() + "たかっ[たかっ]<br>たく[たく]</span></p></td></tr>"));
  EXPECT_FALSE(f_page().contains("Повелительная"));
  // Worked out, the height is 10 × 13 × 1.8 = 234, plus 150, giving 384.
  EXPECT_EQ(fHenka->height(), static_cast<int>(10 * 13 * 1.8L) + 150);
  fHenka->b_saisho->click();
  EXPECT_TRUE(f_page().contains("&nbsp;変化形名称"));
  EXPECT_FALSE(fHenka->b_saisho->isVisibleTo(fHenka));
  // No endings at all: the heading row alone, four lines.
  s_jp_entry("だ [だ]", 299, 299);
  EXPECT_EQ(f_henka_jp_bases(*f, 0).count("<tr>"), 1);
  EXPECT_EQ(fHenka->height(), 222);
}

// A noun with の gets only its title and note, and b_saisho hides even after being made visible.
TEST_F(JpTables, NounWithTheParticleNoHasANoteAndNoTable) {
  s_jp_entry("木の [きの]", 25, 25, 1, 1);
  fHenka->b_saisho->setVisible(true);
  f_henka_show(*fHenka);
  EXPECT_EQ(f_page(), f->st.html.page_head + f_j() +
                          "木 +「の」</span> <br> существительное + частица「の」</p></body></html>");
  EXPECT_FALSE(fHenka->b_saisho->isVisibleTo(fHenka));
  const struct {
    platform::RadioButton* scale;
    int height, width;
  } cases[] = {
      {f->rbDisplayScale0, 160, 312}, {f->rbDisplayScale1, 165, 370}, {f->rbDisplayScale2, 170, 428}};
  for (const auto& c : cases) {
    c.scale->setChecked(true);
    f_henka_jp_no(*f);
    EXPECT_EQ(fHenka->height(), c.height);
    EXPECT_EQ(fHenka->width(), c.width);
  }
}

// Each click alternates the headings, and the caption always names the other language: 詳細表示 over
// forms(0), then Details over forms(1). b_henka returns to the short verb table.
TEST_F(JpTables, DetailsButtonAlternatesTheHeadingLanguageOfAVerbsFullTable) {
  s_jp_entry("書く [かく]", 106, 106);
  fHenka->FormActivate();
  f_henka_show(*fHenka);
  EXPECT_EQ(fHenka->b_saisho->text(), "Details");
  fHenka->b_saisho->click();
  EXPECT_EQ(fHenka->b_saisho->text(), "詳細表示");
  EXPECT_EQ(f_page(), f_henka_jp_forms(*f, 0));
  fHenka->b_saisho->click();
  EXPECT_EQ(fHenka->b_saisho->text(), "Details");
  EXPECT_EQ(f_page(), f_henka_jp_forms(*f, 1));
  fHenka->b_henka->click();
  EXPECT_EQ(f_page(), f_henka_jp_verb(*f));
}

TEST_F(JpTables, TheWrittenFormAndReadingAreEscapedOnEveryPage) {
  // A user word may hold markup characters; no page lets them through as markup.
  s_jp_entry("<b>&く [<i>く]", 106, 106);
  for (const QString& page : {f_henka_jp_verb(*f), f_henka_jp_forms(*f, 0), f_henka_jp_bases(*f, 0)}) {
    EXPECT_FALSE(page.contains("<b>")) << page.toStdString();
    EXPECT_FALSE(page.contains("<i>")) << page.toStdString();
    EXPECT_TRUE(page.contains("&lt;b&gt;&amp;")) << page.toStdString();
  }
  // The escaped reading is asserted present only on the verb page; the other two pages are only
  // checked to hold no raw <i>.
  EXPECT_TRUE(f_henka_jp_verb(*f).contains("&lt;i&gt;"));
}

}  // namespace
