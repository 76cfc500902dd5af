// The loop's time keeping: when steps run, how long they are, and what
// instantMode does to the accumulator.
#include <gtest/gtest.h>

#include <vector>

#include "frame/fixed_step.hpp"
#include "frame/program_state.hpp"

namespace {
// The destructor puts the globals back even when an assertion ends the test early.
struct ScaleGuard {
  ~ScaleGuard() {
    timeScale = 1.f;
    instantMode = false;
  }
};

// Adds the time, then records the length of every step that runs.
std::vector<int64_t> stepsFor(FixedStepClock& clock, int64_t elapsed) {
  std::vector<int64_t> steps;
  clock.addElapsed(elapsed);
  clock.runSteps([&](int64_t step) {
    steps.push_back(step);
    return true;
  });
  return steps;
}
}  // namespace

TEST(FixedStep, StepLengthsFollowTheTimeScale) {
  // The step is 16666 µs times the scale, truncated: 0.25 gives 4166.5, which becomes 4166, and
  // 0.05 gives 833.
  EXPECT_EQ(stepForScale(1.f), 16666);
  EXPECT_EQ(stepForScale(0.25f), 4166);
  EXPECT_EQ(stepForScale(0.05f), 833);
}

TEST(FixedStep, AnAccumulatorEqualToTheStepRunsNothingUntilItExceedsIt) {
  ScaleGuard guard;
  FixedStepClock clock;
  // A step runs only while the accumulator exceeds it. 16666 runs nothing; one more microsecond
  // runs one step and keeps 1.
  EXPECT_TRUE(stepsFor(clock, 16666).empty());
  EXPECT_EQ(stepsFor(clock, 1).size(), 1u);
  EXPECT_EQ(clock.accumulator(), 1);
}

TEST(FixedStep, AFrameBehindRunsEveryStepItCovers) {
  ScaleGuard guard;
  FixedStepClock clock;
  EXPECT_EQ(stepsFor(clock, 16666 * 5 + 10).size(), 5u);
  timeScale = 0.05f;
  // 10 µs were left over, so 16676 µs at 833 µs per step runs 20 steps (16660) and keeps 16.
  EXPECT_EQ(stepsFor(clock, 16666).size(), 20u);  // 1200 steps a second
}

TEST(FixedStep, ATimeScaleChangedInsideAStepTakesEffectForTheNextStep) {
  ScaleGuard guard;
  FixedStepClock clock;
  std::vector<int64_t> steps;
  // 24999 µs in total: one 16666 step leaves 8333, then two 4166 steps leave 1, which is too
  // little for another.
  clock.addElapsed(16666 + 4166 * 2 + 1);
  clock.runSteps([&](int64_t step) {
    steps.push_back(step);
    timeScale = 0.25f;
    return true;
  });
  EXPECT_EQ(steps, (std::vector<int64_t>{16666, 4166, 4166}));
}

TEST(FixedStep, InstantModeRunsStepsBackToBackAndDropsTheTimeAfterwards) {
  ScaleGuard guard;
  FixedStepClock clock;
  int count = 0;
  instantMode = true;
  // In instant mode, steps run whatever the accumulator holds, until the callback clears the flag.
  // A reset is then left pending.
  clock.addElapsed(0);
  clock.runSteps([&](int64_t) {
    if (++count == 50) instantMode = false;
    return true;
  });
  EXPECT_EQ(count, 50);
  EXPECT_TRUE(clock.resetPending());
  // The time that passed while stepping instantly is not caught up.
  EXPECT_TRUE(stepsFor(clock, 16666 * 10).empty());
  EXPECT_EQ(clock.accumulator(), 0);
}

TEST(FixedStep, AStepThatClosesTheWindowEndsTheLoopAtOnce) {
  ScaleGuard guard;
  FixedStepClock clock;
  int count = 0;
  clock.addElapsed(16666 * 4);
  // A callback returning false stops the loop after that step, and runSteps then returns false.
  EXPECT_FALSE(clock.runSteps([&](int64_t) { return ++count < 2; }));
  EXPECT_EQ(count, 2);
}
