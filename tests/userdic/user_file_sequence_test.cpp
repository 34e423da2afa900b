// Random sequences of registrations, overwrites (of any translation number, shared pairs
// included), pair deletions and dictionary deletions and additions over three dictionaries. After
// every step the user files are consistent and every pair a dictionary holds in the model is
// listed and found with its current translation.
#include <map>
#include <random>
#include <set>

#include "user_dic_fixture.h"

namespace {

using testing_support::f_items;
using testing_support::UserDicTest;

struct Word {
  const char* ru;
  int stress;
};
struct Translation {
  const char* jp;
  const char* yomi;
};

// A standard headword (дом), user headwords, a user phrase and a phrase with a mark.
const Word kWords[] = {{"дом", 2}, {"кошка", 2}, {"собака", 4}, {"добрый день", 0}, {"да, конечно", 0}};
// 家 and 住宅 are дом's standard translations.
const Translation kTranslations[] = {{"家", "いえ"}, {"住宅", "じゅうたく"}, {"猫", "ねこ"},
                                     {"犬", "いぬ"}, {"ネコ科", "ねこか"},   {"猫", "びょう"}};

struct Pair {
  QString ru;
  QString jp;
  QString yomi;
};

// дом's standard translations, by key line.
const std::map<QString, Pair> kStandard = {{"000000100001", {"дом", "家", "いえ"}},
                                           {"000000100002", {"дом", "住宅", "じゅうたく"}}};

class UserFileSequenceTest : public UserDicTest {
 protected:
  std::map<QString, Pair> pairs_;          // by key line
  std::map<int, std::set<QString>> held_;  // dictionary number -> key lines
  std::mt19937 random_;

  int f_pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  void s_step_register(TfMain& f) {
    const Word& w = kWords[f_pick(5)];
    const Translation& t = kTranslations[f_pick(6)];
    const int lines = f.lb_user_word->count();
    s_reg(f, w.ru, w.stress, t.jp, t.yomi);
    std::set<QString>& held = held_[f.user_dic_no];
    if (f.lb_user_word->count() == lines) {
      // Nothing new: the dictionary already holds that translation of the word.
      bool known = false;
      for (const QString& key : held)
        known |= pairs_[key].ru == w.ru && pairs_[key].jp == t.jp && pairs_[key].yomi == t.yomi;
      EXPECT_TRUE(known) << w.ru << " / " << t.jp << " was not registered";
      return;
    }
    const QString key = f.lb_user_word_ndx->item(f.lb_user_word->currentRow())->text();
    EXPECT_FALSE(held.count(key)) << key.toStdString();
    if (pairs_.count(key)) {
      EXPECT_EQ(pairs_[key].jp, t.jp);
    } else {
      pairs_[key] = {w.ru, t.jp, t.yomi};
    }
    held.insert(key);
  }

  void s_step_overwrite(TfMain& f) {
    if (f.lb_user_word->count() == 0) return;
    const int row = f_pick(f.lb_user_word->count());
    const QString key = f.lb_user_word_ndx->item(row)->text();
    const Translation& t = kTranslations[f_pick(6)];
    Pair& p = pairs_[key];
    if (p.jp == t.jp && p.yomi == t.yomi) return;
    s_load(f, row);
    f.e_new_word_jp->setText(t.jp);
    f.e_new_word_yomi->setText(t.yomi);
    boxes.shown.clear();
    b_word_saveClick(f);
    // Refused when another translation of the same entry equals the new one, a standard one too
    // unless a user record of the same number stands in its place.
    bool duplicate = false;
    std::map<QString, Pair> all = kStandard;
    for (const auto& [other, q] : pairs_) all[other] = q;
    for (const auto& [other, q] : all)
      duplicate |= other != key && other.left(9) == key.left(9) && q.jp == t.jp && q.yomi == t.yomi;
    if (duplicate) {
      EXPECT_TRUE(boxes.messages().contains("There is the same Japanese translation.")) << key.toStdString();
      return;
    }
    EXPECT_TRUE(boxes.messages().contains("Registration has completed."))
        << key.toStdString() << " " << boxes.messages().join("|").toStdString();
    p.jp = t.jp;
    p.yomi = t.yomi;
  }

  void s_forget_unheld(const QString& key) {
    for (const auto& [dic, keys] : held_)
      if (keys.count(key)) return;
    pairs_.erase(key);
  }

  void s_step_delete(TfMain& f) {
    if (f.lb_user_word->count() == 0) return;
    const int row = f_pick(f.lb_user_word->count());
    const QString key = f.lb_user_word_ndx->item(row)->text();
    s_del(f, row);
    held_[f.user_dic_no].erase(key);
    s_forget_unheld(key);
  }

  void s_step_dictionary(TfMain& f) {
    if (f.lb_dic_name->count() == 3) {
      const int row = f_pick(3);
      f.lb_dic_name->set_item_index(row);
      lb_dic_nameClick(f);
      const int number = f.user_dic_no;
      boxes.expect_question(6);
      b_dic_delClick(f);
      const std::set<QString> keys = held_[number];
      held_.erase(number);
      for (const QString& key : keys) s_forget_unheld(key);
    } else {
      boxes.expect_question(6);
      boxes.expect_input("added");
      b_dic_addClick(f);
      EXPECT_EQ(f.lb_user_word->count(), 0);
      held_[f.user_dic_no].clear();
    }
    s_word_list_load(f);
  }

  void s_expect_model(TfMain& f, int step) {
    ASSERT_EQ(f_problems(f), QStringList()) << "after step " << step;
    std::set<QString> listed;
    for (const QString& key : f_items(*f.lb_user_word_ndx)) listed.insert(key);
    EXPECT_EQ(listed, held_[f.user_dic_no]) << "after step " << step;
    for (const auto& [key, p] : pairs_)
      EXPECT_EQ(f_found_translation(f, key.left(9).toInt(), key.mid(9).toInt()), p.jp)
          << "after step " << step << ": " << key.toStdString();
    ASSERT_FALSE(HasFailure()) << "after step " << step;
  }
};

TEST_F(UserFileSequenceTest, EveryStepKeepsTheUserFilesConsistentAndEveryPairFound) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    random_.seed(seed);
    pairs_.clear();
    held_.clear();
    TfMain& f = f_open("userdic/fixtures/sequence.txt");
    for (int step = 1; step <= 120; ++step) {
      const int kind = f_pick(20);
      if (kind < 9)
        s_step_register(f);
      else if (kind < 14)
        s_step_overwrite(f);
      else if (kind < 19)
        s_step_delete(f);
      else
        s_step_dictionary(f);
      // Move between the dictionaries now and then, so that pairs get shared.
      if (f_pick(4) == 0 && f.lb_dic_name->count() > 0) s_dic_use(f, 1 + f_pick(f.lb_dic_name->count()));
      s_expect_model(f, step);
      if (HasFailure()) return;
    }
    windows.reset();
  }
}

}  // namespace
