// Measures the game's start and its main menu, in a working directory that
// holds assets/ (run it under Xvfb):
//   frame_timing [seconds [width height]]
// starts from a first-start save with a window of the given size (1280 x 720
// by default) and prints the time from start to the finished main menu, the game's own time
// per frame (update steps and issuing the draws, without the rasterizer) and
// the frames per second of the real loop.
#include <SFML/System/Clock.hpp>
#include <cstdio>
#include <cstdlib>

#include "frame/online_access.hpp"
#include "real_loop.hpp"

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  int width = argc > 3 ? std::atoi(argv[2]) : 1280;
  int height = argc > 3 ? std::atoi(argv[3]) : 720;
  if (!writeFirstStartSave(width, height)) return 1;
  sf::Clock start;
  Game game(initPlatform(".", ZARBOLT_SOLUTIONS_DIR));
  double startupMs = start.getElapsedTime().asMicroseconds() / 1000.0;

  OwnTime own = measureOwnTime(game);
  LoopFigures loop = measureRealLoop(game, seconds);
  sf::Vector2u size = game.window.getSize();
  std::printf("window %ux%u\n", size.x, size.y);
  std::printf("start to main menu: %.0f ms\n", startupMs);
  printFigures("main menu", own, loop);
  return 0;
}
