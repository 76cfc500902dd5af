#pragma once
// What a victory changes: the level is finished, the slot and the best scores
// keep the run's scores, the next levels open, the solution is packed for the
// leaderboards and the achievements are checked.

#include <cstdint>
#include <functional>
#include <vector>

#include "save.pb.h"

class AchievementStore;

struct RunScores {
  int32_t monsters = 0;
  int32_t tiles = 0;
  int32_t moves = 0;
};

// Finished flag, the current slot's scores, the best scores (each kept on its
// own) and the unlocking of the next levels. Without the run's scores (null)
// the scores stored are left as they are. The caller saves.
void recordVictoryInSave(SaveFile& save, int level, const RunScores* scores);
// The same for one entry, which opens nothing else (a puzzle's).
void recordVictoryInEntry(SaveFile::Level& entry, const RunScores* scores);

// The current slot's board as a packed solution: the 0x8badf00d marker, then
// four cells a word, least significant byte first; 8 words in a light level,
// 50 in a dark one.
std::vector<int32_t> packCurrentSlot(const SaveFile& save, int level);
std::vector<int32_t> packCurrentSlot(const SaveFile::Level& entry, bool dark);

// What the achievements look at besides the save data.
struct AchievementFacts {
  bool spareInOut = false;
  int emptyOutputs = 0;
  bool allOnOneRowWithJump = false;
  bool boardHasEmptyIf = true;  // the board holds a "_"
  std::function<bool()> threeDistinctSolutions;
  std::function<bool()> allBeatDeveloper;
};

// Grants what this victory earns; returns whether anything was granted (the
// stats are then stored once).
bool checkAchievements(int level, const SaveFile& save, const AchievementFacts& facts, AchievementStore& store);
