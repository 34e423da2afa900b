#include "tutor/voice_exercise.h"

#include <QDir>
#include <QFile>
#include <functional>

#include "data/voice_file.h"
#include "platform/clock.h"
#include "platform/core/text_file.h"
#include "platform/media.h"
#include "tutor/item_pick.h"
#include "tutor_fixture.h"

namespace {

// дом has a sound and three translations; 家 and 住宅 have sounds, 猫 has none. кот has a sound
// and only the unvoiced 猫; мама is no headword.
const char kVoiced[] = R"(
[texts d8]
120 дом
128 кот
[texts d681]
400 家
401 住宅
402 猫
[texts d682]
500 いえ
501 じゅうたく
502 ねこ
[headwords]
# I_MID I_GEN C_HIN S_PT S_PT_H S_RIK S_RIK2 I_HYJ C_LIVE KEIMEI_PTN I_MID_IMPF I_MID_PF I_MID_GEN I_ABBREV I_DSC I_VOICE
  100   120   1     1    5      2     0      0     0      0          0          0        0         0        0     5
  101   128   1     1    5      2     0      0     0      0          0          0        0         0        0     6
[translations]
# I_MID S_R2J I_MID_JP I_DSC CATEGORY TEXT
  100   1     300      0     0        家
  100   2     301      0     0        住宅
  100   3     302      0     0        猫
  101   1     302      0     0        猫
[jp words]
# I_MID_JP I_TAN_H I_TAN_F C_HIN_JP S_PT_JP I_VOICE
  300      400     500     2        0       7
  301      401     501     2        0       8
  302      402     502     2        0       0
[level 0]
мама
кот
дом
)";

// A virtual clock that reports each wait before it runs.
class WaitLoggingClock : public platform::VirtualClock {
 public:
  void wait_seconds(int n) override {
    if (before_wait) before_wait(n);
    VirtualClock::wait_seconds(n);
  }
  std::function<void(int)> before_wait;
};

class VoiceExercise : public TutorTest {
 protected:
  void SetUp() override {
    TutorTest::SetUp();
    platform::set_clock(&clock);
  }
  void TearDown() override {
    TutorTest::TearDown();
    platform::set_clock(nullptr);
  }

  // The tutor on level 1 of the voiced dictionary, its sound files in place.
  TfTutor& f_voiced() {
    s_installed(QString::fromUtf8(kVoiced));
    for (int id : {5, 6}) QFile(f_sound(id, false)).open(QIODevice::WriteOnly);
    for (int id : {7, 8}) QFile(f_sound(id, true)).open(QIODevice::WriteOnly);
    TfTutor& t = f_start();
    // The voice settings the sound button follows.
    f_main().st.voice.ru_on = f_main().st.voice.jp_on = true;
    s_level_pick(t, 0);
    return t;
  }
  QString f_sound(int id, bool japanese) const {
    return f_data(data::f_voice_name(id, japanese ? data::kVoiceAlphabetJp : data::kVoiceAlphabetRu) +
                  ".mp3");
  }
  // The sounds played, as their voice ids.
  QList<int> f_played() {
    QList<int> ids;
    for (const QString& line : f_main().MediaPlayer1->log()) {
      if (!line.startsWith("play ")) continue;
      for (int id : {5, 6, 7, 8})
        if (line.mid(5) == f_sound(id, id >= 7)) ids << id;
    }
    return ids;
  }
  static void s_position(platform::UpDown* ud, int value) { ud->set_position(value); }

  // From now on, the timeline records what the exercise does: "p<voice id>" for a play and
  // "w<seconds>" for a wait.
  void s_timeline_start() {
    timeline.clear();
    plays_seen = f_played().size();
    clock.before_wait = [this](int n) {
      s_plays_note();
      timeline << "w" + QString::number(n);
    };
  }
  QStringList f_timeline() {
    s_plays_note();
    return timeline;
  }
  void s_plays_note() {
    const QList<int> played = f_played();
    for (; plays_seen < played.size(); ++plays_seen) timeline << "p" + QString::number(played[plays_seen]);
  }

