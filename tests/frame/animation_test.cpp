// Monsters read their clips from .anim files and animate by Monster::update.
#include <gtest/gtest.h>

#include "frame/monster.hpp"
#include "frame/program_state.hpp"
#include "frame_test_support.hpp"

namespace {
// One 1/60 s step in microseconds, rounded down.
constexpr int64_t kStep = 16666;

struct AnimationTest : ::testing::Test {
  TempWorkingDir dir;
  Game game{Game::Bare{}};
  // timeScale, instantMode and actionFinished are globals that the tests change, so they are put
  // back for the next test.
  ~AnimationTest() override {
    timeScale = 1.f;
    instantMode = false;
    actionFinished = false;
  }
  // Writes m.anim into the temporary working directory, then builds the Monster named "m" from it.
  // The symbol picks the special behaviours tested below, such as 'C' in the cursor cases.
  std::unique_ptr<Monster> make(const std::string& anim, int32_t symbol = 'x') {
    writeAnim("m", anim);
    return std::make_unique<Monster>(game, "m", sf::Vector2f(10.f, 20.f), sf::Vector2f(1.f, 1.f), symbol);
  }
  // Steps until the shown frame changes; the number of steps it took.
  int stepsToNextFrame(Monster& m, int limit = 1000) {
    // Without this reset, time left over from the previous frame would shorten the count.
    m.elapsed = 0;  // no remainder carried from an earlier frame
    int frame = m.frameIndex, clip = m.clipIndex;
    for (int i = 1; i <= limit; ++i) {
      m.update(kStep);
      if (m.frameIndex != frame || m.clipIndex != clip) return i;
    }
    // The frame never changed within limit steps.
    return -1;
  }
};
}  // namespace

