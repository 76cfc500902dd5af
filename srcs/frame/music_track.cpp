/*
 * Wraps sf::Music so a track works even without a sound device. With no device, opening only
 * checks the file, and play and getStatus keep a simple flag. With a device, the sf::Music is made
 * on the first open.
 */
#include "frame/music_track.hpp"

#include <SFML/Audio/InputSoundFile.hpp>

#include "frame/sound_device.hpp"

bool MusicTrack::openFromFile(const std::string& path) {
  playing_ = false;
  if (!soundDeviceAvailable()) {
    // Reading the file's header needs no device.
    sf::InputSoundFile file;
    open_ = file.openFromFile(path);
    return open_;
  }
  if (!music_) {
    // The volume and loop chosen before the first open are applied here.
    music_ = std::make_unique<sf::Music>();
    music_->setVolume(volume_);
    music_->setLoop(loop_);
  }
  open_ = music_->openFromFile(path);
  return open_;
}

void MusicTrack::play() {
  if (!open_) return;
  playing_ = true;
  if (music_) music_->play();
}

void MusicTrack::stop() {
  playing_ = false;
  if (music_) music_->stop();
}

void MusicTrack::setLoop(bool loop) {
  loop_ = loop;
  if (music_) music_->setLoop(loop);
}

void MusicTrack::setVolume(float volume) {
  volume_ = volume;
  if (music_) music_->setVolume(volume);
}

sf::SoundSource::Status MusicTrack::getStatus() const {
  if (music_) return music_->getStatus();
  return playing_ ? sf::SoundSource::Playing : sf::SoundSource::Stopped;
}
