// Measures the level menu, in a working directory that holds assets/ (run it
// under Xvfb):
//   level_menu_timing [seconds] [hidden layer-0 indices, e.g. 0,1,2]
// prints the game's own time per frame (update steps and issuing the draws,
// without the rasterizer) and the frames per second of the real loop, with
// the level menu shown.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/online_access.hpp"
#include "real_loop.hpp"

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  Game game(initPlatform(".", ZARBOLT_SOLUTIONS_DIR));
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

  OwnTime own = measureOwnTime(game);
  LoopFigures loop = measureRealLoop(game, seconds);
  sf::Vector2u size = game.window.getSize();
  std::printf("window %ux%u\n", size.x, size.y);
  printFigures("level menu", own, loop);
  return 0;
}
