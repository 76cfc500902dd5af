// A machine without a sound device: the media library's error stream stays
// small whatever it is fed, and sounds and music play silently without ever
// making a media object that would need the device.
#include <gtest/gtest.h>

#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/System/Err.hpp>
#include <sstream>
#include <vector>

#include "frame/media_error_log.hpp"
#include "frame/music_track.hpp"
#include "frame/resource_catalogue.hpp"
#include "frame/sound_device.hpp"
#include "frame_test_support.hpp"

namespace {
// Pushes the input through a BoundedLineBuffer into a string stream and flushes before reading, so
// the result holds everything the buffer passes on.
std::string throughBoundedBuffer(const std::string& input, size_t maxBytes) {
  std::stringstream target;
  BoundedLineBuffer buffer(target.rdbuf(), maxBytes);
  std::ostream stream(&buffer);
  stream << input << std::flush;
  return target.str();
}

TEST(MediaErrorLog, EachDistinctLineOnceAndNothingPastTheCap) {
  const std::string closing = "zarbolt: further messages of the media library are not shown\n";
  std::string flood;
  // Thirty thousand lines with only three distinct ones: the first case expects each of the three
  // once, however many repeats come.
  for (int i = 0; i < 10000; ++i) flood += "An internal OpenAL call failed\nExpression:\n   alSourcePlay(m_source)\n";
  std::string distinct;
  for (int i = 0; i < 1000; ++i) distinct += "failure number " + std::to_string(i) + "\n";
  struct Case {
    const char* name;
    std::string input;
    size_t maxBytes;
    std::string expected;
  };
  // A 1001-byte line without a newline is expected as its first 512 bytes plus a newline, and the
  // trailing y is dropped.
  const std::vector<Case> cases = {
      {"a repeated report", flood, 4096,
       "An internal OpenAL call failed\nExpression:\n   alSourcePlay(m_source)\n"},
      {"distinct lines past the cap", distinct, 40, "failure number 0\nfailure number 1\n" + closing},
      {"a line without an end is cut", std::string(1000, 'x') + "y", 4096, std::string(512, 'x') + "\n"},
      {"nothing", "", 4096, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(throughBoundedBuffer(c.input, c.maxBytes), c.expected) << c.name;
}

// A short sound file, written without any device.
void writeBeep(const std::string& path) {
  // 4410 samples at 44100 Hz mono make a tenth of a second, and (i % 50) * 200 peaks at 9800,
  // within Int16.
  std::vector<sf::Int16> samples(4410);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<sf::Int16>((i % 50) * 200);
  sf::OutputSoundFile file;
  ASSERT_TRUE(file.openFromFile(path, 44100, 1));
  file.write(samples.data(), samples.size());
}

TEST(SoundFallback, WithoutADeviceSoundsAndMusicStaySilentAndQuiet) {
  TempWorkingDir dir;
  writeBeep("beep.wav");
  // The device flag is global, so its old value is restored at the end for the tests that follow.
  const bool before = soundDeviceAvailable();
  setSoundDeviceAvailable(false);
  std::stringstream errors;
  // Every media library message goes into errors; rdbuf returns the old buffer, which is put back
  // later.
  std::streambuf* previous = sf::err().rdbuf(errors.rdbuf());
  {
    // The block closes before sf::err is restored, so messages written while the catalogue and
    // track are destroyed are still caught.
    ResourceCatalogue catalogue;
    EXPECT_TRUE(catalogue.loadSound("beep", "beep.wav"));
    EXPECT_FALSE(catalogue.loadSound("gone", "missing.wav"));  // still a fatal resource
    EXPECT_EQ(catalogue.voice("beep").sound, nullptr);
    catalogue.applySoundVolumes(80, 1.f);
    catalogue.playSound("beep");
    catalogue.stopSound("beep");

    MusicTrack track;
    EXPECT_FALSE(track.openFromFile("missing.ogg"));
    track.play();
    // After a failed open, play() has no effect and the status stays Stopped.
    EXPECT_EQ(track.getStatus(), sf::SoundSource::Stopped);
    EXPECT_TRUE(track.openFromFile("beep.wav"));
    track.setLoop(true);
    track.setVolume(45.f);
    track.play();
    // Though silent, the track reports Playing and keeps its volume, as it would with a device.
    EXPECT_EQ(track.getStatus(), sf::SoundSource::Playing);
    EXPECT_FLOAT_EQ(track.getVolume(), 45.f);
    track.stop();
    EXPECT_EQ(track.getStatus(), sf::SoundSource::Stopped);
  }
  sf::err().rdbuf(previous);
  setSoundDeviceAvailable(before);
  // Only the missing files are reported, never the device.
  EXPECT_EQ(errors.str().find("OpenAL"), std::string::npos) << errors.str();
  EXPECT_EQ(errors.str().find("audio device"), std::string::npos) << errors.str();
}
}  // namespace
