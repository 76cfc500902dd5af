#pragma once
// What the menus read and ask of the leaderboards and achievements: the level
// whose panels are shown, the data a score panel draws, the player's stored
// solutions, the upload of a victory and the achievement calls. Everything
// here works offline: without leaderboards the panels show their offline
// state and nothing is uploaded.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Game;
class PlayedLevel;

// One of the first rows of a board, as a panel lists it.
struct PanelRow {
  std::string name;
  int32_t score = 0;
  bool own = false;
  bool developer = false;
};

// A board's snapshot as a score panel draws it.
struct PanelSnapshot {
  std::array<double, 16> histogram{};
  int32_t minScore = 0;
  int32_t maxScore = 16;
  int32_t devScore = -1;
  int32_t ownScore = -1;
  std::vector<PanelRow> topRows;  // at most the first five rows
};

constexpr int kBoardMonsters = 0, kBoardTiles = 1, kBoardMoves = 2;

bool leaderboardsExist(Game& game);
// The level whose boards the panels draw and whose rows the replays read.
void selectLeaderboardLevel(Game& game, int level);
int selectedLeaderboardLevel(Game& game);
// Boards are selected (a level's or a puzzle's), and the player has won what they belong to.
bool leaderboardsSelected(Game& game);
bool selectedBoardsSolved(Game& game);
// The boards of what a scene plays, a level's or a puzzle's.
void selectLeaderboardsOf(Game& game, const PlayedLevel& played);
// The snapshot of a board of the selected level: global or friends.
PanelSnapshot panelSnapshot(Game& game, int board, bool global);
// The score last handed to a board of the selected level, -1 when none.
int32_t lastSubmittedScore(Game& game, int board);
// The detail words of the player's own global row of a board of the selected
// level; empty when the player has no row there.
std::vector<int32_t> ownSolution(Game& game, int board);
// Scores a packed solution again and uploads it to the level's three boards.
void submitSolution(Game& game, int level, std::vector<int32_t> details);
// The same for the selected boards.
void submitSelectedSolution(Game& game, std::vector<int32_t> details);
// For all levels and boards the player has a row that the developer's does not beat.
bool allBeatDeveloper(Game& game);

// Achievements through the online services; nothing is granted without them.
class AchievementStore {
 public:
  virtual ~AchievementStore() = default;
  virtual bool statsReady() const = 0;
  virtual void unlock(const std::string& name, bool storeNow) = 0;
  virtual bool isUnlocked(const std::string& name) const = 0;
  virtual void storeStats() = 0;
};
std::unique_ptr<AchievementStore> achievementStore(Game& game);