TEST_F(AnimationTest, TheFileGivesFrameSizeDurationClipsWeightsAndTheFirstActionClip) {
  // The first line gives width, height and frame duration in seconds. Each other line is a clip
  // name followed by frame numbers, and negative numbers there are weights. "normal" lines are
  // idle clips, and firstActionClip is 2, the index of "wave", the first clip of another name.
  auto m = make("40 30 0.5\nnormal 0 1 2 -60 -70\nnormal 3 -30\nwave 4 5\n\njump 6\n");
  EXPECT_EQ(m->frameSize, sf::Vector2i(40, 30));
  EXPECT_FLOAT_EQ(m->frameDuration, 0.5f);
  ASSERT_EQ(m->animations.size(), 5u);
  EXPECT_EQ(m->animations[0].frames, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(m->animations[0].weight, 70);  // the last weight wins
  EXPECT_TRUE(m->animations[1].isIdle);
  EXPECT_FALSE(m->animations[2].isIdle);
  EXPECT_TRUE(m->animations[3].frames.empty());  // an empty line is an empty clip
  EXPECT_EQ(m->firstActionClip, 2);
  EXPECT_FALSE(m->isFrozen());
}

// With a negative duration no clip lines are kept, and the texture rect stays on the first frame's
// cell.
TEST_F(AnimationTest, ANegativeDurationMakesAStaticPictureThatNeverChanges) {
  auto m = make("40 30 -1\nnormal 3 4\n");
  EXPECT_TRUE(m->animations.empty());
  EXPECT_EQ(stepsToNextFrame(*m, 100), -1);
  EXPECT_EQ(m->getSprite().getTextureRect(), sf::IntRect(0, 0, 40, 30));
}

// "absent" has no file at all, while "empty" has a file with no content; both must behave alike.
TEST_F(AnimationTest, AMissingOrEmptyFileGivesAStaticMonsterWithoutClips) {
  writeAnim("empty", "");
  for (const char* name : {"absent", "empty"}) {
    Monster m(game, name, {0.f, 0.f}, {1.f, 1.f}, 'x');
    EXPECT_LT(m.frameDuration, 0.f) << name;
    EXPECT_TRUE(m.animations.empty()) << name;
    m.playAction(0);
    m.update(kStep);  // nothing to animate, nothing breaks
    EXPECT_EQ(m.frameIndex, 0) << name;
  }
}

// A zero duration makes every step due, so each update moves one frame.
TEST_F(AnimationTest, AZeroDurationAdvancesOneFrameAtEveryStep) {
  auto m = make("10 10 0\nnormal 0 1 2 3 -100\n");
  for (int expected : {1, 2, 3}) {
    m->update(kStep);
    EXPECT_EQ(m->frameIndex, expected);
  }
}

TEST_F(AnimationTest, TimeScaleSpeedsActionClipsAndTheCursorButNotIdleClips) {
  // 0.1 s frames: 7 steps of 1/60 s at normal speed (the 6th only reaches it).
  auto idle = make("10 10 0.1\nnormal 0 1 2 3 -100\nact 0 1 2 3\n");
  EXPECT_EQ(stepsToNextFrame(*idle), 7);
  timeScale = 0.25f;
  EXPECT_EQ(stepsToNextFrame(*idle), 7);

  idle->playActionNow(0);
  // The action clip is scaled by 0.25 to 25000 µs. One step (16666) is not enough, two steps
  // (33332) pass it.
  EXPECT_EQ(stepsToNextFrame(*idle), 2);  // 0.025 s frames

  auto cursor = make("10 10 0.1\nnormal 0 1 2 3 -100\n", 'C');
  // timeScale is still 0.25 from above, so the cursor gets the same two-step frames as an action.
  EXPECT_EQ(stepsToNextFrame(*cursor), 2);
}

TEST_F(AnimationTest, InstantModeShowsTheNextFrameAtEveryStep) {
  // A 5 s duration would take hundreds of steps, but in instant mode each update moves one frame
  // and leaves no elapsed time.
  auto m = make("10 10 5\nnormal 0 1 2 3 -100\n");
  instantMode = true;
  m->update(kStep);
  m->update(kStep);
  EXPECT_EQ(m->frameIndex, 2);
  EXPECT_EQ(m->elapsed, 0);
}

// The expected rects put a frame at frame number times width across and clip index times height
// down, so frame 5 of clip 1 is at (50, 10).
TEST_F(AnimationTest, ARequestedActionStartsOnTheNextDueFrameAtItsFirstFrame) {
  auto m = make("10 10 0\nnormal 0 1 2 -100\nact 5 6 7\n");
  m->update(kStep);
  // The request is only stored; the clip does not change until the next due frame.
  m->playAction(0);
  EXPECT_EQ(m->clipIndex, 0);
  m->update(kStep);
  EXPECT_EQ(m->clipIndex, 1);
  EXPECT_EQ(m->frameIndex, 0);
  EXPECT_EQ(m->getSprite().getTextureRect(), sf::IntRect(50, 10, 10, 10));
}

// Each of the two action frames lasts one step. After them the scene's advance is called once and
// the monster goes back to clip 0.
TEST_F(AnimationTest, AnEndedActionNotifiesTheRunControlOnceAndReturnsToIdle) {
  auto level = std::make_unique<CountingLevelScene>(0);
  CountingLevelScene* scene = level.get();
  game.levelScene = std::move(level);
  auto m = make("10 10 0\nnormal 0 1 -100\nact 5 6\n");
  m->endAction = true;
  m->playActionNow(0);
  for (int i = 0; i < 2; ++i) m->update(kStep);
  EXPECT_EQ(scene->advances, 1);
  EXPECT_EQ(m->requestedAction, -1);
  EXPECT_EQ(m->clipIndex, 0);
  // Further idle steps must not notify again.
  for (int i = 0; i < 10; ++i) m->update(kStep);
  EXPECT_EQ(scene->advances, 1);
}

TEST_F(AnimationTest, StillIdleClipsStandButActionsAndTheCursorStillPlay) {
  // A recorded run shown sped up: idle clips stand, the run goes on the same.
  auto level = std::make_unique<CountingLevelScene>(0);
  CountingLevelScene* scene = level.get();
  game.levelScene = std::move(level);
  // With idle clips frozen, the idle monster stays on frame 0 while the cursor keeps moving.
  game.idleClipsFrozen = true;
  auto m = make("10 10 0\nnormal 0 1 2 -100\nact 5 6\n");
  auto cursor = make("10 10 0\nnormal 0 1 2 -100\n", 'C');
  m->endAction = true;
  for (int i = 0; i < 5; ++i) m->update(kStep), cursor->update(kStep);
  EXPECT_EQ(m->frameIndex, 0);
  EXPECT_NE(cursor->frameIndex, 0);
  m->playAction(0);
  for (int i = 0; i < 3; ++i) m->update(kStep);
  EXPECT_EQ(scene->advances, 1);
  // The action's last frame makes way for the idle clip's, which then stays.
  m->update(kStep);
  EXPECT_EQ(m->getSprite().getTextureRect(), sf::IntRect(0, 0, 10, 10));
  for (int i = 0; i < 5; ++i) m->update(kStep);
  EXPECT_EQ(m->clipIndex, 0);
  EXPECT_EQ(m->frameIndex, 0);
  EXPECT_EQ(scene->advances, 1);
}

// With holdLastFrame the action stops on frame 6 at (60, 10). playActionNow then shows the other
// clip's frame 8 at (80, 20) at once, without an update.
TEST_F(AnimationTest, HeldActionsStayOnTheirLastFrameUntilTheNextAction) {
  auto m = make("10 10 0\nnormal 0 1 -100\nact 5 6\nother 8\n");
  m->endAction = m->holdLastFrame = true;
  m->playActionNow(0);
  for (int i = 0; i < 5; ++i) m->update(kStep);
  EXPECT_TRUE(m->stopped);
  EXPECT_EQ(m->getSprite().getTextureRect(), sf::IntRect(60, 10, 10, 10));
  m->playActionNow(1);
  EXPECT_FALSE(m->stopped);
  EXPECT_EQ(m->getSprite().getTextureRect(), sf::IntRect(80, 20, 10, 10));
}

// Expected advances for each symbol and action: 'M' and ' ' never advance, '$' advances for action
// 0 only, and '+' advances for action 1. Only these pairs are checked.
TEST_F(AnimationTest, ThePointerButtonsAndThePopsBarkAreNeverWaitedFor) {
  auto level = std::make_unique<CountingLevelScene>(0);
  CountingLevelScene* scene = level.get();
  game.levelScene = std::move(level);
  struct Case {
    int32_t symbol;
    int action;
    int advances;
  };
  for (const Case& c : {Case{'M', 0, 0}, Case{' ', 0, 0}, Case{'$', 1, 0}, Case{'$', 0, 1}, Case{'+', 1, 1}}) {
    scene->advances = 0;
    auto m = make("10 10 0\nnormal 0 -100\nact 1\nbark 2\n", c.symbol);
    m->endAction = true;
    m->playActionNow(c.action);
    m->update(kStep);
    EXPECT_EQ(scene->advances, c.advances) << char(c.symbol) << " action " << c.action;
  }
}

// With endAction set, a request for a missing clip notifies the scene on the next update instead
// of leaving a run waiting.
TEST_F(AnimationTest, AnActionWithoutAClipEndsAtOnceSoARunNeverWaitsForIt) {
  auto level = std::make_unique<CountingLevelScene>(0);
  CountingLevelScene* scene = level.get();
  game.levelScene = std::move(level);
  auto m = make("10 10 0\nnormal 0 1 -100\nact 5\n");
  m->endAction = true;
  m->playAction(3);  // there is no action 3
  m->update(kStep);
  EXPECT_EQ(scene->advances, 1);
  EXPECT_EQ(m->requestedAction, -1);
  auto idleOnly = make("10 10 0\nnormal 0 1 -100\n");
  idleOnly->playAction(0);
  idleOnly->update(kStep);  // without endAction the request is dropped
  EXPECT_EQ(idleOnly->requestedAction, -1);
  EXPECT_EQ(scene->advances, 1);
}

// The global flag is consumed on the next update: it is cleared, the scene advances once, and the
// frame does not move.
TEST_F(AnimationTest, AFinishedActionOfACanIsHandedOnInsteadOfAnimating) {
  auto level = std::make_unique<CountingLevelScene>(0);
  CountingLevelScene* scene = level.get();
  game.levelScene = std::move(level);
  auto m = make("10 10 0\nnormal 0 1 -100\n");
  actionFinished = true;
  m->update(kStep);
  EXPECT_FALSE(actionFinished);
  EXPECT_EQ(scene->advances, 1);
  EXPECT_EQ(m->frameIndex, 0);
}

// After one update frame 1 is shown; the mirrored rect starts at its right edge, 20, with width
// -10, and the sprite does not shift.
TEST_F(AnimationTest, AFlippedMonsterShowsItsFramesMirroredInPlace) {
  auto m = make("10 10 0\nnormal 0 1 -100\n");
  sf::Vector2f before = m->getSprite().getPosition();
  m->flip();
  m->update(kStep);
  EXPECT_EQ(m->getSprite().getTextureRect(), sf::IntRect(20, 0, -10, 10));
  EXPECT_EQ(m->getSprite().getPosition(), before);
}

// Draws fall into cumulative weight ranges: 0–59 pick clip 0 and 60–99 pick clip 1. For 70 in {50,
// 0, 50}, the weight-0 clip is passed and the total reaches 100 at clip 2. A draw at or above the
// total, or an empty list, gives 0.
TEST(IdleChoice, WeightsShareTheDrawsAndShortWeightsFallBackToTheFirstClip) {
  auto clip = [](int weight, bool idle = true) {
    AnimationClip c;
    c.weight = weight;
    c.isIdle = idle;
    c.frames = {0};
    return c;
  };
  const std::vector<AnimationClip> sixtyForty = {clip(60), clip(40)};
  EXPECT_EQ(pickIdleClip(sixtyForty, 0), 0);
  EXPECT_EQ(pickIdleClip(sixtyForty, 59), 0);
  EXPECT_EQ(pickIdleClip(sixtyForty, 60), 1);
  EXPECT_EQ(pickIdleClip(sixtyForty, 99), 1);
  // Action clips weigh 0 and are walked past.
  const std::vector<AnimationClip> withAction = {clip(50), clip(0, false), clip(50)};
  EXPECT_EQ(pickIdleClip(withAction, 70), 2);
  // Weights adding up to less than the draw.
  const std::vector<AnimationClip> short_ = {clip(30), clip(20)};
  EXPECT_EQ(pickIdleClip(short_, 80), 0);
  EXPECT_EQ(pickIdleClip({}, 10), 0);
}
