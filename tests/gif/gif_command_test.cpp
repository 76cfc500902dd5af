// zarbolt-check gif: the GIF of a reference solution's run, drawn with the
// game's pictures under the X display and read back with giflib.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "gif_decode.hpp"
#include "play/run_gif.hpp"

namespace fs = std::filesystem;

namespace {
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

fs::path tempDir() {
  static fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("zarbolt-gif-test-" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the checker in a folder; it finds the game's pictures beside itself
// (the build folder holds assets/), wherever it runs. environment: assignments for env(1).
Outcome check(const std::string& args, const fs::path& folder = ZARBOLT_BINARY_DIR,
              const std::string& environment = "") {
  fs::path out = tempDir() / "out.txt", err = tempDir() / "err.txt";
  std::string cmd = "cd '" + folder.string() + "' && env -u ZARBOLT_DATA " + environment + " " + ZARBOLT_CHECK_EXE +
                    " " + args + " >" + out.string() + " 2>" + err.string();
  int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
}

std::string solution(int level) {
  char name[64];
  std::snprintf(name, sizeof name, "/data/solutions/level-%02d.txt", level);
  return std::string(ZARBOLT_SOURCE_DIR) + name;
}

int lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// A frame that shows the board: many colours, and the board's middle is
// neither black nor one flat colour.
void expectBoardShown(const DecodedGif& gif, size_t frame) {
  const std::vector<uint8_t>& rgb = gif.frames[frame];
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) colours.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
  EXPECT_GT(colours.size(), 100u) << "frame " << frame;
  // The tiles around the board's centre (design 612 + 3 x 114, 145 + 3 x 66, a third of it here).
  std::set<uint32_t> centre;
  for (int y = 90; y < 130; ++y)
    for (int x = 300; x < 360; ++x) {
      size_t at = (static_cast<size_t>(y) * gif.width + x) * 3;
      centre.insert(rgb[at] << 16 | rgb[at + 1] << 8 | rgb[at + 2]);
    }
  EXPECT_GT(centre.size(), 8u) << "frame " << frame;
  EXPECT_EQ(centre.count(0), 0u) << "frame " << frame;
}
}  // namespace

class GifOfReferenceRun : public testing::TestWithParam<int> {};

TEST_P(GifOfReferenceRun, DecodesWithItsSizeFramesTimeAndLoop) {
  const int level = GetParam();
  const fs::path out = tempDir() / ("level-" + std::to_string(level) + ".gif");
  // From a folder without assets/: the checker needs none in its working folder.
  Outcome o = check("gif " + std::to_string(level) + " " + solution(level) + " " + out.string() + " --seed 3",
                    tempDir());
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("won=1"), std::string::npos) << o.out;

  DecodedGif gif = decodeGif(out.string());
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.width, kGifWidth);
  EXPECT_EQ(gif.height, kGifHeight);
  EXPECT_TRUE(gif.loopsForever);
  // The frame count the command reports, at 25 a second, the last one held.
  int frames = 0;
  ASSERT_EQ(std::sscanf(o.out.c_str() + o.out.find("frames="), "frames=%d", &frames), 1) << o.out;
  ASSERT_EQ(static_cast<int>(gif.frames.size()), frames);
  EXPECT_GT(frames, 25);
  for (size_t i = 0; i + 1 < gif.delays.size(); ++i) ASSERT_EQ(gif.delays[i], kGifFrameCentiseconds) << i;
  EXPECT_EQ(gif.delays.back(), kGifFrameCentiseconds + kGifEndHoldCentiseconds);
  EXPECT_EQ(gif.totalCentiseconds(), frames * kGifFrameCentiseconds + kGifEndHoldCentiseconds);
  EXPECT_LE(gif.totalCentiseconds(), 3000);
  expectBoardShown(gif, 0);
  expectBoardShown(gif, gif.frames.size() - 1);
  // Something moved between the first frame and the last.
  EXPECT_NE(gif.frames.front(), gif.frames.back());
}

// Level A in the light world and in the dark world.
INSTANTIATE_TEST_SUITE_P(LightAndDark, GifOfReferenceRun, testing::Values(0, 1));

