// Measures the level menu, in a working directory that holds assets/ (run it
// under Xvfb):
//   level_menu_timing [seconds] [hidden layer-0 indices, e.g. 0,1,2]
// prints the game's own time per frame (update steps and issuing the draws,
// without the rasterizer) and the frames per second of the real loop, with
// the level menu shown.
#include <SFML/System/Clock.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "real_loop.hpp"
#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "frame/online_access.hpp"

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  Game game(initPlatform());
  game.goToLevelMenu();
  // Optional: hide assets of layer 0 by index ("0,1,2") to see what each costs.
  if (argc > 2) {
    std::string list = argv[2];
    std::size_t at = 0;
    while (at < list.size()) {
      std::size_t comma = list.find(',', at);
      if (comma == std::string::npos) comma = list.size();
      std::size_t i = std::stoul(list.substr(at, comma - at));
      if (i < game.layer(0).size()) game.layer(0)[i]->hide();
      at = comma + 1;
    }
  }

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

  // Processor time of the whole process (the rasterizer's threads included)
  // per frame: a measure that other programs on the machine disturb little.
  timespec cpuStart{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
  sf::Clock loop;
  int frames = runRealLoop(game, seconds);
  double fps = frames / loop.getElapsedTime().asSeconds();
  timespec cpuEnd{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
  double cpuMs = (cpuEnd.tv_sec - cpuStart.tv_sec) * 1e3 + (cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e6;
  sf::Vector2u size = game.window.getSize();
  std::printf("window %ux%u\n", size.x, size.y);
  std::printf("level menu, own time per frame: median %.3f ms, 95th %.3f ms\n", own[own.size() / 2],
              own[own.size() * 95 / 100]);
  std::printf("level menu, frames per second: %.1f\n", fps);
  std::printf("level menu, processor time per frame: %.1f ms\n", cpuMs / std::max(1, frames));
  return 0;
}
