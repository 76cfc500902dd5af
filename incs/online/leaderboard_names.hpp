#pragma once
// The 126 leaderboards: three per level, one per score.

#include <cstdint>
#include <string>
#include <vector>

enum class BoardKind { Monsters = 0, Tiles = 1, Moves = 2 };
constexpr int kBoardKinds = 3;
// What follows a board's prefix ("level3", "puzzle0123456789abcdef").
extern const char* const kBoardKindNames[kBoardKinds];

// "level" + the level index in decimal + "monsters", "tiles" or "moves".
std::string leaderboardName(int levelIndex, BoardKind kind);
// All 126 names, sorted ascending as the platform lists them.
std::vector<std::string> allLeaderboardNames();
// The level and kind of a board name; false for any other name.
bool parseLeaderboardName(const std::string& name, int& levelIndex, BoardKind& kind);
// "puzzle" + a puzzle's identity (16 lowercase hex digits) + a kind: the
// boards of the players' own puzzles, made when first looked up.
bool isPuzzleBoardName(const std::string& name);

// The developer's account: rows with this id are the developer's.
constexpr uint32_t kDeveloperAccountId = 0x5A0B0017u;
constexpr const char* kDeveloperName = "Dev";
