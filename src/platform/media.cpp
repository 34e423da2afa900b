#include "platform/media.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace platform {

namespace {

bool enabled = false;

}  // namespace

void set_media_enabled(bool on) { enabled = on; }
bool media_enabled() { return enabled; }

MediaPlayer::MediaPlayer(QObject* parent) : QObject(parent), enabled_(enabled) {}

MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::s_player_make() {
  if (player_) return;
  player_ = new QMediaPlayer(this);
  output_ = new QAudioOutput(this);
  player_->setAudioOutput(output_);
  connect(player_, &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error, const QString& text) { error_ = text; });
}

bool MediaPlayer::open(const QString& path) {
  if (!enabled_) log_.append("open " + path);
  const QFileInfo info(path);
  if (!info.isFile() || !info.isReadable()) {
    error_ = "File not found: " + path;
    path_.clear();
    if (player_) player_->setSource(QUrl());
    return false;
  }
  error_.clear();
  path_ = path;
  return true;
}

void MediaPlayer::play() {
  if (path_.isEmpty()) return;
  if (!enabled_) {
    log_.append("play " + path_);
    return;
  }
  // The player and its media back end are made, and the file handed to it, only when something
  // is played: every entry shown opens its sound file, most are never played.
  s_player_make();
  const QUrl source = QUrl::fromLocalFile(QFileInfo(path_).absoluteFilePath());
  if (player_->source() != source) player_->setSource(source);
  player_->setPosition(0);
  player_->play();
}

void MediaPlayer::stop() {
  if (!enabled_) {
    log_.append("stop");
    return;
  }
  if (player_) player_->stop();
}

}  // namespace platform
