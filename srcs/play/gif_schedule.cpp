#include "play/gif_schedule.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// The visits in order, each with the last step it covers.
struct Stay {
  int64_t first, last;
  int floor;
};

std::vector<Stay> staysOf(const std::vector<FloorVisit>& floors, int64_t runSteps) {
  std::vector<Stay> stays;
  for (size_t i = 0; i < floors.size(); ++i) {
    const int64_t first = std::max<int64_t>(floors[i].from, 0);
    const int64_t last = i + 1 < floors.size() ? floors[i + 1].from - 1 : runSteps;
    if (first <= last && first <= runSteps) stays.push_back({first, std::min(last, runSteps), floors[i].floor});
  }
  return stays;
}

// The moment of a frame between low and high, as near its nominal moment as
// can be: on the floor of the frame before when the cursor is there in that
// time, else on the floor where it then stays longest.
int64_t steadyMoment(const std::vector<Stay>& stays, int64_t nominal, int64_t low, int64_t high, int& floor) {
  const Stay* kept = nullptr;
  const Stay* longest = nullptr;
  int64_t keptAt = 0, longestLength = -1;
  for (const Stay& s : stays) {
    if (s.last < low) continue;
    if (s.first > high) break;
    const int64_t at = std::clamp(nominal, std::max(s.first, low), std::min(s.last, high));
    if (s.floor == floor && (!kept || std::llabs(at - nominal) < std::llabs(keptAt - nominal))) kept = &s, keptAt = at;
    const int64_t length = s.last - std::max(s.first, low);
    if (length > longestLength) longest = &s, longestLength = length;
  }
  if (kept) return keptAt;
  if (!longest) return std::clamp(nominal, low, high);
  floor = longest->floor;
  return std::clamp(nominal, std::max(longest->first, low), std::min(longest->last, high));
}
}  // namespace

int64_t GifSchedule::step(int frame) const {
  if (frame < 0 || moments.empty()) return 0;
  return moments[static_cast<size_t>(std::min(frame, frames - 1))];
}

GifSchedule planGif(int64_t runSteps, const std::vector<FloorVisit>& floors) {
  GifSchedule s;
  s.runSteps = std::max<int64_t>(runSteps, 0);
  s.stepsPerFrame = std::max(kRealPaceStepsPerFrame, static_cast<double>(s.runSteps) / kGifMaxFrames);
  s.frames = static_cast<int>(std::ceil(static_cast<double>(s.runSteps) / s.stepsPerFrame)) + 1;
  s.steady = s.speedUp() > kSteadyAboveSpeedUp;
  const std::vector<Stay> stays = s.steady ? staysOf(floors, s.runSteps) : std::vector<Stay>();
  const int64_t slack = static_cast<int64_t>(kFloorSlackFrames * s.stepsPerFrame);
  int floor = stays.empty() ? 0 : stays.front().floor;
  s.moments.resize(static_cast<size_t>(s.frames));
  for (int k = 0; k < s.frames; ++k) {
    const int64_t nominal = std::min(s.runSteps, static_cast<int64_t>(std::llround(k * s.stepsPerFrame)));
    int64_t at = nominal;
    if (k == 0 || k == s.frames - 1) {
      at = k == 0 ? 0 : s.runSteps;  // the start and the end as they are
    } else if (!stays.empty()) {
      const int64_t before = s.moments[static_cast<size_t>(k - 1)];
      const int64_t low = std::min(std::max(before + 1, nominal - slack), s.runSteps);
      const int64_t high = std::max(low, std::min(s.runSteps, nominal + slack));
      at = steadyMoment(stays, nominal, low, high, floor);
    }
    s.moments[static_cast<size_t>(k)] = at;
  }
  return s;
}
