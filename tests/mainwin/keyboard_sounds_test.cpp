/*
 * Checks which sound files the screen keyboard plays when the mouse enters its keys, by reading
 * the play lines the media player logs. The files are created in the installation's data folder
 * before the entries, and voice is switched on with the voice box. Each expectation lists every
 * play so far, in order.
 */
#include <QFile>

#include "keyboard_fixture.h"
#include "platform/media.h"

namespace {

class Sounds : public KeyboardTest {
 protected:
  // Creates each named file, empty, in the data folder so that the keys naming it find one.
  void s_sound_files(const QStringList& names) {
    for (const QString& name : names) {
      QFile file(install->data_folder() + name);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
  // A log line "play <path>" becomes the bare file name: mid(5) drops "play ", and the data folder
  // is cut from the path.
  QStringList f_played() const {
    QStringList played;
    for (const QString& line : k->MediaPlayer1->log())
      if (line.startsWith("play ")) played << line.mid(5).remove(install->data_folder());
    return played;
  }
};

TEST_F(Sounds, EnteringAKeyPlaysItsSoundNameNotItsHint) {
  s_start("0");
  s_sound_files(
      {"rik.mp3", "rtz.mp3", "rmz.mp3", "rzh.mp3", "jga.mp3", "ja.mp3", "jka.mp3", "jnu.mp3", "jdu.mp3"});
  k->cb_voice->setChecked(true);
  // The space and hyphen keys play nothing. "short i" is only b_r_ik's tooltip; the key plays
  // rik.mp3.
  for (const char* name : {"b_r_ik", "b_r_tz", "b_r_mz", "b_r_zh", "b_r_zblank", "b_r_zhyph"})
    s_enter(f_key(name));
  k->b_r_shift->click();
  s_enter(f_key("b_r_zh"));
  EXPECT_EQ(f_played(), QStringList({"rik.mp3", "rtz.mp3", "rmz.mp3", "rzh.mp3", "rzh.mp3"}));

  s_pick(k->ts_jp);
  s_enter(f_key("b_j_ka"));
  s_enter(f_key("b_j_tire"));
  k->b_j_shift->click();
  // Shifted, ka gives jga, small a gives ja, small tsu (b_j_nu) gives jnu, and zu (b_j_tu) gives
  // jdu. The dash key entered before them played nothing.
  for (const char* name : {"b_j_ka", "b_j_a", "b_j_nu", "b_j_tu"}) s_enter(f_key(name));
  EXPECT_EQ(f_played(), QStringList({"rik.mp3", "rtz.mp3", "rmz.mp3", "rzh.mp3", "rzh.mp3", "jka.mp3",
                                     "jga.mp3", "ja.mp3", "jnu.mp3", "jdu.mp3"}))
      << "the small kana speak their base sound";
}

TEST_F(Sounds, NothingPlaysWithVoiceOffOnAClickOrOnTheEnglishPage) {
  s_start("0");
  s_sound_files({"ra.mp3", "ja.mp3"});
  s_enter(f_key("b_r_a"));
  s_pick(k->ts_jp);
  s_enter(f_key("b_j_a"));
  EXPECT_TRUE(k->MediaPlayer1->log().isEmpty()) << "voice off";

  k->cb_voice->setChecked(true);
  f_key("b_j_a")->click();
  s_pick(k->ts_ru);
  f_key("b_r_a")->click();
  s_pick(k->ts_en);
  s_enter(f_key("b_e_a"));
  s_enter(f_key("b_e_f"));
  EXPECT_TRUE(k->MediaPlayer1->log().isEmpty()) << "clicks and the English/Russian page play nothing";
}

TEST_F(Sounds, AMissingFileIsReportedAtEveryEntryAndChangesNothingElse) {
  s_start("0");
  k->cb_voice->setChecked(true);
  f->eInput->setText("x");
  // One box is expected for each of the two entries into b_r_b, whose rb.mp3 was never created.
  boxes.expect_message();
  boxes.expect_message();
  s_enter(f_key("b_r_b"));
  s_enter(f_key("b_r_b"));
  EXPECT_EQ(boxes.messages(), QStringList(2, "File not found: " + install->data_folder() + "rb.mp3"));
  EXPECT_TRUE(f_played().isEmpty());
  EXPECT_EQ(f->eInput->text(), "x");
  EXPECT_EQ(k->PageControl1->currentWidget(), k->ts_ru);
  EXPECT_TRUE(k->cb_voice->isChecked());
}

}  // namespace
