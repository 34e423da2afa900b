// The bundled sample gives full tables for a noun, an adjective and a verb: searched, then shown
// through the main window's word-forms button.
#include <QRegularExpression>

#include "common/app_test.h"
#include "lookup/search_dispatcher.h"
#include "platform/widgets.h"
#include "wordforms/tf_henka.h"

namespace {

class SampleTables : public testing_support::AppTest {};

TEST_F(SampleTables, SearchedWordsShowTheirTables) {
  TfMain& f = f_start(testing_support::f_sample_source());
  const struct {
    const char* word;
    std::vector<const char*> forms;
    bool complete;  // an imperfective verb has no past gerund and no stored hortative
  } cases[] = {
      {"книга", {"книгами", "книгах", "книгою"}, true},
      {"большой", {"большими", "велики", "наибольший"}, true},
      {"читать", {"читаешь", "читали", "читайте", "читанный", "читая"}, false},
  };
  for (const auto& c : cases) {
    f.eInput->setText(QString::fromUtf8(c.word));
    s_find(f);
    ASSERT_TRUE(f.b_henka->isEnabled()) << c.word;
    f.b_henka->click();
    ASSERT_TRUE(fHenka->isVisible()) << c.word;
    const QString page =
        QString::fromUtf8(testing_support::f_bytes(install->folder() + QStringLiteral("/samp3.htm")));
    // Stress spans split the words; compare the page's letters.
    QString letters = page;
    letters.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    for (const char* form : c.forms)
      EXPECT_TRUE(letters.contains(QString::fromUtf8(form))) << c.word << " " << form;
    EXPECT_EQ(letters.contains("-----"), !c.complete) << c.word;
    fHenka->hide();
  }
}

}  // namespace
