// Measures the game's start and its main menu, in a working directory that
// holds assets/ (run it under Xvfb):
//   frame_timing [seconds [width height]]
// starts from a first-start save with a window of the given size (1280 x 720
// by default) and prints the time from start to the finished main menu, the game's own time
// per frame (update steps and issuing the draws, without the rasterizer) and
// the frames per second of the real loop.
#include <SFML/System/Clock.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "real_loop.hpp"
#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "frame/online_access.hpp"
#include "persistence/save_defaults.hpp"
#include "persistence/save_store.hpp"

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  int width = argc > 3 ? std::atoi(argv[2]) : 1280;
  int height = argc > 3 ? std::atoi(argv[3]) : 720;
  SaveFile first;
  fillDefaults(first, {{width, height}}, "english");
  if (!SaveStore(SaveStoreSettings{}).write(first)) return 1;
  sf::Clock start;
  Game game(initPlatform());
  double startupMs = start.getElapsedTime().asMicroseconds() / 1000.0;

  // The game's own work per frame: one update step, the pointer and the draws.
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

  // The real loop: as many frames as the window shows in the given time.
  sf::Clock loop;
  int frames = runRealLoop(game, seconds);
  double fps = frames / loop.getElapsedTime().asSeconds();
  sf::Vector2u size = game.window.getSize();
  std::printf("window %ux%u\n", size.x, size.y);
  std::printf("start to main menu: %.0f ms\n", startupMs);
  std::printf("own time per frame: median %.3f ms, 95th %.3f ms\n", own[own.size() / 2], own[own.size() * 95 / 100]);
  std::printf("frames per second: %.1f\n", fps);
  return 0;
}
