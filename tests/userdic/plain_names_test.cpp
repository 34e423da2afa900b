// Names and words that look like markup, put where users and files put them (the catalogue, an
// exchange file, a registration, the input boxes), reach the name label and the questions as
// they stand.
#include <QTemporaryDir>

#include "common/shown_text.h"
#include "exchange_fixture.h"
#include "userdic/dic_manage.h"

namespace {

using testing_support::f_hostile_texts;
using testing_support::f_shown_text;

// The registration fixture with one more dictionary for each hostile name, numbered from 3.
QString f_source_with_hostile_catalogue() {
  QString source = testing_support::f_fixture_text("userdic/fixtures/register.txt");
  source += "\n[catalogue]\n";
  int number = 3;
  for (const QString& name : f_hostile_texts())
    source += QStringLiteral("  %1 | 0 | 20240105093000 | 0 | - | Taro | %2\n").arg(number++).arg(name);
  return source;
}

class PlainNamesTest : public ExchangeTest {
 protected:
  TfMain& f_open_hostile() {
    TfMain& f = f_start(f_source_with_hostile_catalogue());
    f.user_name = "Taro";
    return f;
  }
  void s_select(TfMain& f, int row) {
    f.lb_dic_name->set_item_index(row);
    lb_dic_nameClick(f);
  }
  static void s_form(TfMain& f, const QString& ru, const QString& jp, const QString& yomi) {
    f.e_new_word_ru->setText(ru);
    f.e_rik2->setText("0");
    f.e_rik->setText("2");
    f.e_new_word_jp->setText(jp);
    f.e_new_word_yomi->setText(yomi);
    f.cb_cate->setCurrentIndex(0);
    f.cb_hin->setCurrentIndex(0);
  }
  // The last box shown: its title and text.
  std::pair<QString, QString> f_last_box() const {
    if (boxes.shown.empty()) return {};
    return {boxes.shown.back().title, boxes.shown.back().text};
  }
};

TEST_F(PlainNamesTest, CatalogueNamesReachTheNameLabelAndTheDeleteQuestionAsTheyStand) {
  TfMain& f = f_open_hostile();
  ASSERT_EQ(f.lb_dic_name->count(), 2 + static_cast<int>(f_hostile_texts().size()));
  int row = 2;
  for (const QString& name : f_hostile_texts()) {
    s_select(f, row++);
    EXPECT_EQ(f_shown_text(f.l_user_dic_name), name + " (0 items)");
    f.st.lang_flag = 0;
    boxes.expect_question(platform::kAnswerNo);
    b_dic_delClick(f);
    EXPECT_EQ(f_last_box(), std::make_pair(QString("User Dictionary Deletion"),
                                           "Do you delete User Dictionary (" + name + ")?"));
    f.st.lang_flag = 1;
    boxes.expect_question(platform::kAnswerNo);
    b_dic_delClick(f);
    EXPECT_EQ(f_last_box(),
              std::make_pair(QString("ユーザ辞書の削除"), "ユーザ辞書(" + name + ")を削除しますか?"));
  }
  EXPECT_EQ(f.lb_dic_name->count(), 2 + static_cast<int>(f_hostile_texts().size()));
}

TEST_F(PlainNamesTest, TheDuplicateQuestionsOfARegistrationNameTheDictionaryAsItStands) {
  TfMain& f = f_open_hostile();
  f.st.lang_flag = 0;
  s_dic_use(f, 1);
  s_register(f, {"кошка", 2, 0, "猫", "ねこ"});
  int number = 3;
  for (const QString& name : f_hostile_texts()) {
    s_dic_use(f, number++);
    s_select(f, f.user_dic_no - 1);
    const QString en = "Do you registrate duplicated data to User Dictionary (" + name + ")?";
    // The same pair in another user dictionary, then a translation of the standard dictionary,
    // whose Japanese question quotes the name label.
    const struct {
      int lang;
      const char* ru;
      const char* jp;
      const char* yomi;
      QString title, text;
    } cases[] = {
        {0, "кошка", "猫", "ねこ", "Duplicated Data Registration",
         "There is the same data in other User Dictionary. " + en},
        {1, "кошка", "猫", "ねこ", "重複データの登録",
         "他のユーザ辞書に同じものが存在しますがユーザ辞書(" + name + ")に登録しますか?"},
        {0, "дом", "家", "いえ", "Duplicated Data Registration",
         "There is the same data in Basic Dictionary. " + en},
        {1, "дом", "家", "いえ", "重複データの登録",
         "基本辞書に同じものが存在しますがカレントユーザ辞書”" + name + " (0 items)”に登録しますか?"},
    };
    for (const auto& c : cases) {
      f.st.lang_flag = c.lang;
      s_form(f, c.ru, c.jp, c.yomi);
      boxes.expect_question(platform::kAnswerNo);
      b_word_regClick(f);
      EXPECT_EQ(f_last_box(), std::make_pair(c.title, c.text));
    }
    EXPECT_EQ(f.lb_user_word->count(), 0);
  }
}

// A dictionary named by the user through the input boxes, exported and imported again: the
// import's question names it, and the imported copy's label shows the name the file carries.
TEST_F(PlainNamesTest, NamesTypedByTheUserAndCarriedByAnExchangeFileAreShownAsTheyStand) {
  TfMain& f = f_open();
  QTemporaryDir out;
  for (const QString& name : f_hostile_texts()) {
    // The user name is asked first; then the dictionary's name.
    f.user_name.clear();
    f.st.lang_flag = 0;
    boxes.expect_input(name);
    boxes.expect_question(platform::kAnswerYes);
    boxes.expect_input(name);
    b_dic_addClick(f);
    ASSERT_EQ(f.user_name, name);
    const int row = f.lb_dic_name->currentRow();
    EXPECT_EQ(f.lb_dic_name->item(row)->text(), name);
    EXPECT_EQ(f_shown_text(f.l_user_dic_name), name + " (0 items)");

    s_register(f, {"кошка", 2, 0, "猫", "ねこ"});
    f.user_name = "Someone";  // the owner would be asked whether others may edit the file
    const QString path = out.filePath(QStringLiteral("d%1.vud").arg(row));
    ASSERT_FALSE(f_export_row(f, row, path).isEmpty());

    boxes.expect_question(platform::kAnswerNo);
    f_import(f, path, 0);
    EXPECT_EQ(boxes.shown.at(2).text,
              "The same dictionary(" + name + ") is already registered. Are you sure to register?");
    f.st.lang_flag = 1;
    boxes.expect_question(platform::kAnswerYes);
    const QStringList messages = f_import(f, path, 0);
    EXPECT_EQ(boxes.shown.at(2).text,
              "同じユーザ辞書(" + name + ")が既に登録されています。インポートを実行しますか?");
    ASSERT_EQ(messages.last(), "インポートが完了しました。");
    // The import takes a file's name without path separators; markup stays as it is.
    const QString imported = QString(name).remove(u'/');
    EXPECT_EQ(f.lb_dic_name->item(f.lb_dic_name->currentRow())->text(), imported);
    EXPECT_EQ(f_shown_text(f.l_user_dic_name), imported + " (1 item)");
  }
}

}  // namespace
