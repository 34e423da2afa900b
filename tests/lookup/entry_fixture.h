// The main window started on the entry-page fixture dictionary, with helpers to read the page
// it wrote and to compare it with a golden file.
#pragma once

#include "common/app_test.h"
#include "platform/widgets.h"

namespace entry_testing {

class EntryTest : public testing_support::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    const QString source = testing_support::f_fixture_text(QStringLiteral("lookup/fixtures/entries.txt"));
    ASSERT_FALSE(source.isEmpty());
    f = &f_start(source);
    ASSERT_EQ(f->st.not_installed, 0);
    f->st.user_dic_switch = 0;
    f->st.lang_flag = 1;
    f->rbPhraseList1->setChecked(true);
    f->cbAllPhrase->setChecked(false);
    f->cbAllSample->setChecked(false);
    f->e_max_phrase->setText(QStringLiteral("5"));
    f->e_max_sample->setText(QStringLiteral("5"));
  }

  // Puts the entries on the hit list and selects one, as a search would.
  void s_hits(std::initializer_list<std::pair<const char*, int>> hits, int selected = 0) {
    f->lbWordSelect->clear();
    f->lbSelect->clear();
    for (const auto& [text, id] : hits) {
      f->lbWordSelect->addItem(QString::fromUtf8(text));
      f->lbSelect->addItem(QString::number(id));
    }
    f->lbWordSelect->setCurrentRow(selected);
  }

  QString f_page() const {
    return QString::fromUtf8(testing_support::f_bytes(install->folder() + QStringLiteral("/samp2.htm")));
  }

  // The page against tests/lookup/golden/<name>; NELVO_WRITE_GOLDEN=1 writes it instead.
  void s_expect_golden(const char* name) const {
    const QString path = QStringLiteral(NELVO_SOURCE_DIR "/tests/lookup/golden/") + QLatin1String(name);
    const QByteArray page = testing_support::f_bytes(install->folder() + QStringLiteral("/samp2.htm"));
    if (qEnvironmentVariableIntValue("NELVO_WRITE_GOLDEN") == 1) {
      ASSERT_TRUE(testing_support::s_put(path, page));
    }
    EXPECT_EQ(QString::fromUtf8(page), QString::fromUtf8(testing_support::f_bytes(path))) << name;
  }

  TfMain* f = nullptr;
};

}  // namespace entry_testing