// A shared puzzle with its author's program: the run of its scoring instance,
// won, in a GIF of the same size.
TEST(GifOfAPuzzle, PlaysTheScoringInstanceToItsVictory) {
  const fs::path board = tempDir() / "double-take-board.txt";
  std::ofstream(board) << ">&:.:+v\n^    .<\n       \n       \n";
  const fs::path out = tempDir() / "puzzle.gif";
  Outcome o = check("gif " + std::string(ZARBOLT_SOURCE_DIR) + "/data/puzzles/double-take.txt " + board.string() + " " +
                        out.string(),
                    tempDir());
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("won=1"), std::string::npos) << o.out;
  DecodedGif gif = decodeGif(out.string());
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.width, kGifWidth);
  expectBoardShown(gif, gif.frames.size() - 1);
}

// The reference run with the most moves (level -9 dark, 694 moves, over an
// hour at normal speed, shown about 150 times faster): under 5 MB, and its
// view does not flip between floors more than three times a second.
TEST(GifOfTheLongestRun, StaysSmallAndSteady) {
  const fs::path out = tempDir() / "level-41.gif";
  Outcome o = check("gif 41 " + solution(41) + " " + out.string());
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("won=1"), std::string::npos) << o.out;
  EXPECT_LT(fs::file_size(out), 5u * 1000 * 1000);
  std::vector<long> painted = paintedPixels(out.string());
  ASSERT_EQ(painted.size(), static_cast<size_t>(kGifMaxFrames + 1));
  int repaints = 0;
  for (size_t i = 1; i < painted.size(); ++i) repaints += painted[i] > kGifWidth * kGifHeight / 2;
  EXPECT_GT(repaints, 0);  // it does visit other floors
  EXPECT_LE(repaints, 3 * 30);
}

TEST(GifSchedule, RealTimeUntilTheCapThenSpedUp) {
  struct Case {
    int64_t steps;
    int frames;
  } cases[] = {
      {0, 1},              // nothing to show but the end
      {60, 26},            // one second: 25 frames and the end
      {61, 27},
      {60 * 28, 701},      // 28 seconds: still real time
      {60 * 60, 721},      // a minute: shown twice as fast
      {60 * 3600, 721},    // an hour
  };
  for (const Case& c : cases) {
    GifSchedule s = planGif(c.steps);
    EXPECT_EQ(s.frames, c.frames) << c.steps;
    EXPECT_LE(s.totalCentiseconds(), 3000) << c.steps;
    EXPECT_EQ(s.step(0), 0) << c.steps;
    EXPECT_EQ(s.step(s.frames - 1), c.steps) << c.steps;
    for (int k = 1; k < s.frames; ++k) ASSERT_GE(s.step(k), s.step(k - 1)) << c.steps;
  }
  EXPECT_DOUBLE_EQ(planGif(600).stepsPerFrame, 2.4);
}

TEST(GifCommand, BadInputExitsWithOneLine) {
  const std::string board = (tempDir() / "short.txt").string();
  std::ofstream(board) << "       \n";
  const std::string out = (tempDir() / "x.gif").string();
  struct Case {
    std::string args;
    fs::path folder;
    std::string environment = "";
  } cases[] = {
      {"gif 0 " + solution(0), ZARBOLT_BINARY_DIR},                        // no output
      {"gif 42 " + solution(0) + " " + out, ZARBOLT_BINARY_DIR},           // no such level
      {"gif 0 /nonexistent.txt " + out, ZARBOLT_BINARY_DIR},               // no board
      {"gif 0 " + board + " " + out, ZARBOLT_BINARY_DIR},                  // too few lines
      {"gif 1 " + solution(0) + " " + out, ZARBOLT_BINARY_DIR},            // a light board on a dark level
      {"gif 0 " + solution(0) + " " + out + " --seed x", ZARBOLT_BINARY_DIR},
      {"gif 0 " + solution(0) + " " + out, tempDir(), "ZARBOLT_DATA=" + tempDir().string()},  // no assets/ there
      {"gif 0 " + solution(0) + " /nonexistent/dir/x.gif", ZARBOLT_BINARY_DIR},
  };
  for (const Case& c : cases) {
    Outcome o = check(c.args, c.folder, c.environment);
    EXPECT_EQ(o.status, 2) << c.args;
    EXPECT_EQ(lines(o.err), 1) << c.args << ": " << o.err;
  }
}
