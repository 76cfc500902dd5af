
/*
 * Builds and recognises leaderboard names: "level", the level index and a kind name for catalogue
 * levels, and "puzzle", 16 lowercase hex digits and a kind name for puzzles.
 */
#include "online/leaderboard_names.hpp"

#include <algorithm>

#include "language/level_index.hpp"

const char* const kBoardKindNames[kBoardKinds] = {"monsters", "tiles", "moves"};

std::string leaderboardName(int levelIndex, BoardKind kind) {
  // For example, level 3 with the second kind gives "level3tiles".
  return "level" + std::to_string(levelIndex) + kBoardKindNames[static_cast<int>(kind)];
}

std::vector<std::string> allLeaderboardNames() {
  std::vector<std::string> names;
  for (int level = 0; level < kLevelCount; ++level)
    for (int k = 0; k < kBoardKinds; ++k) names.push_back(leaderboardName(level, static_cast<BoardKind>(k)));
  // The sort is by string, so "level10..." comes before "level2...".
  std::sort(names.begin(), names.end());
  return names;
}

// Compares against every generated name. On false, levelIndex and kind are left untouched.
bool parseLeaderboardName(const std::string& name, int& levelIndex, BoardKind& kind) {
  for (int level = 0; level < kLevelCount; ++level)
    for (int k = 0; k < kBoardKinds; ++k)
      if (name == leaderboardName(level, static_cast<BoardKind>(k))) {
        levelIndex = level;
        kind = static_cast<BoardKind>(k);
        return true;
      }
  return false;
}

bool isPuzzleBoardName(const std::string& name) {
  const std::string prefix = "puzzle";
  // The name needs at least the prefix and the 16 id characters. Whatever follows them must be
  // exactly one kind name.
  if (name.size() < prefix.size() + 16 || name.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string id = name.substr(prefix.size(), 16);
  if (id.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
  const std::string kind = name.substr(prefix.size() + 16);
  for (const char* k : kBoardKindNames)
    if (kind == k) return true;
  return false;
}
