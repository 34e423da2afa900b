// A player for the program's sound files (mp3). With media switched on it plays through
// QMediaPlayer and the default audio output; switched off, as in tests, it only logs what it
// was asked to do. A missing or unplayable file is reported, never fatal.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QAudioOutput;
class QMediaPlayer;

namespace platform {

// Process-wide; read when a MediaPlayer is made.
void set_media_enabled(bool enabled);
bool media_enabled();

class MediaPlayer : public QObject {
  Q_OBJECT
 public:
  explicit MediaPlayer(QObject* parent = nullptr);
  ~MediaPlayer() override;

  // Loads `path` for play(). False, with error() telling why, when it is not a readable file;
  // then play() does nothing until the next successful open.
  bool open(const QString& path);
  void play();
  void stop();

  QString path() const { return path_; }  // the file open, empty when none
  // Why the last open failed, or a playback error; empty when there was none.
  QString error() const { return error_; }

  // Recorder only: "open <path>", "play <path>", "stop", in order; a failed open is logged too.
  QStringList log() const { return log_; }

 private:
  void s_player_make();

  const bool enabled_;
  QString path_;
  QString error_;
  QStringList log_;
  QMediaPlayer* player_ = nullptr;
  QAudioOutput* output_ = nullptr;
};

}  // namespace platform
