/*
 * Turns elapsed time into whole fixed steps whose length follows the time scale; in instant mode
 * steps run back to back, and the time that piled up meanwhile is dropped.
 */
#include "frame/fixed_step.hpp"

#include "frame/program_state.hpp"

int64_t stepForScale(float scale) {
  return static_cast<int64_t>(static_cast<double>(kBaseStepMicroseconds) * static_cast<double>(scale));
}

void FixedStepClock::addElapsed(int64_t microseconds) {
  accumulator_ += microseconds;
  // Steps computed instantly must not be followed by a burst of catch-up steps.
  if (resetAccumulator_) {
    accumulator_ = 0;
    resetAccumulator_ = false;
  }
}

bool FixedStepClock::runSteps(const std::function<bool(int64_t)>& runStep) {
  int64_t step = stepForScale(timeScale);
  // A step runs only when more than a full step of time has built up: with a step of 16000 and
  // 40000 gathered, two steps run and 8000 stays.
  while (instantMode || accumulator_ > step) {
    if (instantMode)
      resetAccumulator_ = true;
    else
      accumulator_ -= step;
    if (!runStep(step)) return false;
    step = stepForScale(timeScale);
  }
  return true;
}