  WaitLoggingClock clock;
  QStringList timeline;
  qsizetype plays_seen = 0;
};

TEST_F(VoiceExercise, RandomPickIsSeededByTheTimeOfDayAndTheLastPick) {
  s_installed();
  ASSERT_TRUE(platform::write_lines(f_data("lv_0.mp3"), {"* a", "  b", "* c", "* d"},
                                    platform::TextEncoding::CodePage));
  TfTutor& t = f_start();
  s_level_pick(t, 0);
  f_main().exercise_word = 1;
  clock.set_now(QDateTime(QDate(2026, 1, 1), QTime(10, 20, 30)));
  EXPECT_EQ(t_item_pick(t, std::nullopt), 2);  // (600 + 4000 + 3000) mod 3 = 1: the second marked
  EXPECT_EQ(t.last_random_pick, 2);
  EXPECT_EQ(t.ecurrent->text(), "3");
  // From a start index: the first eligible item on, round the end of the list.
  f_main().exercise_word = 2;
  EXPECT_EQ(t_item_pick(t, 2), 1);
  f_main().exercise_word = 0;
  EXPECT_EQ(t_item_pick(t, 3), 3);
}

TEST_F(VoiceExercise, StartButtonCaptionIsTheState) {
  TfTutor& t = f_voiced();
  ASSERT_EQ(t.b_snd_start->text(), "音声演習/START");
  t.b_snd_startClick();
  EXPECT_EQ(t.b_snd_start->text(), "音声演習/STOP");
  EXPECT_FALSE(t.b_snd_set->isEnabled());
  EXPECT_TRUE(t.Timer1->active());
  t.b_snd_startClick();
  EXPECT_EQ(t.b_snd_start->text(), "音声演習/START");
  EXPECT_TRUE(t.b_snd_set->isEnabled());
  EXPECT_FALSE(t.Timer1->active());
  t.b_snd_setClick();
  EXPECT_EQ(f_main().PageControl2->currentWidget(), f_main().ts_set);
  EXPECT_EQ(f_main().PageControl5->currentWidget(), f_main().ts_set1);
}

TEST_F(VoiceExercise, TranslationRepeatsAllTimesNOrEachTimesN) {
  TfTutor& t = f_voiced();
  TfMain& f = f_main();
  s_position(f.ud_snd_tr_repeat, 2);
  f.rb_snd_random1->setChecked(true);
  struct Case {
    bool each;
    QList<int> played;
  } cases[] = {{false, {5, 7, 8, 7, 8}}, {true, {5, 7, 7, 8, 8}}};
  for (const Case& c : cases) {
    (c.each ? f.rb_snd_tr_order1 : f.rb_snd_tr_order0)->setChecked(true);
    t.lbLevel0->set_item_index(2);
    const qsizetype earlier = f_played().size();
    t.b_snd_startClick();
    clock.advance(200);
    EXPECT_EQ(f_played().mid(earlier), c.played) << c.each;
    // Continuous play is off: the exercise ends after the item; list order went on with the first.
    EXPECT_EQ(t.b_snd_start->text(), "音声演習/START");
    EXPECT_EQ(t.lbLevel0->item_index(), 0);
  }
  EXPECT_EQ(f.st.history_switch, 1);
  EXPECT_EQ(f.lbHistoryRu->count() + f.lbHistoryJp->count(), 0);
}

