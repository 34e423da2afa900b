// The bundled sample's own study lists hold only words of its dictionary: every item of its
// level lists and of its phrasebook topics, clicked in the tutor, shows that word's own entry.
#include "common/app_test.h"
#include "tutor/tutor_lists.h"
#include "tutor_fixture.h"

namespace {

class SampleLists : public TutorTest {
 protected:
  // Clicks every item of the active list, which looks it up in the main window. Notes each item
  // looked up, and each whose search shows no hit list led by the item itself.
  void s_look_up_all(TfTutor& t, platform::ListBox* list) {
    TfMain& f = f_main();
    for (int i = 0; i < list->count(); ++i) {
      const QString item = list->item(i)->text().mid(2).trimmed();
      // The master's last section reads as one empty line: no word, and no search runs for it.
      if (item.isEmpty()) continue;
      s_click(t, list, i);
      looked_up << item;
      const QString first = f.lbWordSelect->count() > 0 ? f.lbWordSelect->item(0)->text() : QString();
      // A Japanese hit reads "written form [reading]".
      if (!f.lbSelA->text().startsWith("[1/") || first.section(" [", 0, 0) != item)
        unfound << item + " (" + f.lbSelA->text() + " " + first + ")";
    }
  }

  QStringList looked_up;
  QStringList unfound;
};

TEST_F(SampleLists, EveryItemOfTheLevelListsAndThePhrasebookTopicsIsFound) {
  s_installed(testing_support::f_sample_source());
  TfTutor& t = f_start();
  for (int level = 0; level < 5; ++level) {
    s_level_pick(t, level);
    s_look_up_all(t, f_code_list(t, QString::number(level)));
  }

  // Every topic of the menu, each of its lists in both languages.
  s_page_pick(t, t.ts_talk);
  t.rbLang1->setChecked(true);
  t.b_menuClick();
  const int topics = t.lbLevel->count();
  ASSERT_GT(topics, 0);
  for (int index = 0; index < topics; ++index) {
    t.rbLang1->setChecked(true);
    t.b_menuClick();
    s_click(t, t.lbLevel, index);
    if (t.l_talk->text().startsWith('5')) continue;  // a heading
    for (platform::RadioButton* contents : {t.rbCont0, t.rbCont1}) {
      if (!contents->isEnabled()) continue;
      contents->setChecked(true);
      for (platform::RadioButton* language : {t.rbLang0, t.rbLang1}) {
        language->setChecked(true);
        s_look_up_all(t, t.lbLevel);
      }
    }
  }

  EXPECT_TRUE(unfound.isEmpty()) << unfound.join("\n").toStdString();
  // The walk reached a level list and both languages of a phrasebook topic.
  for (const char* item : {"папа", "до свидания", "ありがとう"})
    EXPECT_TRUE(looked_up.contains(QString::fromUtf8(item))) << item;
}

}  // namespace
