// Measures a level while its program runs, in a working directory that holds
// assets/ (run it under Xvfb; it writes its save files there):
//   run_timing [level] [seconds] [board file]
// starts from a first-start save with a 1280 x 720 window, loads the board (by default the level's reference solution) into the
// level's slot, launches it and prints, at speed x1 and x20, the game's own
// time per frame (update steps and issuing the draws, without the rasterizer)
// and the frames per second of the real loop. The pointer rests on the score
// panel's big can, so the expected cans and the tower's cans are shown too.
// A run that ends is started again (after closing the victory screen).
#include <SFML/System/Clock.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "check_command.hpp"
#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "frame/online_access.hpp"
#include "frame/program_state.hpp"
#include "language/headless_runner.hpp"
#include "language/level_index.hpp"
#include "persistence/save_defaults.hpp"
#include "persistence/save_store.hpp"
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

struct Figures {
  double median = 0, p95 = 0, threadMedian = 0, threadP95 = 0, fps = 0, cpuPerFrame = 0;
};

double threadMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double processMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

Figures measure(Game& game, LevelScene& scene, double seconds, sf::Vector2f pointer) {
  // The wall time of the game's work includes waiting for the rasterizer's
  // threads whenever the driver finishes queued draws first; the processor
  // time of the game's own thread does not.
  std::vector<double> own, thread;
  for (int i = 0; i < 300; ++i) {
    keepRunning(game, scene);
    sf::Clock c;
    const double threadStart = threadMilliseconds();
    game.processEvents();
    game.update(kBaseStepMicroseconds);
    scene.hover(pointer);
    game.drawFrame();
    thread.push_back(threadMilliseconds() - threadStart);
    own.push_back(c.getElapsedTime().asMicroseconds() / 1000.0);
    game.window.display();
  }
  std::sort(own.begin(), own.end());
  std::sort(thread.begin(), thread.end());
  const double cpuStart = processMilliseconds();
  sf::Clock loop;
  int frames = 0;
  while (loop.getElapsedTime().asSeconds() < seconds) {
    keepRunning(game, scene);
    frames += runRealLoop(game, 0.25);
  }
  Figures f;
  f.fps = frames / loop.getElapsedTime().asSeconds();
  f.cpuPerFrame = (processMilliseconds() - cpuStart) / std::max(1, frames);
  f.median = own[own.size() / 2];
  f.p95 = own[own.size() * 95 / 100];
  f.threadMedian = thread[thread.size() / 2];
  f.threadP95 = thread[thread.size() * 95 / 100];
  return f;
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
  SaveFile first;
  fillDefaults(first, {{1280, 720}}, "english");
  if (!SaveStore(SaveStoreSettings{}).write(first)) return 1;
  Game game(initPlatform());
  game.enterLevel(level);
  auto* scene = dynamic_cast<LevelScene*>(game.levelScene.get());
  if (!scene) return 1;
  scene->loadPackedMap(packSolution(types, isDarkLevel(level)));
  // The pointer on the big can: every expected can and input can is drawn.
  const sf::Vector2f onBigCan(1680.f, 720.f);

  sf::Vector2u size = game.window.getSize();
  std::printf("window %ux%u, level %d (%s world)\n", size.x, size.y, level, isDarkLevel(level) ? "dark" : "light");
  const char* names[] = {"x1", "x4", "x20"};
  for (int speed : {0, 2}) {
    scene->setSpeedLevel(speed);
    Figures f = measure(game, *scene, seconds, onBigCan);
    std::printf("run at %s, own time per frame (wall): median %.3f ms, 95th %.3f ms\n", names[speed], f.median, f.p95);
    std::printf("run at %s, own thread's processor time per frame: median %.3f ms, 95th %.3f ms\n", names[speed],
                f.threadMedian, f.threadP95);
    std::printf("run at %s, frames per second: %.1f\n", names[speed], f.fps);
    std::printf("run at %s, processor time per frame: %.1f ms\n", names[speed], f.cpuPerFrame);
  }
  scene->setSpeedLevel(0);
  return 0;
}