TEST_F(VoiceExercise, ItemsWithoutSoundDoNotStopTheExercise) {
  TfTutor& t = f_voiced();
  TfMain& f = f_main();
  f.rb_snd_random1->setChecked(true);
  t.lbLevel0->set_item_index(0);
  t.b_snd_startClick();
  clock.advance(200);  // мама: no entry, no sound
  EXPECT_EQ(t.b_snd_start->text(), "音声演習/STOP");
  EXPECT_EQ(t.lbLevel0->item_index(), 1);
  clock.advance(200);  // кот: its only translation has no sound; it is looked up into the history
  EXPECT_EQ(t.b_snd_start->text(), "音声演習/STOP");
  EXPECT_EQ(f.lbHistoryJp->count(), 1);
  clock.advance(200);  // дом: played, and continuous play is off
  EXPECT_EQ(t.b_snd_start->text(), "音声演習/START");
  EXPECT_EQ(f_played(), QList<int>({5, 7, 8}));
}

TEST_F(VoiceExercise, AWordTheDictionaryLacksIsToldAndNeverTakesTheSoundOfTheWordBefore) {
  TfTutor& t = f_voiced();
  TfMain& f = f_main();
  f.rb_snd_random1->setChecked(true);
  f.cb_snd_continue->setChecked(true);
  t.lbLevel0->set_item_index(2);
  t.b_snd_startClick();
  clock.advance(200);  // дом and its translations
  ASSERT_EQ(f_played(), QList<int>({5, 7, 8}));
  ASSERT_EQ(t.lbLevel0->item_index(), 0);
  clock.advance(200);  // мама, which this dictionary lacks
  EXPECT_EQ(f.eInput->text(), "мама");
  EXPECT_EQ(f_played(), QList<int>({5, 7, 8}));
  const QString page = QString::fromUtf8(f_bytes(install->folder() + "/samp2.htm"));
  EXPECT_TRUE(page.contains("「мама」は見つかりませんでした。")) << page.toStdString();
  EXPECT_FALSE(page.contains("家")) << page.toStdString();
  EXPECT_FALSE(f.b_voice->isEnabled());
  EXPECT_EQ(f.lbWordTrans->count(), 0);
  EXPECT_EQ(t.b_snd_start->text(), "音声演習/STOP");
  t.b_snd_startClick();
}

TEST_F(VoiceExercise, ListOrderWithoutASelectionEndsAtTheFirstTick) {
  TfTutor& t = f_voiced();
  f_main().rb_snd_random1->setChecked(true);
  t.lbLevel0->set_item_index(-1);
  t.b_snd_startClick();
  clock.advance(200);
  EXPECT_EQ(t.b_snd_start->text(), "音声演習/START");
  EXPECT_TRUE(f_main().MediaPlayer1->log().isEmpty());
}

TEST_F(VoiceExercise, PausesIntervalsAndHeadwordRepeatsInBothOrders) {
  TfTutor& t = f_voiced();
  TfMain& f = f_main();
  f.rb_snd_random1->setChecked(true);
  // Distinct lengths, so that a pause taken for an interval shows.
  s_position(f.ud_snd_repeat, 2);
  s_position(f.ud_snd_int, 5);
  s_position(f.ud_snd_wd_repeat, 2);
  s_position(f.ud_snd_wd_int, 4);
  s_position(f.ud_snd_pause, 6);
  s_position(f.ud_snd_tr_int, 3);
  const QStringList word = {"p5", "w4", "p5", "w4"};
  const QStringList translations = {"p7", "w3", "p8", "w3"};
  const struct {
    bool translations_first;
    QStringList expected;
  } cases[] = {
      {false,
       word + QStringList{"w6"} + translations + QStringList{"w5"} + word + QStringList{"w6"} + translations},
      {true,
       translations + QStringList{"w6"} + word + QStringList{"w5"} + translations + QStringList{"w6"} + word},
  };
  for (const auto& c : cases) {
    (c.translations_first ? f.rb_snd_order1 : f.rb_snd_order0)->setChecked(true);
    t.lbLevel0->set_item_index(2);
    s_timeline_start();
    t.b_snd_startClick();
    clock.advance(200);
    EXPECT_EQ(f_timeline(), c.expected) << c.translations_first;
    EXPECT_EQ(t.b_snd_start->text(), "音声演習/START");
  }
}

