// Measures a level while the player edits it, in a working directory that
// holds assets/ (run it under Xvfb):
//   level_edit_timing [seconds] [level]
// starts from a first-start save with a 1280 x 720 window, opens the level
// (3, a dark one, by default) with its help read, lets the pointer carry a
// monster from the palette, and prints the game's own time per frame (update
// steps and issuing the draws, without the rasterizer) and the frames per
// second of the real loop.
#include <SFML/System/Clock.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "real_loop.hpp"
#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "frame/online_access.hpp"
#include "language/grid.hpp"
#include "menus/input_bindings.hpp"
#include "persistence/save_defaults.hpp"
#include "persistence/save_store.hpp"

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  int level = argc > 2 ? std::atoi(argv[2]) : 3;
  SaveFile first;
  fillDefaults(first, {{1280, 720}}, "english");
  if (level >= 0 && level < first.level_size()) first.mutable_level(level)->set_hasbeenopenedonce(true);
  if (!SaveStore(SaveStoreSettings{}).write(first)) return 1;
  Game game(initPlatform());
  game.enterLevel(level);
  if (game.pointer) game.pointer->placeAt({700.f, 450.f});
  // A monster on the pointer: the trash, the drop shadow and the carried
  // monster are part of every frame, as while the player moves one.
  for (int action = input_action::FirstKind; action <= input_action::LastKind; ++action) {
    game.dispatchAction(action);
    if (game.pointer && game.pointer->carried) break;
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

  // Processor time of the whole process (the rasterizer's threads included).
  timespec cpuStart{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
  sf::Clock loop;
  int frames = runRealLoop(game, seconds);
  double fps = frames / loop.getElapsedTime().asSeconds();
  timespec cpuEnd{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
  double cpuMs = (cpuEnd.tv_sec - cpuStart.tv_sec) * 1e3 + (cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e6;
  sf::Vector2u size = game.window.getSize();
  std::printf("window %ux%u, level %d, carrying: %s\n", size.x, size.y, level,
              game.pointer && game.pointer->carried ? "yes" : "no");
  std::printf("level editing, own time per frame: median %.3f ms, 95th %.3f ms\n", own[own.size() / 2],
              own[own.size() * 95 / 100]);
  std::printf("level editing, frames per second: %.1f\n", fps);
  std::printf("level editing, processor time per frame: %.1f ms\n", cpuMs / std::max(1, frames));
  return 0;
}
