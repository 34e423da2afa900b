/*
 * Checks MediaPlayer's log and error: with media off, open, play and stop are logged in order, and
 * a failed open clears the path so a later play logs nothing; a player made with media enabled
 * reports a missing file and logs nothing.
 */
#include "platform/media.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using platform::MediaPlayer;

TEST(MediaTest, RecorderLogsOpensAndPlays) {
  QTemporaryDir dir;
  const QString sound = dir.path() + "/a.mp3";
  QFile f(sound);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();

  MediaPlayer player;
  EXPECT_TRUE(player.open(sound));
  EXPECT_TRUE(player.error().isEmpty());
  player.play();
  player.stop();
  EXPECT_FALSE(player.open(dir.path() + "/missing.mp3"));
  EXPECT_TRUE(player.error().contains("missing.mp3"));
  EXPECT_TRUE(player.path().isEmpty());
  player.play();  // nothing open: nothing plays
  EXPECT_EQ(player.log(),
            QStringList({"open " + sound, "play " + sound, "stop", "open " + dir.path() + "/missing.mp3"}));
}

TEST(MediaTest, RealPlayerReportsAMissingFile) {
  // The test name treats a player made while enabled as real even after disabling.
  platform::set_media_enabled(true);
  MediaPlayer player;
  platform::set_media_enabled(false);
  EXPECT_FALSE(player.open("/nonexistent/voice/x.mp3"));
  EXPECT_FALSE(player.error().isEmpty());
  player.play();
  player.stop();
  EXPECT_TRUE(player.log().isEmpty());
}

}  // namespace
