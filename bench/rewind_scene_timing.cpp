// The time a level takes to show another moment of a paused run: the
// history's move and every actor set anew (monsters, cursor, cans, counters).
// Run it under Xvfb in a working directory that holds assets/ (it writes its
// save files there):
//   rewind_scene_timing [level] [moves]
// Loads the level's reference solution (by default level index 41, the
// longest reference run), steps through the run to the cell before its last,
// then moves to random moments and prints the median and the slowest move,
// in wall time and in the game thread's processor time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "check_command.hpp"
#include "frame/game.hpp"
#include "frame/online_access.hpp"
#include "frame/program_state.hpp"
#include "language/headless_runner.hpp"
#include "language/level_index.hpp"
#include "play/level_scene.hpp"
#include "play/monster_cursor.hpp"
#include "play/run_rewind.hpp"
#include "real_loop.hpp"

int main(int argc, char** argv) {
  const int level = argc > 1 ? std::atoi(argv[1]) : 41;
  const int moves = argc > 2 ? std::max(1, std::atoi(argv[2])) : 300;
  char name[32];
  std::snprintf(name, sizeof name, "level-%02d.txt", level);
  std::vector<int> types;
  try {
    types = boardMonsterTypes(readBoardFile(std::string(ZARBOLT_SOURCE_DIR) + "/data/solutions/" + name));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rewind_scene_timing: %s\n", e.what());
    return 2;
  }
  if (!writeFirstStartSave(1280, 720, [&](SaveFile& first) {
        while (first.level_size() <= level) first.add_level();
        first.mutable_level(level)->set_hasbeenopenedonce(true);
      }))
    return 1;
  Game game(initPlatform(".", ZARBOLT_SOLUTIONS_DIR));
  game.enterLevel(level);
  auto* scene = dynamic_cast<LevelScene*>(game.levelScene.get());
  if (!scene) return 1;
  scene->loadPackedMap(packSolution(types, isDarkLevel(level)));

  // Step by step to the cell before the last: every moment is reachable.
  scene->launch();
  RunHistory& history = *scene->rewind().history();
  history.seek(kMaxMoves);
  const int last = history.endMoment() - 1;
  while (scene->movesCount < last) {
    scene->stepOnce();
    for (int i = 0; i < 100000 && instantMode; ++i) game.update(kBaseStepMicroseconds);
  }
  std::printf("level %d (%s world): %d moments reachable\n", level, isDarkLevel(level) ? "dark" : "light", last + 1);

  std::mt19937 random(12345);
  std::uniform_int_distribution<int> anyMoment(0, last);
  std::vector<double> wall, own;
  for (int i = 0; i < moves; ++i) {
    const int target = anyMoment(random);
    const double ownBefore = threadMilliseconds();
    const auto before = std::chrono::steady_clock::now();
    scene->rewind().moveTo(target);
    wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
    own.push_back(threadMilliseconds() - ownBefore);
    if (scene->movesCount != target) {
      std::fprintf(stderr, "rewind_scene_timing: asked for %d, shown %d\n", target, scene->movesCount);
      return 1;
    }
    game.drawFrame();  // what a frame after the move costs is the frame's own
  }
  std::sort(wall.begin(), wall.end());
  std::sort(own.begin(), own.end());
  std::printf("a move to any moment (%d moves): median %.2f ms, slowest %.2f ms (wall); "
              "game thread median %.2f ms, slowest %.2f ms\n",
              moves, wall[wall.size() / 2], wall.back(), own[own.size() / 2], own.back());
  std::printf("the history's copies: %zu every %d steps, %zu bytes\n", history.snapshotCount(),
              history.snapshotInterval(), history.snapshotBytes());
  return 0;
}
