// seed-dev: the developer's rows on all 126 boards, from the reference
// solutions, each scored by the headless runner on the level's scoring
// instance (or, with --seed, on the instance of that seed).
#include <iostream>

#include "check_command.hpp"
#include "online/developer_rows.hpp"
#include "persistence/game_folders.hpp"
#include "platform_commands.hpp"

std::string solutionsFolderOf(const CommandLine& line) {
  // --solutions wins. Otherwise the tool uses the data folder found from the executable's folder,
  // and when none is found, the folder built in as ZARBOLT_SOLUTIONS_DIR.
  if (line.has("solutions")) return line.options.at("solutions");
  const std::string data = findDataFolder(executableFolder());
  return data.empty() ? std::string(ZARBOLT_SOLUTIONS_DIR) : data + "/solutions";
}

std::vector<ReferenceSolution> loadReportedSolutions(const std::string& folder, int& status, bool seeded) {
  ReferenceSolutions loaded = loadReferenceSolutions(folder, seeded);
  // Skipped solutions do not stop the run. Each one is reported, and only those marked failed
  // raise the status to 1, which seedDevCommand returns after seeding the rest.
  for (const SkippedSolution& skipped : loaded.skipped) {
    std::cerr << "seed-dev: level " << skipped.level << ": " << skipped.reason << ", skipped\n";
    if (skipped.failed) status = 1;
  }
  return std::move(loaded.solutions);
}

void printSeeded(const std::vector<ReferenceSolution>& solutions) {
  for (const ReferenceSolution& s : solutions)
    std::cout << "level " << s.level << ": monsters=" << s.monsters << " tiles=" << s.tiles << " moves=" << s.moves
              << "\n";
  std::cout << solutions.size() << " levels seeded\n";
}

int seedDevCommand(PlatformDatabase& db, const Args& args) {
  CommandLine line = parseCommandLine(args, {"solutions", "seed"});
  if (!line.positional.empty())
    throw UsageError("usage: zarbolt-platform DB seed-dev [--solutions DIR] [--seed S]");
  std::string folder = solutionsFolderOf(line);
  // The seed is set before the solutions are loaded, and seeded tells the loader whether --seed
  // was given.
  if (line.has("seed")) seedFromOption(line);

  int status = 0;
  std::vector<ReferenceSolution> solutions = loadReportedSolutions(folder, status, line.has("seed"));
  std::string what;
  // A database failure returns 1 at once, with no seeded list printed; otherwise the exit status
  // is the one left by the skipped solutions.
  if (!seedDeveloperRows(db, solutions, what)) return databaseFailure(db, what);
  printSeeded(solutions);
  return status;
}
