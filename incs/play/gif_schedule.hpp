#pragma once
// Which moment of a run each frame of its GIF shows. The GIF plays 25 frames
// a second; a run is shown at its real pace (2.4 update steps a frame) unless
// it would need more frames than a GIF may have, then it is sped up evenly.
// A run sped up a lot may flip between floors of a dark level faster than
// anyone can follow (and a floor change repaints the whole picture in other
// colours): then each frame may show its moment up to a few frames early or
// late, so that the view stays on a floor while the cursor comes back to it,
// and a short visit elsewhere is passed over. Every frame still shows the run
// as it was at a moment near its own, always later than the frame before.

#include <cstdint>
#include <vector>

constexpr int kGifFrameCentiseconds = 4;      // 25 frames per second
constexpr int kGifEndHoldCentiseconds = 100;  // the last frame stays a second before the loop
constexpr int kGifMaxFrames = 720;            // with the hold, at most 30 seconds
constexpr double kRealPaceStepsPerFrame = 60.0 / 25.0;
// Above this speed-up the monsters' idle clips stand still and the floor
// shown is kept steady; at or below it the run is shown as played.
constexpr double kSteadyAboveSpeedUp = 3.0;
// How far, in frames, a frame's moment may move to keep the floor.
constexpr double kFloorSlackFrames = 4.0;

// The cursor's floor from step `from` on, until the next visit.
struct FloorVisit {
  int64_t from = 0;
  int floor = 0;
};

struct GifSchedule {
  int64_t runSteps = 0;
  int frames = 0;
  double stepsPerFrame = 0.0;
  // Sped up enough that idle clips stand still and floors are kept steady.
  bool steady = false;
  std::vector<int64_t> moments;  // per frame, the update steps played before it is drawn

  int64_t step(int frame) const;
  int totalCentiseconds() const { return frames * kGifFrameCentiseconds + kGifEndHoldCentiseconds; }
  double speedUp() const { return stepsPerFrame / kRealPaceStepsPerFrame; }
};

// runSteps: the run's length in update steps; floors: where the cursor was
// (in order of steps, the first from step 0; none for a light level).
GifSchedule planGif(int64_t runSteps, const std::vector<FloorVisit>& floors = {});
