/*
 * Loads a reference solution for each level from a folder, scores it on a fresh level with a
 * headless runner, and writes it as the developer's rows on the level's boards. A missing file, a
 * file that fails to read or fits badly, and a solution that fails all go into skipped with a
 * reason, and the loop moves on. seedDeveloperRows stops at the first failure and reports it in
 * what.
 */
#include "online/developer_rows.hpp"

#include <cstdio>
#include <filesystem>

#include "language/headless_runner.hpp"
#include "language/level_catalogue.hpp"
#include "language/level_index.hpp"
#include "language/program_text.hpp"
#include "language/solution_verdict.hpp"
#include "online/leaderboard_names.hpp"
#include "persistence/program_file.hpp"

std::string referenceSolutionPath(const std::string& folder, int level) {
  char name[32];
  // Level 7 gives folder/level-07.txt.
  std::snprintf(name, sizeof name, "level-%02d.txt", level);
  return folder + "/" + name;
}

ReferenceSolutions loadReferenceSolutions(const std::string& folder, bool seeded) {
  HeadlessRunner runner;
  ReferenceSolutions out;
  for (int level = 0; level < kLevelCount; ++level) {
    std::string path = referenceSolutionPath(folder, level);
    std::error_code error;
    // With the error_code overload, a filesystem error counts as a missing file instead of
    // throwing.
    if (!std::filesystem::exists(path, error)) {
      out.skipped.push_back({level, "no reference solution " + path, false});
      continue;
    }
    ProgramFile file = readProgramFile(path);
    // A file that read correctly is still checked against the level's board size, and an empty
    // problem means it passed.
    std::string problem = file.ok() ? boardSizeProblem(file.rows, level) : file.problem;
    if (!problem.empty()) {
      out.skipped.push_back({level, problem, true});
      continue;
    }
    ReferenceSolution s;
    s.level = level;
    s.details = packSolution(boardMonsterTypes(file.rows), isDarkLevel(level));
    LevelDefinition definition;
    // seeded builds the level from the catalogue, and otherwise a scoring level is built.
    if (seeded)
      LevelCatalogue::buildLevel(level, definition);
    else
      buildScoringLevel(level, definition);
    CheckResult r = runner.scoreSolution(s.details, level, definition.inputs, definition.expected);
    if (r.failed) {
      out.skipped.push_back({level, path + " fails on a fresh instance", true});
      continue;
    }
    s.monsters = r.monstersNb;
    s.tiles = r.tilesNb;
    s.moves = r.movesNb;
    out.solutions.push_back(std::move(s));
  }
  return out;
}

bool seedDeveloperRows(PlatformDatabase& db, const std::vector<ReferenceSolution>& solutions, std::string& what) {
  // A failure to name the developer stops everything before any upload.
  if (!db.setPersonName(kDeveloperAccountId, kDeveloperName)) {
    what = "naming the developer";
    return false;
  }
  for (const ReferenceSolution& s : solutions) {
    // scores[k] goes to board kind k, so this order must match BoardKind's.
    const int32_t scores[kBoardKinds] = {s.monsters, s.tiles, s.moves};
    for (int k = 0; k < kBoardKinds; ++k) {
      BoardHandle board = 0;
      bool found = false, changed = false;
      std::string name = leaderboardName(s.level, static_cast<BoardKind>(k));
      StoredEntry entry{kDeveloperAccountId, kDeveloperName, scores[k], s.details};
      // ForceUpdate overwrites the developer's row. Uploads made before a failure stay in place.
      if (!db.findBoard(name, board, found) || !found || !db.upload(board, entry, UploadMethod::ForceUpdate, changed)) {
        what = "writing the developer's row on " + name;
        return false;
      }
    }
  }
  return true;
}
