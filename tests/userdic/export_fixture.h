// The exports' tests: the whole program on the export fixture, a current dictionary "Mine"
// whose word lists hold the given pair keys, and a run that answers Yes and picks the file.
#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include "common/app_test.h"
#include "platform/core/text_file.h"
#include "platform/widgets.h"
#include "userdic/dic_windows.h"
#include "userdic/word_lists.h"

class ExportTest : public testing_support::AppTest {
 protected:
  // Where the exports write: outside the installation folder, which they refuse.
  QString f_outside(const QString& name) const { return outside_.filePath(name); }

  // `keys` are word-list keys (i_mid as 9 digits, s_r2j as 3); both sort boxes are cleared.
  TfMain& f_open(const QStringList& keys) {
    TfMain& f = f_start(testing_support::f_fixture_text("userdic/fixtures/export.txt"));
    f.st.lang_flag = 0;
    f.user_dic_no = 1;
    f_export->l_dic_name->setText("Mine");
    f_export->cb_sort->setChecked(false);
    f_export->cb_sort_lang->setChecked(false);
    QStringList lines;
    for (const QString& key : keys) lines << "line " + key;
    EXPECT_TRUE(platform::write_lines(f_uwl_name(f, 0), lines, platform::TextEncoding::Utf8));
    EXPECT_TRUE(platform::write_lines(f_uwl_name(f, 1), keys, platform::TextEncoding::Utf8));
    return f;
  }

  // Runs an export through `click`, answering Yes and choosing `out`; the file written.
  template <typename Click>
  QByteArray f_export_to(const QString& out, Click click) {
    boxes.shown.clear();
    boxes.expect_question(platform::kAnswerYes);
    boxes.expect_save_file(out);
    boxes.expect_message();
    click();
    EXPECT_EQ(boxes.messages(), QStringList({"Export has completed."}));
    return testing_support::f_bytes(out);
  }

 private:
  QTemporaryDir outside_;
};
