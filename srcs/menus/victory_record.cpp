/*
 * Records a level victory in the save file, packs a slot's monster layout into solution words, and
 * decides which achievements a victory grants. recordVictoryInSave marks the level finished
 * through recordVictoryInEntry. keepScores then writes the run into the level's last-used slot and
 * folds it into the best scores. After that, the following levels are unlocked. checkAchievements
 * reads the save and some facts gathered by the caller. It unlocks names in the AchievementStore
 * and stores the stats only when it granted something.
 */
#include "menus/victory_record.hpp"

#include "language/headless_runner.hpp"
#include "language/level_index.hpp"
#include "menus/leaderboard_link.hpp"

namespace {
// Lower is better, and -1 means no best yet. With best -1 and run 12, best becomes 12. With best
// 10 and run 12, best stays 10. An equal run also overwrites.
void keepBest(int32_t run, int32_t& best) {
  if (best == -1 || best >= run) best = run;
}

// Out-of-range levels are ignored. A level that is already unlocked is left alone, so the fresh
// flag is set only on its first unlock.
void unlockFresh(SaveFile& save, int level) {
  if (level < 0 || level >= save.level_size()) return;
  SaveFile::Level* e = save.mutable_level(level);
  if (e->isunlocked()) return;
  e->set_isunlocked(true);
  e->set_isfresh(true);
}
}  // namespace

static void keepScores(SaveFile::Level& entry, const RunScores& run);

void recordVictoryInSave(SaveFile& save, int l, const RunScores* scores) {
  if (l < 0 || l >= save.level_size()) return;
  recordVictoryInEntry(*save.mutable_level(l), scores);
  if (!isDarkLevel(l)) {
    // A light-world level unlocks the next two while l is below 40. Winning level 5 unlocks 6 and
    // 7, while winning 40 unlocks only 41. A dark level unlocks nothing.
    if (l < 40) unlockFresh(save, l + 2);
    unlockFresh(save, l + 1);
  }
}

void recordVictoryInEntry(SaveFile::Level& entry, const RunScores* scores) {
  entry.set_isfinished(true);
  if (scores) keepScores(entry, *scores);
}

static void keepScores(SaveFile::Level& entry, const RunScores& run) {
  SaveFile::Level* e = &entry;
  // The slot is written only when lastslot names an existing slot, but the best scores are updated
  // either way.
  if (e->lastslot() >= 0 && e->lastslot() < e->slot_size()) {
    SaveFile::Level::Scores* s = e->mutable_slot(e->lastslot())->mutable_scores();
    s->set_monstersnb(run.monsters);
    s->set_tilesnb(run.tiles);
    s->set_movesnb(run.moves);
  }
  SaveFile::Level::Scores* best = e->mutable_bestscores();
  int32_t m = best->monstersnb(), t = best->tilesnb(), v = best->movesnb();
  keepBest(run.monsters, m);
  keepBest(run.tiles, t);
  keepBest(run.moves, v);
  best->set_monstersnb(m);
  best->set_tilesnb(t);
  best->set_movesnb(v);
}

std::vector<int32_t> packCurrentSlot(const SaveFile& save, int l) {
  // An out-of-range level packs an empty monster list.
  if (l >= 0 && l < save.level_size()) return packCurrentSlot(save.level(l), isDarkLevel(l));
  return packSolution({}, isDarkLevel(l));
}

std::vector<int32_t> packCurrentSlot(const SaveFile::Level& e, bool dark) {
  std::vector<int> types;
  if (e.lastslot() >= 0 && e.lastslot() < e.slot_size()) {
    const auto& map = e.slot(e.lastslot()).map();
    types.assign(map.monster().begin(), map.monster().end());
  }
  return packSolution(types, dark);
}

bool checkAchievements(int l, const SaveFile& save, const AchievementFacts& facts, AchievementStore& store) {
  // Nothing is granted while the store's stats are not ready.
  if (!store.statsReady()) return false;
  bool granted = false;
  auto grant = [&](const char* name) {
    store.unlock(name, false);
    granted = true;
  };
  int finishedDark = 0;
  for (const SaveFile::Level& e : save.level())
    if (e.isfinished() && e.isdarkworld()) ++finishedDark;
  const bool dark = isDarkLevel(l);

  static const std::pair<int, const char*> kFinished[] = {
      {0, "levelInFinished"},    {2, "levelDirFinished"},   {6, "levelJumpFinished"},  {8, "levelDupFinished"},
      {12, "levelIfFinished"},   {14, "levelPopFinished"},  {16, "levelMathFinished"}, {20, "levelNbFinished"},
      {26, "levelSwapFinished"}, {28, "levelCompFinished"}, {34, "levelMagFinished"},  {40, "lightWorldDone"}};
  // Only the first entry matching l is granted. For example, level 40 grants lightWorldDone.
  for (const auto& f : kFinished)
    if (f.first == l) {
      grant(f.second);
      break;
    }
  if (facts.spareInOut) grant("specialIn");
  if (facts.emptyOutputs >= 2) grant("specialOut");
  if (facts.allOnOneRowWithJump) grant("specialJump");
  if (l == 28 && !facts.boardHasEmptyIf) grant("specialIf");
  if (facts.threeDistinctSolutions && facts.threeDistinctSolutions()) grant("specialComp");
  if (dark) {
    static const std::pair<int, const char*> kDark[] = {
        {1, "darkWorld1Done"}, {5, "darkWorld5Done"}, {10, "darkWorld10Done"}, {15, "darkWorld15Done"}};
    // The thresholds add up: with 6 finished dark levels, both darkWorld1Done and darkWorld5Done
    // are granted.
    for (const auto& d : kDark)
      if (finishedDark >= d.first) grant(d.second);
  }
  if (finishedDark >= 21 && dark) grant("darkWorldDone");
  // allBeatDeveloper may be empty, and it is called only once 21 dark levels are finished.
  bool beatTheDev = finishedDark >= 21 && facts.allBeatDeveloper && facts.allBeatDeveloper();
  if (beatTheDev) grant("beatTheDev");
  if (beatTheDev) {
    bool all = true;
    for (const char* name : {"cheater", "specialIn", "specialOut", "specialDir", "specialFloor", "specialPop",
                             "specialMath", "specialMag", "specialStack", "specialNb", "specialSwap"})
      if (!store.isUnlocked(name)) all = false;
    if (all) grant("allDone");
  }
  // storeStats runs once, and only when at least one name was granted.
  if (granted) store.storeStats();
  return granted;
}
