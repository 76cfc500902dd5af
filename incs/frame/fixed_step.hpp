#pragma once
// The loop's time keeping: fixed update steps of 1/60 s scaled by timeScale,
// fed from an accumulator of real time.

#include <cstdint>
#include <functional>

constexpr int64_t kBaseStepMicroseconds = 16666;  // 1/60 s as the float 0.016666668 in whole us

// The step length for a time scale, truncated to whole microseconds.
int64_t stepForScale(float scale);

class FixedStepClock {
 public:
  // Called once per frame with the real time since the previous frame.
  void addElapsed(int64_t microseconds);
  // Runs as many steps as the accumulator covers (or back to back while
  // instantMode is set). runStep returns false when the loop must end; then
  // runSteps returns false at once.
  bool runSteps(const std::function<bool(int64_t step)>& runStep);

  int64_t accumulator() const { return accumulator_; }
  bool resetPending() const { return resetAccumulator_; }

 private:
  int64_t accumulator_ = 0;
  bool resetAccumulator_ = false;
};
