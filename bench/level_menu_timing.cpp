// Measures the level menu, in a working directory that holds assets/ (run it
// under Xvfb):
//   level_menu_timing [seconds] [victory]
// prints the game's own time per frame (update steps and issuing the draws,
// without the rasterizer) and the frames per second of the real loop, with
// the level menu shown.
#include <SFML/System/Clock.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  Game game(false);
  game.goToLevelMenu();

  std::vector<double> own;
  for (int i = 0; i < 300; ++i) {
    sf::Clock c;
    game.processEvents();
    game.update(kBaseStepMicroseconds);
    if (game.pointer) game.pointer->followPointer();
    game.drawFrame();
    own.push_back(c.getElapsedTime().asMicroseconds() / 1000.0);
    game.window.display();
  }
  std::sort(own.begin(), own.end());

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
  double fps = frames / loop.getElapsedTime().asSeconds();
  sf::Vector2u size = game.window.getSize();
  std::printf("window %ux%u\n", size.x, size.y);
  std::printf("level menu, own time per frame: median %.3f ms, 95th %.3f ms\n", own[own.size() / 2],
              own[own.size() * 95 / 100]);
  std::printf("level menu, frames per second: %.1f\n", fps);
  return 0;
}
