// Measures a level while its program runs, in a working directory that holds
// assets/ (run it under Xvfb; it writes its save files there):
//   run_timing [level] [seconds] [board file]
// starts from a first-start save with a 1280 x 720 window, loads the board (by default the level's reference solution) into the
// level's slot, launches it and prints, at speed x1 and x20, the game's own
// time per frame (update steps and issuing the draws, without the rasterizer)
// and the frames per second of the real loop. The pointer rests on the score
// panel's big can, so the expected cans and the tower's cans are shown too.
// A run that ends is started again (after closing the victory screen).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "check_command.hpp"
#include "frame/game.hpp"
#include "frame/online_access.hpp"
#include "frame/program_state.hpp"
#include "language/headless_runner.hpp"
#include "language/level_index.hpp"
#include "play/level_scene.hpp"
#include "real_loop.hpp"

namespace {
// Keeps a program running: a halted run (error or victory) is stopped and
// launched again.
void keepRunning(Game& game, LevelScene& scene) {
  if (!scene.halted && scene.running) return;
  if (game.state == SCENE_VICTORY) game.closeVictory();
  if (scene.running) scene.launch();  // stops
  scene.launch();
}

OwnTime measureRun(Game& game, LevelScene& scene, sf::Vector2f pointer) {
  return measureOwnTime(
      game,
      [&] {
        game.processEvents();
        game.update(kBaseStepMicroseconds);
        scene.hover(pointer);
        game.drawFrame();
      },
      [&] { keepRunning(game, scene); });
}
}  // namespace

int main(int argc, char** argv) {
  const int level = argc > 1 ? std::atoi(argv[1]) : 41;
  const double seconds = argc > 2 ? std::atof(argv[2]) : 5.0;
  char name[32];
  std::snprintf(name, sizeof name, "level-%02d.txt", level);
  const std::string board = argc > 3 ? argv[3] : std::string(ZARBOLT_SOURCE_DIR) + "/data/solutions/" + name;
  std::vector<int> types;
  try {
    types = boardMonsterTypes(readBoardFile(board));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "run_timing: %s\n", e.what());
    return 2;
  }

  // A first-start save with a 1280 x 720 window.
  if (!writeFirstStartSave(1280, 720)) return 1;
  Game game(initPlatform(".", ZARBOLT_SOLUTIONS_DIR));
  game.enterLevel(level);
  auto* scene = dynamic_cast<LevelScene*>(game.levelScene.get());
  if (!scene) return 1;
  scene->loadPackedMap(packSolution(types, isDarkLevel(level)));
  // The pointer on the big can: every expected can and input can is drawn.
  const sf::Vector2f onBigCan(1680.f, 720.f);

  sf::Vector2u size = game.window.getSize();
  std::printf("window %ux%u, level %d (%s world)\n", size.x, size.y, level, isDarkLevel(level) ? "dark" : "light");
  const struct {
    const char* name;
    int speedLevel;
  } speeds[] = {{"run at x1", 0}, {"run at x20", 2}};
  for (const auto& speed : speeds) {
    scene->setSpeedLevel(speed.speedLevel);
    OwnTime own = measureRun(game, *scene, onBigCan);
    LoopFigures loop = measureRealLoop(game, seconds, [&] { keepRunning(game, *scene); });
    printFigures(speed.name, own, loop);
  }
  scene->setSpeedLevel(0);
  return 0;
}
