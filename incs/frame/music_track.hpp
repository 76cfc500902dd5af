#pragma once
// A streamed music track that stays silent on a machine without a sound
// device: then no media object exists at all (none would work, and each would
// report its failure at every call), while the track keeps its volume, loop
// and play state as if it played.

#include <SFML/Audio/Music.hpp>
#include <memory>
#include <string>

class MusicTrack {
 public:
  // False when the file cannot be opened (checked also without a device).
  bool openFromFile(const std::string& path);
  void play();
  void stop();
  void setLoop(bool loop);
  void setVolume(float volume);
  float getVolume() const { return volume_; }
  sf::SoundSource::Status getStatus() const;

 private:
  std::unique_ptr<sf::Music> music_;
  float volume_ = 100.f;
  bool loop_ = false;
  bool open_ = false;
  bool playing_ = false;  // the silent track's state
};
