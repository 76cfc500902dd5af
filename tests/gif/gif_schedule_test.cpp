// The moments a GIF's frames show: the run's pace, and a steady floor when a
// dark run sped up a lot would flip floors faster than anyone can follow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "play/gif_schedule.hpp"

namespace {
int floorAt(const std::vector<FloorVisit>& floors, int64_t moment) {
  int floor = floors.front().floor;
  for (const FloorVisit& v : floors)
    if (v.from <= moment) floor = v.floor;
  return floor;
}

int64_t nominal(const GifSchedule& s, int frame) {
  return std::min(s.runSteps, static_cast<int64_t>(std::llround(frame * s.stepsPerFrame)));
}

void expectInOrderAndNearTheirTime(const GifSchedule& s) {
  const int64_t slack = static_cast<int64_t>(kFloorSlackFrames * s.stepsPerFrame);
  ASSERT_EQ(static_cast<int>(s.moments.size()), s.frames);
  EXPECT_EQ(s.step(0), 0);
  EXPECT_EQ(s.step(s.frames - 1), s.runSteps);
  for (int k = 1; k < s.frames; ++k) {
    ASSERT_GT(s.step(k), s.step(k - 1)) << k;
    ASSERT_LE(std::llabs(s.step(k) - nominal(s, k)), slack) << k;
  }
}
}  // namespace

TEST(GifSchedule, ARunShownAsPlayedKeepsItsMomentsWhateverItsFloors) {
  // A minute at real pace would be 1500 frames: shown twice as fast, which
  // is not enough to stand idle clips still or move any moment.
  std::vector<FloorVisit> floors;
  for (int64_t t = 0; t < 3600; t += 10) floors.push_back({t, static_cast<int>(t / 10 % 2)});
  for (int64_t steps : {int64_t{600}, int64_t{3600}}) {
    GifSchedule s = planGif(steps, floors);
    EXPECT_FALSE(s.steady) << steps;
    for (int k = 0; k < s.frames; ++k) ASSERT_EQ(s.step(k), k == s.frames - 1 ? steps : nominal(s, k)) << k;
  }
  EXPECT_TRUE(planGif(720 * 24).steady);  // ten times faster than played
}

TEST(GifSchedule, ASpedUpRunPassesOverShortVisitsAndShowsLongStays) {
  // Ten times faster (24 steps a frame). The cursor spends 170 steps on floor
  // 4 and 30 on floor 3 in turn, then 2400 steps (100 frames) on floor 2, then
  // cycles again.
  const int64_t steps = 720 * 24;
  std::vector<FloorVisit> floors;
  int64_t t = 0;
  auto cycle = [&](int64_t until) {
    for (; t < until; t += 200) {
      floors.push_back({t, 4});
      floors.push_back({t + 170, 3});
    }
  };
  cycle(6000);
  floors.push_back({t, 2});
  t += 2400;
  cycle(steps + 200);
  GifSchedule s = planGif(steps, floors);
  ASSERT_TRUE(s.steady);
  expectInOrderAndNearTheirTime(s);
  int changes = 0, onTwo = 0;
  for (int k = 0; k + 1 < s.frames; ++k) {
    const int shown = floorAt(floors, s.step(k));
    EXPECT_NE(shown, 3) << "frame " << k << " shows a short visit";
    onTwo += shown == 2;
    if (k > 0) changes += shown != floorAt(floors, s.step(k - 1));
  }
  EXPECT_EQ(changes, 2);  // to floor 2 and back
  EXPECT_GE(onTwo, 2400 / 24 - 2 * static_cast<int>(kFloorSlackFrames));
  EXPECT_LE(onTwo, 2400 / 24 + 2 * static_cast<int>(kFloorSlackFrames));
}

TEST(GifSchedule, FloorsThatAllTakeTurnsQuicklyStillKeepTheirOrderAndTime) {
  // Seven floors in turn, 15 steps each: no floor lasts; every frame still
  // shows a real moment near its own, later than the one before.
  const int64_t steps = 720 * 100;
  std::vector<FloorVisit> floors;
  for (int64_t t = 0; t < steps; t += 15) floors.push_back({t, static_cast<int>(t / 15 % 7)});
  GifSchedule s = planGif(steps, floors);
  expectInOrderAndNearTheirTime(s);
  int changes = 0;
  for (int k = 1; k + 1 < s.frames; ++k) changes += floorAt(floors, s.step(k)) != floorAt(floors, s.step(k - 1));
  EXPECT_LT(changes, s.frames / 4);
}
