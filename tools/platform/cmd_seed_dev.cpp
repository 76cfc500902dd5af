// seed-dev: the developer's rows on all 126 boards, from the reference
// solutions, each scored by the headless runner on a fresh instance of its level.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "check_command.hpp"
#include "language/headless_runner.hpp"
#include "language/level_catalogue.hpp"
#include "language/level_index.hpp"
#include "online/leaderboard_names.hpp"
#include "platform_commands.hpp"

namespace {
std::string solutionPath(const std::string& folder, int level) {
  char name[32];
  std::snprintf(name, sizeof name, "level-%02d.txt", level);
  return folder + "/" + name;
}
}  // namespace

int seedDevCommand(PlatformDatabase& db, const Args& args) {
  CommandLine line = parseCommandLine(args, {"solutions", "seed"});
  if (!line.positional.empty())
    throw UsageError("usage: zarbolt-platform DB seed-dev [--solutions DIR] [--seed S]");
  std::string folder = line.has("solutions") ? line.options.at("solutions") : std::string(ZARBOLT_SOLUTIONS_DIR);
  seedFromOption(line);
  if (!db.setPersonName(kDeveloperAccountId, kDeveloperName)) return databaseFailure(db, "naming the developer");

  HeadlessRunner runner;
  int status = 0, seeded = 0;
  for (int level = 0; level < kLevelCount; ++level) {
    std::string path = solutionPath(folder, level);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
      std::cerr << "seed-dev: level " << level << ": no reference solution " << path << ", skipped\n";
      continue;
    }
    std::vector<int32_t> details;
    try {
      std::vector<std::string> rows = readBoardFile(path);
      expectBoardFitsLevel(rows, level);
      details = packSolution(boardMonsterTypes(rows), isDarkLevel(level));
    } catch (const UsageError& e) {
      std::cerr << "seed-dev: level " << level << ": " << e.what() << ", skipped\n";
      status = 1;
      continue;
    }
    LevelDefinition definition;
    LevelCatalogue::buildLevel(level, definition);
    CheckResult r = runner.scoreSolution(details, level, definition.inputs, definition.expected);
    if (r.failed) {
      std::cerr << "seed-dev: level " << level << ": " << path << " fails on a fresh instance, skipped\n";
      status = 1;
      continue;
    }
    const int32_t scores[3] = {r.monstersNb, r.tilesNb, r.movesNb};
    for (int k = 0; k < kBoardKinds; ++k) {
      BoardHandle board = 0;
      bool found = false, changed = false;
      std::string name = leaderboardName(level, static_cast<BoardKind>(k));
      StoredEntry entry{kDeveloperAccountId, kDeveloperName, scores[k], details};
      // The reference solution as it stands now replaces an older one.
      if (!db.findBoard(name, board, found) || !found || !db.upload(board, entry, UploadMethod::ForceUpdate, changed))
        return databaseFailure(db, "writing the developer's row on " + name);
    }
    std::cout << "level " << level << ": monsters=" << r.monstersNb << " tiles=" << r.tilesNb
              << " moves=" << r.movesNb << "\n";
    ++seeded;
  }
  std::cout << seeded << " levels seeded\n";
  return status;
}
