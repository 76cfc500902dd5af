#pragma once
// The Pop's easter egg: 21 wheel steps over it within one second. Each step
// brings the time since the step before it; a burst that lasts longer than a
// second starts again.

class WheelBurst {
 public:
  static constexpr int kSteps = 21;

  // True on the step that completes a burst (the counter then starts again).
  bool feed(double secondsSincePrevious) {
    if (counter == 0)
      accumulated = 0;
    else
      accumulated += secondsSincePrevious;
    if (accumulated > 1.0) {
      accumulated = 0;
      counter = 0;
      return false;
    }
    if (++counter < kSteps) return false;
    counter = 0;
    return true;
  }
  void reset() { counter = 0; }
  int steps() const { return counter; }

 private:
  double accumulated = 0;
  int counter = 0;
};
