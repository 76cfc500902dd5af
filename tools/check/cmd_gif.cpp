// zarbolt-check gif N BOARD OUT.gif [--seed S]: the animated GIF of the
// board's run on the level's inputs of that seed (a puzzle file in place of N:
// its scoring instance), drawn with the game's own
// pictures (found as the game finds them: ZARBOLT_DATA, the build tree or the
// installed data) on the X display.
#include <SFML/System/Err.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "check_command.hpp"
#include "frame/game.hpp"
#include "language/headless_runner.hpp"
#include "language/level_catalogue.hpp"
#include "language/level_index.hpp"
#include "localization/translation_table.hpp"
#include "persistence/game_folders.hpp"
#include "persistence/gif_files.hpp"
#include "play/played_level.hpp"
#include "play/run_gif.hpp"
#include "puzzle_argument.hpp"

namespace {
const char* kUsage = "gif N BOARD OUT.gif [--seed S]";

int gifCommand(const std::vector<std::string>& args) {
  CommandLine line = parseCommandLine(args, {"seed"});
  expectPositionals(line, 3, kUsage);
  LevelArgument argument = parseLevelArgument(line.positional[0]);
  std::vector<std::string> rows = readBoardFileForArgument(line.positional[1], argument);
  const std::string out = line.positional[2];
  const std::filesystem::path outFolder = std::filesystem::path(out).parent_path();
  if (!outFolder.empty() && !std::filesystem::is_directory(outFolder))
    throw UsageError("no folder " + outFolder.string() + " for " + out);
  const std::string data = findDataFolder(executableFolder());
  if (data.empty()) throw UsageError("no game data found (set ZARBOLT_DATA to the folder that holds assets/)");
  setDataFolder(data);
  std::srand(static_cast<unsigned>(line.has("seed") ? parseInteger(line.options.at("seed"), "seed", 0, UINT32_MAX) : 1));
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) throw UsageError("needs an X display (DISPLAY is not set)");

  RunRecipe recipe;
  recipe.level = argument.level;
  recipe.cells = boardMonsterTypes(rows);
  // A puzzle's run is that of its scoring instance, the one its boards measure.
  LevelDefinition def;
  if (argument.puzzle)
    argument.puzzle->buildScoringLevel(def);
  else
    LevelCatalogue::buildLevel(argument.level, def);
  recipe.inputs = def.inputs;
  recipe.expected = def.expected;

  HeadlessRunner runner;
  const LevelSource& source = argument.source();
  CheckResult scores =
      runner.scoreSolution(packSolution(recipe.cells, source.dark()), source, recipe.inputs, recipe.expected);
  std::string shortId = levelIdentifier(argument.level);
  if (argument.puzzle) {
    std::unique_ptr<PlayedLevel> played = playPuzzle(std::shared_ptr<const Puzzle>(std::move(argument.puzzle)));
    shortId = played->shortId();
    recipe.played = std::move(played);
  }
  GifCaption caption{shortId, def.title, scores.monstersNb, scores.tilesNb, scores.movesNb};

  // The one line on bad input is ours: the media library keeps quiet.
  sf::err().rdbuf(nullptr);
  Game host{Game::Bare{}};
  host.ownsProcessLibraries = false;
  const std::string missing = loadPicturesAndFonts(host.resources);
  if (!missing.empty()) throw UsageError("cannot read " + missing);

  RunGifMaker maker(host, recipe, caption);
  while (!maker.work(1.0)) {
  }
  if (maker.failed()) throw UsageError(maker.error());
  std::string error;
  if (!writeGifFile(out, maker.bytes(), error)) throw UsageError(error);
  std::cout << "gif=" << out << " frames=" << maker.schedule().frames
            << " seconds=" << maker.schedule().totalCentiseconds() / 100.0 << " bytes=" << maker.bytes().size()
            << " won=" << (maker.runWon() ? 1 : 0) << " monsters=" << scores.monstersNb << " tiles=" << scores.tilesNb
            << " moves=" << scores.movesNb << "\n";
  return 0;
}

CommandRegistrar registrar({"gif", kUsage, gifCommand});
}  // namespace
