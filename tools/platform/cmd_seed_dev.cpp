// seed-dev: the developer's rows on all 126 boards, from the reference
// solutions, each scored by the headless runner on the level's scoring
// instance (or, with --seed, on the instance of that seed).
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "check_command.hpp"
#include "language/headless_runner.hpp"
#include "language/level_catalogue.hpp"
#include "language/level_index.hpp"
#include "language/solution_verdict.hpp"
#include "online/leaderboard_names.hpp"
#include "platform_commands.hpp"

namespace {
std::string solutionPath(const std::string& folder, int level) {
  char name[32];
  std::snprintf(name, sizeof name, "level-%02d.txt", level);
  return folder + "/" + name;
}
}  // namespace

std::vector<ReferenceSolution> loadReferenceSolutions(const std::string& folder, int& status, bool seeded) {
  HeadlessRunner runner;
  std::vector<ReferenceSolution> solutions;
  for (int level = 0; level < kLevelCount; ++level) {
    std::string path = solutionPath(folder, level);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
      std::cerr << "seed-dev: level " << level << ": no reference solution " << path << ", skipped\n";
      continue;
    }
    ReferenceSolution s;
    s.level = level;
    try {
      std::vector<std::string> rows = readBoardFile(path);
      expectBoardFitsLevel(rows, level);
      s.details = packSolution(boardMonsterTypes(rows), isDarkLevel(level));
    } catch (const UsageError& e) {
      std::cerr << "seed-dev: level " << level << ": " << e.what() << ", skipped\n";
      status = 1;
      continue;
    }
    LevelDefinition definition;
    if (seeded)
      LevelCatalogue::buildLevel(level, definition);
    else
      buildScoringLevel(level, definition);
    CheckResult r = runner.scoreSolution(s.details, level, definition.inputs, definition.expected);
    if (r.failed) {
      std::cerr << "seed-dev: level " << level << ": " << path << " fails on a fresh instance, skipped\n";
      status = 1;
      continue;
    }
    s.monsters = r.monstersNb;
    s.tiles = r.tilesNb;
    s.moves = r.movesNb;
    solutions.push_back(std::move(s));
  }
  return solutions;
}

int seedDevCommand(PlatformDatabase& db, const Args& args) {
  CommandLine line = parseCommandLine(args, {"solutions", "seed"});
  if (!line.positional.empty())
    throw UsageError("usage: zarbolt-platform DB seed-dev [--solutions DIR] [--seed S]");
  std::string folder = line.has("solutions") ? line.options.at("solutions") : std::string(ZARBOLT_SOLUTIONS_DIR);
  if (line.has("seed")) seedFromOption(line);
  if (!db.setPersonName(kDeveloperAccountId, kDeveloperName)) return databaseFailure(db, "naming the developer");

  int status = 0;
  std::vector<ReferenceSolution> solutions = loadReferenceSolutions(folder, status, line.has("seed"));
  for (const ReferenceSolution& s : solutions) {
    const int32_t scores[3] = {s.monsters, s.tiles, s.moves};
    for (int k = 0; k < kBoardKinds; ++k) {
      BoardHandle board = 0;
      bool found = false, changed = false;
      std::string name = leaderboardName(s.level, static_cast<BoardKind>(k));
      StoredEntry entry{kDeveloperAccountId, kDeveloperName, scores[k], s.details};
      // The reference solution as it stands now replaces an older one.
      if (!db.findBoard(name, board, found) || !found || !db.upload(board, entry, UploadMethod::ForceUpdate, changed))
        return databaseFailure(db, "writing the developer's row on " + name);
    }
    std::cout << "level " << s.level << ": monsters=" << s.monsters << " tiles=" << s.tiles << " moves=" << s.moves
              << "\n";
  }
  std::cout << solutions.size() << " levels seeded\n";
  return status;
}
