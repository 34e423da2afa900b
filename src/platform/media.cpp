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

MediaPlayer::MediaPlayer(QObject* parent) : QObject(parent) {
  if (!enabled) return;
  player_ = new QMediaPlayer(this);
  output_ = new QAudioOutput(this);
  player_->setAudioOutput(output_);
  connect(player_, &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error, const QString& text) { error_ = text; });
}

MediaPlayer::~MediaPlayer() = default;

bool MediaPlayer::open(const QString& path) {
  if (!player_) log_.append("open " + path);
  const QFileInfo info(path);
  if (!info.isFile() || !info.isReadable()) {
    error_ = "File not found: " + path;
    path_.clear();
    if (player_) player_->setSource(QUrl());
    return false;
  }
  error_.clear();
  path_ = path;
  if (player_) player_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
  return true;
}

void MediaPlayer::play() {
  if (path_.isEmpty()) return;
  if (!player_) {
    log_.append("play " + path_);
    return;
  }
  player_->setPosition(0);
  player_->play();
}

void MediaPlayer::stop() {
  if (!player_) {
    log_.append("stop");
    return;
  }
  player_->stop();
}

}  // namespace platform
