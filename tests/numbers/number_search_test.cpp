// Numbers typed as a search on the bundled sample reach the number page, and a number inside a
// Russian text its inline reading.
#include <QRegularExpression>

#include "lookup/search_dispatcher.h"
#include "numbers_fixture.h"
#include "platform/widgets.h"

namespace {

using numbers_testing::NumbersTest;

QString f_plain(const QString& html) {
  QString text = html;
  text.replace("<br>", " ");
  text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  return text.simplified();
}

class NumberSearch : public NumbersTest {};

TEST_F(NumberSearch, RussianAndJapaneseSearchesShowTheNumberPage) {
  TfMain& f = f_start_sample();
  f.cb_pred->setChecked(false);
  f.rbInputMode0->setChecked(true);
  f.eInput->setText("2021");
  s_find(f);
  EXPECT_TRUE(f_plain(f_page("samp2.htm")).contains("2.021 две тысячи двадцать один 2,021(2021) 二千二十一"))
      << f_plain(f_page("samp2.htm")).toStdString();
  EXPECT_EQ(f.st.entry_hin, "40");

  f.rbInputMode1->setChecked(true);
  f.eInput->setText("12:30");
  s_find(f);
  EXPECT_TRUE(f_plain(f_page("samp2.htm")).contains("十二時三十分 [じゅうにじ さんじっぷん]"))
      << f_plain(f_page("samp2.htm")).toStdString();

  // A number inside a Russian text gets its inline reading on the word-by-word page.
  f.rbInputMode0->setChecked(true);
  f.eInput->setText("в 2021 году");
  s_find(f);
  const QString page = f_plain(f_page("samp0.htm") + f_page("samp1.htm"));
  EXPECT_TRUE(page.contains("2.021 две тысячи двадцать один 2,021(2021) 二千二十一 [にせんにじゅういち]"))
      << page.toStdString();
}

}  // namespace
