// The file type each export's Save dialog offers: the one kind of file it writes, so that the
// dialog lists the files of that kind and names the kind, in both interface languages.
#include "export_fixture.h"
#include "platform/file_dialog_args.h"

namespace {

class ExportFileTypes : public ExportTest {};

TEST_F(ExportFileTypes, EachExportsSaveDialogOffersItsFileType) {
  TfMain& f = f_open({"000000001001"});
  const struct {
    const char* what;
    QPushButton* button;
    QString type;
  } cases[] = {
      {"the exchange-file export", f_export->b_file, "Brenvik User Dictionary File (*.vud)"},
      {"the RTF export in Russian order", f_export->b_rtf_ru, "Rich Text File (*.rtf)"},
      {"the RTF export in Japanese order", f_export->b_rtf_jp, "Rich Text File (*.rtf)"},
      {"the word-list export", f_export->b_list, "Brenvik User Word List (*.vwl)"},
  };
  for (const auto& c : cases) {
    for (const int lang : {0, 1}) {
      SCOPED_TRACE(std::string(c.what) + (lang == 0 ? "" : ", in Japanese"));
      f.st.lang_flag = lang;
      boxes.shown.clear();
      boxes.expect_question(platform::kAnswerYes);
      boxes.expect_save_file(QString());  // cancelled: nothing is written
      c.button->click();
      ASSERT_EQ(boxes.shown.size(), 2u);
      EXPECT_EQ(boxes.shown[1].kind, platform::ScriptedDialogs::Answer::SaveFile);
      EXPECT_EQ(platform::f_file_dialog_filter(boxes.shown[1].filter), c.type);
    }
  }
  EXPECT_TRUE(boxes.script.empty());
}

}  // namespace
