// The .anim reader: the format rules and the fallbacks for broken files.
#include "frame/anim_format.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using anim::AnimDescription;
using anim::parseAnimText;

// The first line holds width, height and seconds per frame. Each later line is a clip: a name,
// then numbers, where a negative number gives the weight and the others are frame columns. A clip
// with no weight gets 0, and the first non-idle clip here is index 2.
TEST(AnimFormat, ReadsFrameSizeDurationAndClipsInFileOrder) {
  const AnimDescription d = parseAnimText(
      "120 90 0.08\n"
      "normal 0 1 2 1 -60\n"
      "normal 0 3 -40\n"
      "eat 0 1 2 3 4\n");
  ASSERT_TRUE(d.loaded);
  EXPECT_EQ(d.frameWidth, 120);
  EXPECT_EQ(d.frameHeight, 90);
  EXPECT_FLOAT_EQ(d.frameDuration, 0.08f);
  ASSERT_EQ(d.clips.size(), 3u);
  EXPECT_TRUE(d.clips[0].isIdle);
  EXPECT_EQ(d.clips[0].weight, 60);
  EXPECT_EQ(d.clips[0].frames, (std::vector<int>{0, 1, 2, 1}));
  EXPECT_EQ(d.clips[1].weight, 40);
  EXPECT_FALSE(d.clips[2].isIdle);
  EXPECT_EQ(d.clips[2].weight, 0);
  EXPECT_EQ(d.clips[2].frames.size(), 5u);
  EXPECT_EQ(d.firstActionClip(), 2);
}

// Both -20 and -70 are weights, so neither becomes a frame; 70 replaces 20.
TEST(AnimFormat, WeightMayStandAnywhereAndTheLastOneWins) {
  const AnimDescription d = parseAnimText("10 10 0.1\nnormal -20 0 1 -70 2\n");
  ASSERT_EQ(d.clips.size(), 1u);
  EXPECT_EQ(d.clips[0].weight, 70);
  EXPECT_EQ(d.clips[0].frames, (std::vector<int>{0, 1, 2}));
}

// The blank line still makes a clip, which pushes "open" to index 2.
TEST(AnimFormat, EmptyLineIsAClipWithoutNameOrFrames) {
  const AnimDescription d = parseAnimText("10 10 0.1\nnormal 0 -100\n\nopen 0 1\n");
  ASSERT_EQ(d.clips.size(), 3u);
  EXPECT_EQ(d.clips[1].name, "");
  EXPECT_FALSE(d.clips[1].isIdle);
  EXPECT_TRUE(d.clips[1].frames.empty());
  // Action 0 is the empty clip: actions count in file order whatever the names.
  EXPECT_EQ(d.firstActionClip(), 1);
}

// With a negative duration the clip line after the header is never read, and firstActionClip gives
// -1 when there is no action clip.
TEST(AnimFormat, NegativeDurationIsStaticAndReadsNoClips) {
  const AnimDescription d = parseAnimText("70 170 -1\nnormal 0 1 2\n");
  EXPECT_TRUE(d.loaded);
  EXPECT_TRUE(d.isStatic());
  EXPECT_TRUE(d.clips.empty());
  EXPECT_EQ(d.firstActionClip(), -1);
}

// The trailing carriage return is stripped, so the name does not end in it and "-100" still parses
// as weight 100.
TEST(AnimFormat, WindowsLineEndsAreAccepted) {
  const AnimDescription d = parseAnimText("8 9 0.5\r\nnormal 0 1 -100\r\n");
  ASSERT_TRUE(d.loaded);
  ASSERT_EQ(d.clips.size(), 1u);
  EXPECT_EQ(d.clips[0].name, "normal");
  EXPECT_TRUE(d.clips[0].isIdle);
  EXPECT_EQ(d.clips[0].weight, 100);
}

TEST(AnimFormat, BrokenDescriptionsFallBackToAStaticSheet) {
  struct Case {
    const char* what;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"empty file", ""},
      {"words instead of numbers", "wide tall slow\nnormal 0\n"},
      {"missing duration", "10 10\nnormal 0\n"},
      {"zero width", "0 10 0.1\nnormal 0\n"},
      {"negative height", "10 -4 0.1\nnormal 0\n"},
  };
  // Each header fails to parse, so the sheet is static with no clips and a problem text. The case
  // label names the failing text.
  for (const Case& c : cases) {
    const AnimDescription d = parseAnimText(c.text);
    EXPECT_FALSE(d.loaded) << c.what;
    EXPECT_TRUE(d.isStatic()) << c.what;
    EXPECT_TRUE(d.clips.empty()) << c.what;
    EXPECT_FALSE(d.problem.empty()) << c.what;
  }
}

TEST(AnimFormat, MissingFileFallsBackAndNamesThePath) {
  const AnimDescription d = anim::loadAnimFile("/nonexistent/dir/ghost.anim");
  EXPECT_FALSE(d.loaded);
  EXPECT_TRUE(d.isStatic());
  EXPECT_NE(d.problem.find("ghost.anim"), std::string::npos);
}

// "x" and "2.5" are skipped rather than ending the clip, and "x" is quoted in the problem text.
TEST(AnimFormat, StrayWordsInAClipAreSkipped) {
  const AnimDescription d = parseAnimText("10 10 0.1\nwave 0 x 1 2.5 2\n");
  ASSERT_EQ(d.clips.size(), 1u);
  EXPECT_EQ(d.clips[0].frames, (std::vector<int>{0, 1, 2}));
  EXPECT_NE(d.problem.find("\"x\""), std::string::npos);
}

TEST(AnimFormat, IdleChoiceFollowsTheWeights) {
  const AnimDescription d = parseAnimText("10 10 0.1\nnormal 0 -60\nnormal 0 -40\njump 0\n");
  struct Case {
    int draw;
    int clip;
  };
  // The weights reach 60 and then 100, so draws 0 to 59 pick clip 0 and draws 60 to 99 pick clip
  // 1.
  for (const Case& c : std::vector<Case>{{0, 0}, {59, 0}, {60, 1}, {99, 1}}) EXPECT_EQ(d.idleClipFor(c.draw), c.clip) << c.draw;
  // Weights that add up to no more than the draw fall back to the first clip.
  const AnimDescription light = parseAnimText("10 10 0.1\nnormal 0 -30\nnormal 0 -20\n");
  // 30 plus 20 makes 50, so a draw of 75 passes both clips.
  EXPECT_EQ(light.idleClipFor(75), 0);
}
