// Deleting a user dictionary takes its pairs in list order and writes each user table once. It
// must leave every user file as deleting those pairs one after another leaves it, the stale
// records behind each table's count too: standard and user headwords, phrases, descriptions,
// words and texts another dictionary still holds, and groups that empty and are recreated. Both
// run through the same in-memory tables, so one case is also held against tables written out by
// hand from the record layouts (golden/).
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <vector>

#include "data/file_kinds.h"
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

// The user tables as records of their fields, the records behind the count too; ids at or above
// the user entry base as u+N. The data files and text heaps are left out: deletions never change
// them.
QString f_tables_dump(const QMap<QString, QByteArray>& files) {
  struct Layout {
    const char* name;
    std::vector<int> widths;
  };
  const Layout layouts[] = {
      {"du03_1", {4, 1, 4}}, {"du03_2", {4, 4}},       {"du03_8", {4, 1, 2}},      {"du03_9", {2, 4, 1}},
      {"du04_1", {4, 4}},    {"du04_8", {4, 4, 1, 2}}, {"du04_9", {2, 4, 1, 4}},   {"du1_1", {4, 4}},
      {"du1_2", {4, 4, 4}},  {"du1_8", {4, 1, 2}},     {"du1_9", {2, 4, 1}},       {"du61_1", {4, 4}},
      {"du61_2", {4, 4}},    {"du61_3", {4, 4}},       {"du61_8", {4, 4, 1, 2}},   {"du61_9", {2, 4, 1, 4}},
      {"du681_1", {4, 4}},   {"du681_2", {4, 4}},      {"du681_8", {4, 4, 1, 2}},  {"du681_9", {2, 4, 1, 4}},
      {"du682_1", {4, 4}},   {"du682_2", {4, 4}},      {"du682_8", {4, 4, 1, 2}},  {"du682_9", {2, 4, 1, 4}},
      {"du8_1", {4, 4}},     {"du8_2", {4, 4}},        {"du8_8", {4, 4, 1, 1, 2}}, {"du8_9", {2, 4, 1, 1, 4}},
  };
  QStringList lines;
  for (const Layout& l : layouts) {
    const QByteArray b = files.value(data::f_file_name(l.name));
    int width = 0;
    for (const int w : l.widths) width += w;
    const auto field = [&b](qsizetype at, int w) {
      long long v = 0;
      for (int i = 0; i < w; ++i) v = v << 8 | static_cast<unsigned char>(b.at(at + i));
      return v >= data::kUserEntryBase ? QStringLiteral("u+%1").arg(v - data::kUserEntryBase)
                                       : QString::number(v);
    };
    QString line = QString::fromLatin1(l.name) + ": count " + (b.size() >= 4 ? field(0, 4) : "-");
    for (qsizetype at = 4; at + width <= b.size(); at += width) {
      QStringList fields;
      for (qsizetype f = at; const int w : l.widths) {
        fields << field(f, w);
        f += w;
      }
      line += " | " + fields.join(' ');
    }
    if ((b.size() - 4) % width != 0) line += " | and " + QString::number((b.size() - 4) % width) + " bytes";
    lines << line;
  }
  return lines.join('\n') + '\n';
}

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

// Pair B (кот / 雄猫) only in dictionary 1, filed first so that its ids come first; pair A
// (кошка / 猫, described 動物) in dictionaries 1 and 2; B described 雄. Deleting dictionary 1
// leaves what the expected file lists, reviewed against the record layouts and the deletion
// rules: every record of dictionary 1 goes, A's entries stay for dictionary 2, B's entries leave
// each index, the records behind each moved down one place and the old last left behind the count.
TEST_F(DicDeleteTest, LeavesTheReviewedTablesWhenPairsAreShared) {
  TfMain& f = f_open();
  s_form(f, "кот", 2, "雄猫", "おすねこ");
  f.Memo5->setPlainText("雄");
  s_ndx_ins_allow(f, 1);
  s_word_reg(f, 0);
  s_ndx_ins_allow(f, 0);
  for (const int dic : {1, 2}) {
    s_dic_use(f, dic);
    s_form(f, "кошка", 2, "猫", "ねこ");
    f.Memo5->setPlainText("動物");
    s_ndx_ins_allow(f, 1);
    s_word_reg(f, 0);
    s_ndx_ins_allow(f, 0);
  }
  s_dic_use(f, 1);
  ASSERT_EQ(f.lb_user_word->count(), 2);
  const auto before = f_snapshot();
  boxes.expect_question(platform::kAnswerYes);
  b_dic_delClick(f);
  ASSERT_EQ(f.lb_dic_name->count(), 1);
  const auto after = f_snapshot();
  const QString expected = QString::fromUtf8(testing_support::f_bytes(
      QStringLiteral(NELVO_SOURCE_DIR "/tests/userdic/golden/dic_delete_shared.txt")));
  const QString got = f_tables_dump(after);
  EXPECT_EQ(got, expected);
  for (const char* name : {"du03_0", "du04_0", "du1_0", "du61_0", "du681_0", "du682_0", "du8_0"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(after.value(data::f_file_name(name)), before.value(data::f_file_name(name)));
  }
  EXPECT_EQ(f_problems(f), QStringList());
}

}  // namespace
