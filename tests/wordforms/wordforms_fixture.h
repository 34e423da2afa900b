// The program started on the word-forms fixture dictionary, with the current entry set by hand
// and the page file "samp3.htm" read back.
#pragma once

#include "common/app_test.h"
#include "mainwin/tf_main.h"
#include "platform/page_view.h"
#include "platform/widgets.h"
#include "wordforms/tf_henka.h"

namespace wordforms_testing {

// The page saved at `page_path` against tests/wordforms/golden/<name>; NELVO_WRITE_GOLDEN=1
// writes it instead.
inline void s_expect_golden_page(const QString& page_path, const QString& name) {
  const QString path = QStringLiteral(NELVO_SOURCE_DIR "/tests/wordforms/golden/") + name;
  const QByteArray page = testing_support::f_bytes(page_path);
  if (qEnvironmentVariableIntValue("NELVO_WRITE_GOLDEN") == 1) {
    ASSERT_TRUE(testing_support::s_put(path, page));
  }
  EXPECT_EQ(QString::fromUtf8(page), QString::fromUtf8(testing_support::f_bytes(path))) << name.toStdString();
}

class FormsTest : public testing_support::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    const QString source = testing_support::f_fixture_text(QStringLiteral("wordforms/fixtures/forms.txt"));
    ASSERT_FALSE(source.isEmpty());
    f = &f_start(source);
    ASSERT_EQ(f->st.not_installed, 0);
    ASSERT_EQ(f->st.html.font_size_text[0], QStringLiteral("10"));
    f->st.lang_flag = 1;
  }

  // A Russian current entry, as the entry page leaves it.
  void s_entry(const char* hin, int mid, int mask = 0, int pattern = 0, int keimei = 0) {
    f->entry.jp_entry_flag = 0;
    f->st.entry_hin = QString::fromUtf8(hin);
    f->entry.mid = mid;
    f->entry.capital_mask = mask;
    f->entry.pattern = pattern;
    f->entry.keimei_ptn = keimei;
  }

  QString f_page_path() const { return install->folder() + QStringLiteral("/samp3.htm"); }

  // The page text as saved: without the byte-order mark and the closing CR LF.
  QString f_page() const {
    QString text = QString::fromUtf8(testing_support::f_bytes(f_page_path()));
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    if (text.endsWith(QStringLiteral("\r\n"))) text.chop(2);
    return text;
  }

  void s_expect_golden(const char* name) const { s_expect_golden_page(f_page_path(), QLatin1String(name)); }

  QString f_heading(const QString& text) const {
    return QStringLiteral("<p class=MsoNormal>") + f->st.html.jp_span + text + QStringLiteral("</span></p>");
  }

  TfMain* f = nullptr;
};

}  // namespace wordforms_testing
