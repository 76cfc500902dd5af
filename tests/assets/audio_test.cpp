// The generated sound effects and music: every file the game loads exists,
// decodes, has a sensible length and level, and the music loops seamlessly
// with each floor's tracks in step.
#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/Music.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(ZARBOLT_BINARY_DIR) / "assets";

struct Decoded {
  unsigned channels = 0;
  unsigned rate = 0;
  std::vector<sf::Int16> samples;  // interleaved
  double seconds() const { return rate && channels ? double(samples.size()) / channels / rate : 0; }
  double at(size_t frame, unsigned channel) const { return samples[frame * channels + channel] / 32768.0; }
  size_t frames() const { return channels ? samples.size() / channels : 0; }
};

::testing::AssertionResult decode(const fs::path& path, Decoded& out) {
  if (!fs::is_regular_file(path)) return ::testing::AssertionFailure() << path << " is missing";
  sf::InputSoundFile file;
  if (!file.openFromFile(path.string())) return ::testing::AssertionFailure() << path << " does not decode";
  out.channels = file.getChannelCount();
  out.rate = file.getSampleRate();
  out.samples.resize(file.getSampleCount());
  const sf::Uint64 got = file.read(out.samples.data(), out.samples.size());
  out.samples.resize(got);
  if (out.samples.empty()) return ::testing::AssertionFailure() << path << " holds no samples";
  return ::testing::AssertionSuccess();
}

double peakOf(const Decoded& d) {
  int top = 0;
  for (sf::Int16 s : d.samples) top = std::max(top, std::abs(int(s)));
  return top / 32768.0;
}

double meanOf(const Decoded& d) {
  double sum = 0;
  for (sf::Int16 s : d.samples) sum += s / 32768.0;
  return sum / d.samples.size();
}

double rmsOf(const Decoded& d) {
  double sum = 0;
  for (sf::Int16 s : d.samples) sum += (s / 32768.0) * (s / 32768.0);
  return std::sqrt(sum / d.samples.size());
}

// RMS of the loudest 50 ms.
double loudestWindowOf(const Decoded& d) {
  const size_t window = d.rate / 20;
  double loudest = 0;
  for (size_t start = 0; start < d.frames(); start += window / 4) {
    double sum = 0;
    for (size_t i = start; i < std::min(d.frames(), start + window); ++i)
      for (unsigned c = 0; c < d.channels; ++c) sum += d.at(i, c) * d.at(i, c);
    loudest = std::max(loudest, std::sqrt(sum / (window * d.channels)));
  }
  return loudest;
}

double dB(double v) { return 20 * std::log10(v); }

// The game's 25 effects, in its loading order.
const std::vector<std::string> kEffects = {
    "in-out", "jump-eat", "jump-spit", "dup-spread", "dup-clap", "dup-reveal", "if-eat", "if-show", "pop",
    "pop-bark", "math", "nb-take", "nb-give", "swap", "comp", "mag", "floor-open", "floor-close", "tower",
    "stack", "final-happy", "final-unhappy", "button", "trash", "reset"};

class SoundEffect : public ::testing::TestWithParam<std::string> {};

TEST_P(SoundEffect, IsShortCleanAndAtTheCommonLevel) {
  const std::string name = GetParam();
  Decoded d;
  ASSERT_TRUE(decode(kAssets / "sounds" / (name + ".ogg"), d));
  // The reset sound lasts the three-second hold of the reset button.
  if (name == "reset") {
    EXPECT_NEAR(d.seconds(), 3.0, 0.1);
  } else {
    EXPECT_GE(d.seconds(), 0.05) << name;
    EXPECT_LE(d.seconds(), 0.8) << name;
  }
  // One loudness for all: the loudest 50 ms of each are about as loud, and
  // none peaks above about -3 dBFS.
  EXPECT_LT(dB(peakOf(d)), -2.0) << name;
  EXPECT_GT(dB(peakOf(d)), -9.0) << name;
  EXPECT_NEAR(dB(loudestWindowOf(d)), -12.5, 4.0) << name;
  EXPECT_LT(std::fabs(meanOf(d)), 0.005) << name << " carries DC";
  // Starts and ends near silence, so neither end clicks.
  for (unsigned c = 0; c < d.channels; ++c) {
    EXPECT_LT(std::fabs(d.at(0, c)), 0.05) << name << " starts with a click";
    EXPECT_LT(std::fabs(d.at(d.frames() - 1, c)), 0.05) << name << " ends with a click";
  }
}

