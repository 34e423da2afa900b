// Deleting a user dictionary takes its pairs in list order and writes each user table once. It
// must leave every user file as deleting those pairs one after another leaves it, the stale
// records behind each table's count too: standard and user headwords, phrases, descriptions,
// words and texts another dictionary still holds, and groups that empty and are recreated.
#include <QEvent>
#include <QFile>
#include <QLabel>

#include "platform/clock.h"
#include "user_dic_fixture.h"
#include "userdic/dic_windows.h"

namespace {

using testing_support::UserDicTest;

// Counts the paint events of the watched widget and keeps the progress label at each.
class PaintWatch : public QObject {
 public:
  QStringList labels;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) labels << f_progress->Label1->text();
    return QObject::eventFilter(watched, event);
  }
};

class DicDeleteTest : public UserDicTest {
 protected:
  void s_fill(TfMain& f, bool shared) {
    s_reg(f, "кошка", 2, "猫", "ねこ");
    s_reg(f, "добрый день", 0, "こんにちは", "こんにちは");
    s_form(f, "собака", 2, "犬", "いぬ");
    f.Memo5->setPlainText("動物");
    s_ndx_ins_allow(f, 1);
    s_word_reg(f, 0);
    s_ndx_ins_allow(f, 0);
    s_reg(f, "дом", 2, "家屋", "かおく");
    s_reg(f, "кошка", 2, "ネコ科", "ねこか");
    s_reg(f, "да, конечно", 0, "はい", "はい");
    if (shared) {
      s_dic_use(f, 2);
      s_reg(f, "кошка", 2, "猫", "ねこ");
      s_reg(f, "добрый день", 0, "こんにちは", "こんにちは");
      s_reg(f, "собака", 2, "犬", "いぬ");
    }
    s_dic_use(f, 1);
    s_word_sort(f, 1);  // a list order other than the order of registration
    s_word_list_save(f);
  }
  // Every file but the catalogue's and the deleted dictionary's word lists.
  QMap<QString, QByteArray> f_tables() {
    QMap<QString, QByteArray> files = f_snapshot();
    for (const QString& name : files.keys())
      if (name.startsWith("dc_") || name.startsWith("uwl001") || name.startsWith("uwn001"))
        files.remove(name);
    return files;
  }
};

TEST_F(DicDeleteTest, LeavesTheTablesThatDeletingItsPairsOneByOneLeaves) {
  for (const bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "pairs shared with another dictionary" : "no pair shared");
    TfMain& f = f_open();
    s_fill(f, shared);
    const int pairs = f.lb_user_word->count();
    ASSERT_EQ(pairs, 6);
    const auto before = f_snapshot();

    while (f.lb_user_word->count() > 0) s_del(f, 0);
    const auto one_by_one = f_tables();
    ASSERT_EQ(f_problems(f), QStringList());

    for (auto it = before.begin(); it != before.end(); ++it) {
      QFile out(install->data_folder() + it.key());
      ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
      out.write(it.value());
    }
    s_dic_use(f, 1);
    ASSERT_EQ(f.lb_user_word->count(), pairs);
    boxes.expect_question(platform::kAnswerYes);
    PaintWatch paints;
    platform::VirtualClock clock;  // no time passes between the pairs
    platform::set_clock(&clock);
    f_progress->installEventFilter(&paints);
    b_dic_delClick(f);
    f_progress->removeEventFilter(&paints);
    platform::set_clock(nullptr);
    // The progress window is painted, though the work holds the interface's thread: at the first
    // pair and at the last, not at each.
    paints.labels.removeDuplicates();
    EXPECT_EQ(paints.labels, QStringList({"1/6", "6/6"}));
    EXPECT_EQ(f.lb_dic_name->count(), 1);
    EXPECT_FALSE(QFile::exists(install->data_folder() + "uwl001.mp3"));
    EXPECT_EQ(f_differ(f_tables(), one_by_one), QStringList());
    EXPECT_EQ(f_problems(f), QStringList());
    windows.reset();
  }
}

}  // namespace
