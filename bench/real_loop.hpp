#pragma once
// What the timing programs share: the game's own loop run for a while, the
// game's own work per frame, processor-time clocks and a first-start save.

#include <SFML/System/Clock.hpp>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "frame/fixed_step.hpp"
#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "persistence/save_defaults.hpp"
#include "persistence/save_store.hpp"

// Processor time in milliseconds of the calling thread, or of the whole
// process (the rasterizer's threads included).
inline double threadMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline double processMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Writes a first-start save with a window of the given size in the working
// directory, after `adjust` has had its say. False when it cannot be written.
inline bool writeFirstStartSave(int width, int height, const std::function<void(SaveFile&)>& adjust = {}) {
  SaveFile first;
  fillDefaults(first, {{width, height}}, "english");
  if (adjust) adjust(first);
  return SaveStore(SaveStoreSettings{}).write(first);
}

// The game's loop for a while: fixed update steps for the time that passed,
// then one drawn frame. Returns the frames shown.
inline int runRealLoop(Game& game, double seconds) {
  sf::Clock loop;
  int frames = 0;
  FixedStepClock steps;
  sf::Clock frameClock;
  while (loop.getElapsedTime().asSeconds() < seconds && game.window.isOpen()) {
    steps.addElapsed(frameClock.restart().asMicroseconds());
    steps.runSteps([&](int64_t step) {
      game.processEvents();
      game.update(step);
      return game.window.isOpen();
    });
    if (game.pointer) game.pointer->followPointer();
    game.render();
    ++frames;
  }
  return frames;
}

struct Spread {
  double median = 0, p95 = 0;
};

inline Spread spreadOf(std::vector<double> samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  return {samples[samples.size() / 2], samples[samples.size() * 95 / 100]};
}

// The game's own work per frame (update step, pointer, issuing the draws).
// Its wall time includes waiting for the rasterizer's threads whenever the
// driver finishes queued draws first; the processor time of the game's own
// thread does not, so that is the figure for the game's own cost.
struct OwnTime {
  Spread wall, thread;
};

// `frame` does one frame's work up to the draws; `before` runs outside the
// measure first (to keep a scene in the state measured).
inline OwnTime measureOwnTime(Game& game, const std::function<void()>& frame, const std::function<void()>& before = {},
                              int frames = 300) {
  std::vector<double> wall, thread;
  for (int i = 0; i < frames; ++i) {
    if (before) before();
    sf::Clock clock;
    const double threadStart = threadMilliseconds();
    frame();
    thread.push_back(threadMilliseconds() - threadStart);
    wall.push_back(clock.getElapsedTime().asMicroseconds() / 1000.0);
    game.window.display();
  }
  return {spreadOf(wall), spreadOf(thread)};
}

// The usual frame: one update step, the pointer following the mouse, the draws.
inline OwnTime measureOwnTime(Game& game) {
  return measureOwnTime(game, [&] {
    game.processEvents();
    game.update(kBaseStepMicroseconds);
    if (game.pointer) game.pointer->followPointer();
    game.drawFrame();
  });
}

struct LoopFigures {
  double fps = 0, cpuPerFrame = 0;
};

// The real loop for `seconds`, in quarter-second stretches with `between`
// called before each one: frames per second and the whole process's
// processor time per frame.
inline LoopFigures measureRealLoop(Game& game, double seconds, const std::function<void()>& between = {}) {
  const double cpuStart = processMilliseconds();
  sf::Clock loop;
  int frames = 0;
  while (loop.getElapsedTime().asSeconds() < seconds && game.window.isOpen()) {
    if (between) between();
    frames += runRealLoop(game, std::min(0.25, seconds - loop.getElapsedTime().asSeconds()));
  }
  LoopFigures figures;
  figures.fps = frames / loop.getElapsedTime().asSeconds();
  figures.cpuPerFrame = (processMilliseconds() - cpuStart) / std::max(1, frames);
  return figures;
}

inline void printFigures(const char* what, const OwnTime& own, const LoopFigures& loop) {
  std::printf("%s, own time per frame (wall): median %.3f ms, 95th %.3f ms\n", what, own.wall.median, own.wall.p95);
  std::printf("%s, own thread's processor time per frame: median %.3f ms, 95th %.3f ms\n", what, own.thread.median,
              own.thread.p95);
  std::printf("%s, frames per second: %.1f\n", what, loop.fps);
  std::printf("%s, processor time per frame: %.1f ms\n", what, loop.cpuPerFrame);
}
