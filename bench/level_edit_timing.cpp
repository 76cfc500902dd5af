// Measures a level while the player edits it, in a working directory that
// holds assets/ (run it under Xvfb):
//   level_edit_timing [seconds] [level]
// starts from a first-start save with a 1280 x 720 window, opens the level
// (3, a dark one, by default) with its help read, lets the pointer carry a
// monster from the palette, and prints the game's own time per frame (update
// steps and issuing the draws, without the rasterizer) and the frames per
// second of the real loop.
#include <cstdio>
#include <cstdlib>

#include "frame/online_access.hpp"
#include "menus/input_bindings.hpp"
#include "real_loop.hpp"

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  int level = argc > 2 ? std::atoi(argv[2]) : 3;
  bool written = writeFirstStartSave(1280, 720, [&](SaveFile& first) {
    if (level >= 0 && level < first.level_size()) first.mutable_level(level)->set_hasbeenopenedonce(true);
  });
  if (!written) return 1;
  Game game(initPlatform(".", ZARBOLT_SOLUTIONS_DIR));
  game.enterLevel(level);
  if (game.pointer) game.pointer->placeAt({700.f, 450.f});
  // A monster on the pointer: the trash, the drop shadow and the carried
  // monster are part of every frame, as while the player moves one.
  for (int action = input_action::FirstKind; action <= input_action::LastKind; ++action) {
    game.dispatchAction(action);
    if (game.pointer && game.pointer->carried) break;
  }

  OwnTime own = measureOwnTime(game);
  LoopFigures loop = measureRealLoop(game, seconds);
  sf::Vector2u size = game.window.getSize();
  std::printf("window %ux%u, level %d, carrying: %s\n", size.x, size.y, level,
              game.pointer && game.pointer->carried ? "yes" : "no");
  printFigures("level editing", own, loop);
  return 0;
}