TEST_F(VoiceExercise, HistoryBoxesLetTheirLookupsIntoTheHistories) {
  const struct {
    bool word, translations;
    QStringList ru, jp;
  } cases[] = {
      {false, false, {}, {}},
      {true, false, {"дом"}, {}},
      {false, true, {}, {"住宅", "家"}},
  };
  for (const auto& c : cases) {
    TfTutor& t = f_voiced();
    TfMain& f = f_main();
    f.rb_snd_random1->setChecked(true);
    f.cb_snd_wd_hist->setChecked(c.word);
    f.cb_snd_tr_hist->setChecked(c.translations);
    t.lbLevel0->set_item_index(2);
    t.b_snd_startClick();
    clock.advance(200);
    ASSERT_EQ(f_played(), QList<int>({5, 7, 8}));
    EXPECT_EQ(f_items(f.lbHistoryRu), c.ru) << c.word << c.translations;
    EXPECT_EQ(f_items(f.lbHistoryJp), c.jp) << c.word << c.translations;
    // The exercise is over: the user's own searches are recorded again.
    EXPECT_EQ(f.st.history_switch, 1);
    windows.reset();
  }
}

TEST_F(VoiceExercise, RandomOrderPicksByTheClockAtEachTick) {
  TfTutor& t = f_voiced();
  TfMain& f = f_main();
  f.rb_snd_random0->setChecked(true);
  clock.set_now(QDateTime(QDate(2026, 1, 1), QTime(10, 20, 30)));
  t.b_snd_startClick();
  // Seed 600 + 4000 + 3000 = 7600 plus the last pick, modulo the three items, gives k.
  const struct {
    int k, index;
  } ticks[] = {{2, 1}, {1, 0}, {3, 2}};  // 7600 % 3 = 1; 7602 % 3 = 0; 7601 % 3 = 2
  for (const auto& tick : ticks) {
    ASSERT_EQ(t.b_snd_start->text(), "音声演習/STOP");
    clock.advance(200);
    EXPECT_EQ(t.last_random_pick, tick.k);
    EXPECT_EQ(t.lbLevel0->item_index(), tick.index);
  }
  // кот and мама have no sound; дом is played, and continuous play is off.
  EXPECT_EQ(f_played(), QList<int>({5, 7, 8}));
  EXPECT_EQ(t.b_snd_start->text(), "音声演習/START");
}

TEST_F(VoiceExercise, StopClickedDuringAnItemTakesEffectWhenTheItemEnds) {
  for (bool continuous : {false, true}) {
    TfTutor& t = f_voiced();
    TfMain& f = f_main();
    f.rb_snd_random1->setChecked(true);
    f.cb_snd_continue->setChecked(continuous);
    t.lbLevel0->set_item_index(2);
    t.b_snd_startClick();
    // The click comes while the headword's sound plays, inside the tick's first wait.
    std::unique_ptr<platform::Timer> user;
    user = clock.make_timer(1000, [&] {
      user->stop();
      EXPECT_EQ(f_played(), QList<int>({5}));
      t.b_snd_start->click();
      EXPECT_EQ(t.b_snd_start->text(), "音声演習/STOP") << "held until the item ends";
    });
    user->start();
    clock.advance(200);
    EXPECT_EQ(f_played(), QList<int>({5, 7, 8})) << "the item plays to its end";
    EXPECT_EQ(t.b_snd_start->text(), "音声演習/START") << continuous;
    EXPECT_TRUE(t.b_snd_set->isEnabled());
    EXPECT_FALSE(t.Timer1->active());
    clock.advance(10000);
    EXPECT_EQ(f_played().size(), 3) << "no tick after the stop";
    // Stopping a stopped exercise changes nothing; the button starts it again.
    t_snd_stop(t);
    EXPECT_EQ(t.b_snd_start->text(), "音声演習/START");
    t.b_snd_start->click();
    EXPECT_EQ(t.b_snd_start->text(), "音声演習/STOP");
    user.reset();
    windows.reset();
  }
}

}  // namespace
