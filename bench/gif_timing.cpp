// Timing of making the GIF of a winning run: level A's reference solution and
// the reference solution with the most moves, from the start of the recording
// to the file's bytes, with the file sizes, the wall time and the processor
// time of the whole process (the game's thread, the encoder's and the
// software rasterizer's). Run in the build folder (assets/) under an X
// display: xvfb-run -a ./gif_timing [LEVEL...]
#include <SFML/System/Clock.hpp>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <string>
#include <vector>

#include "check_command.hpp"
#include "frame/game.hpp"
#include "language/grid.hpp"
#include "language/headless_runner.hpp"
#include "language/level_catalogue.hpp"
#include "language/level_index.hpp"
#include "play/run_gif.hpp"

namespace {
std::vector<int> readSolution(int level) {
  char name[64];
  std::snprintf(name, sizeof name, "level-%02d.txt", level);
  return boardMonsterTypes(readBoardFile(std::string(ZARBOLT_SOURCE_DIR) + "/data/solutions/" + name));
}

struct Prepared {
  RunRecipe recipe;
  GifCaption caption;
};

Prepared prepare(int level) {
  Prepared p;
  std::srand(1);
  LevelDefinition def;
  LevelCatalogue::buildLevel(level, def);
  p.recipe = {level, readSolution(level), def.inputs, def.expected, nullptr};
  HeadlessRunner runner;
  CheckResult r = runner.scoreSolution(packSolution(p.recipe.cells, isDarkLevel(level)), level, def.inputs, def.expected);
  p.caption = {levelIdentifier(level), def.title, r.monstersNb, r.tilesNb, r.movesNb};
  return p;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<int> levels;
  for (int i = 1; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
  if (levels.empty()) {
    // Level A, and the reference solution whose run has the most moves.
    int longest = 0, most = -1;
    for (int level = 0; level < kLevelCount; ++level) {
      int moves = prepare(level).caption.moves;
      if (moves > most) most = moves, longest = level;
    }
    levels = {0, longest};
  }
  Game host{Game::Bare{}};
  host.ownsProcessLibraries = false;
  std::string missing = loadPicturesAndFonts(host.resources);
  if (!missing.empty()) {
    std::fprintf(stderr, "cannot read %s (run in the build folder)\n", missing.c_str());
    return 1;
  }
  for (int level : levels) {
    Prepared p = prepare(level);
    sf::Clock clock;
    const std::clock_t processor = std::clock();
    RunGifMaker maker(host, p.recipe, p.caption);
    while (!maker.work(1.0)) {
    }
    double seconds = clock.getElapsedTime().asSeconds();
    double processorSeconds = static_cast<double>(std::clock() - processor) / CLOCKS_PER_SEC;
    std::printf(
        "level %2d (%s) moves %4d: run %6.1f s of game time (x%.0f), GIF %5.2f s, %3d frames, %7.0f KB, made in %5.2f s "
        "(processor %5.2f s)%s\n",
        level, levelIdentifier(level).c_str(), p.caption.moves, static_cast<double>(maker.schedule().runSteps) / 60.0,
        maker.schedule().speedUp(), maker.schedule().totalCentiseconds() / 100.0, maker.schedule().frames,
        static_cast<double>(maker.bytes().size()) / 1024.0, seconds, processorSeconds,
        maker.failed() ? (" FAILED: " + maker.error()).c_str() : "");
  }
  return 0;
}
