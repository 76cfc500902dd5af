#pragma once
// The game's own loop, run for a while by the timing programs: fixed update
// steps for the time that passed, then one drawn frame. Returns the frames shown.

#include <SFML/System/Clock.hpp>

#include "frame/fixed_step.hpp"
#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"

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
