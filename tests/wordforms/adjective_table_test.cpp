// The adjective page by table mode: the animacy mark, the superlative and participle
// declensions, the sections each mode builds and the superlative button.
#include "wordforms/adjective_table.h"

#include "data/ru_markup.h"
#include "wordforms/henka_dispatch.h"
#include "wordforms_fixture.h"

namespace {

using wordforms_testing::FormsTest;

class AdjectiveTable : public FormsTest {
 protected:
  QString f_animacy() const { return "<p class=MsoNormal>" + f->st.html.jp_span + "&nbsp;主/生</p></td>"; }
  QString f_form(const char* text, int rik) const {
    return "<p class=MsoNormal>" + data::f_ru_html(QString::fromUtf8(text), rik, 0, 0, 0) + "</p></td>";
  }
};

TEST_F(AdjectiveTable, FullPageMatchesItsGoldenFile) {
  s_entry("21", 200);
  f_henka_show(*fHenka);
  s_expect_golden("adjective.htm");
  EXPECT_TRUE(fHenka->b_saisho->isEnabled());
  // Every cell counts at most 9 characters (большого): the long-form table is 5 x 9 units.
  EXPECT_EQ(fHenka->width(), 360 + 70);
  EXPECT_EQ(fHenka->height(), 375);
}

TEST_F(AdjectiveTable, AccusativesShowTheAnimacyMarkExceptInModeTen) {
  const QString full = f_henka_adj(*f, 200, 0, kAdjFull);
  // Masculine accusative stored (большого) and plural accusative only as a later variant.
  EXPECT_EQ(full.count(f_animacy()), 2);
  EXPECT_FALSE(full.contains("<p class=MsoNormal>&nbsp;-----, " + data::f_ru_html("большого", 6, 0, 0, 0)));
  const QString stored = f_henka_adj(*f, 200, 0, kAdjStoredAccusative);
  EXPECT_EQ(stored.count(f_animacy()), 0);
  EXPECT_EQ(stored.count(f_form("большого", 6)), 1);  // the genitive
  EXPECT_TRUE(stored.contains(data::f_ru_html("большого", 6, 0, 0, 0) + ", " +
                              data::f_ru_html("большому", 6, 0, 0, 0) + "</p></td>"));
  EXPECT_TRUE(stored.contains("<p class=MsoNormal>&nbsp;-----, " + data::f_ru_html("большого", 6, 0, 0, 0)));
  // A word without that accusative keeps the absence mark there.
  const QString bare = f_henka_adj(*f, 201, 0, kAdjLong);
  EXPECT_EQ(bare.count(f_animacy()), 0);
  EXPECT_EQ(bare.count("&nbsp;-----"), 23);
}

TEST_F(AdjectiveTable, ModesBuildTheirSections) {
  const QString head = f->st.html.page_head;
  const struct {
    int mode;
    bool long_forms, short_forms, comparison;
  } cases[] = {{kAdjStoredAccusative, true, false, false},
               {kAdjLong, true, false, false},
               {kAdjLongShort, true, true, false},
               {kAdjShort, false, true, false},
               {kAdjFull, true, true, true},
               {99, true, true, true},
               {kAdjSuperlative, true, false, false},
               {kAdjPresentActive, true, false, false},
               {kAdjPastActive, true, false, false},
               {kAdjPresentPassive, true, true, false},
               {kAdjPastPassive, true, true, false}};
  for (const auto& c : cases) {
    const QString page = f_henka_adj(*f, 200, 0, c.mode);
    EXPECT_EQ(page.contains("長語尾"), c.long_forms) << c.mode;
    EXPECT_EQ(page.contains("短語尾"), c.short_forms) << c.mode;
    EXPECT_EQ(page.contains("比較級"), c.comparison) << c.mode;
    EXPECT_TRUE(page.endsWith("</table></body></html>")) << c.mode;
  }
  EXPECT_TRUE(f_henka_adj(*f, 200, 0, kAdjShort).startsWith(head + "<p> </p><table border=1 width=360><tr>"));
  // The comparison table is 160 pixels wider than its own columns (наибольший: 11 units).
  EXPECT_TRUE(f_henka_adj(*f, 200, 0, kAdjFull)
                  .contains("<p> </p><table border=1 width=" + QString::number(72 + 11 * 8 + 160) + "><tr>"));
}

TEST_F(AdjectiveTable, SuperlativeDeclinesFromTheAdjectivesSuperlative) {
  const QString page = f_henka_adj(*f, 200, 0, kAdjSuperlative);
  EXPECT_TRUE(page.contains(f_form("наибольший", 5)));   // form 16, not 16384 + 33
  EXPECT_TRUE(page.contains(f_form("наибольшего", 5)));  // 16384 + 34
  EXPECT_EQ(page.count("&nbsp;-----"), 22);
}

TEST_F(AdjectiveTable, ParticiplesWithoutFormsShowAbsenceMarksEverywhere) {
  const QString page = f_henka_adj(*f, 300, 0, kAdjPresentPassive);
  EXPECT_EQ(page.count("&nbsp;-----"), 28);
  EXPECT_EQ(page.count("主/生"), 0);
  // The present active participle's genitive is stored under 1280 + 34.
  EXPECT_TRUE(f_henka_adj(*f, 300, 0, kAdjPresentActive).contains(f_form("читающего", 4)));
}

TEST_F(AdjectiveTable, OnlyTheComparisonTableSetsTheSuperlativeButton) {
  f_henka_adj(*f, 201, 0, kAdjFull);
  EXPECT_FALSE(fHenka->b_saisho->isEnabled());
  f_henka_adj(*f, 200, 0, kAdjLong);
  EXPECT_FALSE(fHenka->b_saisho->isEnabled());
  f_henka_adj(*f, 200, 0, kAdjFull);
  EXPECT_TRUE(fHenka->b_saisho->isEnabled());
  f_henka_adj(*f, 201, 0, kAdjShort);
  EXPECT_TRUE(fHenka->b_saisho->isEnabled());
}

}  // namespace