INSTANTIATE_TEST_SUITE_P(Assets, SoundEffect, ::testing::ValuesIn(kEffects),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string n = info.param;
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

std::vector<std::string> musicFiles() {
  std::vector<std::string> files = {"mainMenu.ogg"};
  for (int n = 1; n <= 7; ++n)
    for (const char* w : {"light", "dark", "victory"}) files.push_back("floor" + std::to_string(n) + "-" + w + ".ogg");
  return files;
}

class MusicTrack : public ::testing::TestWithParam<std::string> {};

TEST_P(MusicTrack, StreamsLoopsSeamlesslyAndIsCalmlyLevelled) {
  const fs::path path = kAssets / "musics" / GetParam();
  sf::Music stream;  // the game streams its music
  ASSERT_TRUE(stream.openFromFile(path.string())) << path;
  const double streamed = stream.getDuration().asSeconds();
  EXPECT_GE(streamed, 45.0);
  EXPECT_LE(streamed, 90.0);

  Decoded d;
  ASSERT_TRUE(decode(path, d));
  EXPECT_LT(peakOf(d), 0.98) << "clipping";
  EXPECT_GT(dB(rmsOf(d)), -24.0) << "too quiet";
  EXPECT_LT(dB(rmsOf(d)), -14.0) << "too loud";
  EXPECT_LT(std::fabs(meanOf(d)), 0.002) << "DC offset";

  // The last sample leads into the first as smoothly as neighbouring samples
  // inside the track do: no click when the track wraps around.
  for (unsigned c = 0; c < d.channels; ++c) {
    double largestStep = 0;
    for (size_t i = 1; i < d.frames(); ++i) largestStep = std::max(largestStep, std::fabs(d.at(i, c) - d.at(i - 1, c)));
    const double seam = std::fabs(d.at(0, c) - d.at(d.frames() - 1, c));
    EXPECT_LT(seam, 0.08) << "channel " << c;
    EXPECT_LT(seam, largestStep * 0.75) << "channel " << c;
  }
}

INSTANTIATE_TEST_SUITE_P(Assets, MusicTrack, ::testing::ValuesIn(musicFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string n = info.param.substr(0, info.param.find('.'));
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

// A level plays its track and its floor's victory track together and only
// changes their volumes, so the three tracks of a floor must match exactly in
// length and sample rate.
TEST(MusicTrack, EachFloorsTracksPlayInStep) {
  for (int n = 1; n <= 7; ++n) {
    const std::string floor = "floor" + std::to_string(n);
    sf::InputSoundFile light, dark, victory;
    ASSERT_TRUE(light.openFromFile((kAssets / "musics" / (floor + "-light.ogg")).string()));
    ASSERT_TRUE(dark.openFromFile((kAssets / "musics" / (floor + "-dark.ogg")).string()));
    ASSERT_TRUE(victory.openFromFile((kAssets / "musics" / (floor + "-victory.ogg")).string()));
    EXPECT_EQ(light.getSampleCount(), victory.getSampleCount()) << floor;
    EXPECT_EQ(dark.getSampleCount(), victory.getSampleCount()) << floor;
    EXPECT_EQ(light.getSampleRate(), victory.getSampleRate()) << floor;
    EXPECT_EQ(dark.getSampleRate(), victory.getSampleRate()) << floor;
  }
}

// Each floor has its own theme, so no two light tracks are the same file.
TEST(MusicTrack, FloorsSoundDifferent) {
  std::vector<std::uintmax_t> sizes;
  for (int n = 1; n <= 7; ++n) {
    const fs::path light = kAssets / "musics" / ("floor" + std::to_string(n) + "-light.ogg");
    ASSERT_TRUE(fs::is_regular_file(light));
    sizes.push_back(fs::file_size(light));
  }
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(std::adjacent_find(sizes.begin(), sizes.end()), sizes.end());
}

}  // namespace
