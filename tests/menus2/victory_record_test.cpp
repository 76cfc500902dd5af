// What a victory records in the save data, the packed solution and the
// achievements it grants.
#include <gtest/gtest.h>

#include <set>

#include "language/headless_runner.hpp"
#include "menus/leaderboard_link.hpp"
#include "menus/victory_record.hpp"
#include "persistence/save_defaults.hpp"

namespace {
// The three scores read back below in the order monsters, tiles, moves.
void win(SaveFile& save, int level, RunScores scores) { recordVictoryInSave(save, level, &scores); }

// A first-start save. The last test shows its level 0 best monsters score as -1.
SaveFile freshSave() {
  SaveFile save;
  fillDefaults(save, {}, "english");
  return save;
}

// isUnlocked answers from unlocked, while granted records every unlock call in order. stores
// counts storeStats calls, and ready decides whether the stats count as arrived.
class FakeStore : public AchievementStore {
 public:
  bool ready = true;
  std::set<std::string> unlocked;
  std::vector<std::string> granted;
  int stores = 0;
  bool statsReady() const override { return ready; }
  void unlock(const std::string& name, bool) override {
    unlocked.insert(name);
    granted.push_back(name);
  }
  bool isUnlocked(const std::string& name) const override { return unlocked.count(name) > 0; }
  void storeStats() override { ++stores; }
};

// Adds three slots, each with the given number of empty cells and a monsters score of -1. The
// tests use 28 cells for level 0 and 196 for level 1.
void addSlots(SaveFile& save, int level, int cells) {
  SaveFile::Level* e = save.mutable_level(level);
  for (int s = 0; s < 3; ++s) {
    auto* slot = e->add_slot();
    for (int i = 0; i < cells; ++i) slot->mutable_map()->add_monster(SaveFile::Level::Slot::Map::MN_SAV_NONE);
    slot->mutable_scores()->set_monstersnb(-1);
  }
}
}  // namespace

TEST(VictoryRecord, EachBestScoreIsKeptOnItsOwn) {
  SaveFile save = freshSave();
  win(save, 0, {5, 12, 30});
  const auto& best = save.level(0).bestscores();
  EXPECT_EQ(best.monstersnb(), 5);
  EXPECT_EQ(best.tilesnb(), 12);
  EXPECT_EQ(best.movesnb(), 30);
  // Monsters 6 is worse than 5 and is ignored, while tiles 10 beats 12 and is taken. Each best is
  // kept on its own.
  win(save, 0, {6, 10, 30});
  EXPECT_EQ(best.monstersnb(), 5);
  EXPECT_EQ(best.tilesnb(), 10);
  EXPECT_EQ(best.movesnb(), 30);
  EXPECT_TRUE(save.level(0).isfinished());
}

TEST(VictoryRecord, TheCurrentSlotKeepsTheRunsScores) {
  SaveFile save = freshSave();
  addSlots(save, 2, 28);
  // lastslot picks the slot that receives the run's scores, so slot 0 keeps its -1.
  save.mutable_level(2)->set_lastslot(1);
  win(save, 2, {4, 9, 17});
  EXPECT_EQ(save.level(2).slot(1).scores().tilesnb(), 9);
  EXPECT_EQ(save.level(2).slot(0).scores().monstersnb(), -1);
}

TEST(VictoryRecord, ALightVictoryOpensTheNextPairAndTheDarkTwin) {
  struct Case {
    int won;
    std::vector<int> opened;
  } cases[] = {{0, {1, 2}}, {22, {23, 24}}, {38, {39, 40}}, {40, {41}}, {1, {}}, {41, {}}};
  for (const Case& c : cases) {
    SaveFile save = freshSave();
    save.mutable_level(0)->set_isfresh(false);
    win(save, c.won, {1, 1, 1});
    std::vector<int> opened;
    for (int i = 1; i < 42; ++i)
      if (save.level(i).isunlocked()) {
        opened.push_back(i);
        EXPECT_TRUE(save.level(i).isfresh()) << i;
      }
    EXPECT_EQ(opened, c.opened) << "won " << c.won;
  }
}

TEST(VictoryRecord, WinningAgainDoesNotMakeAnOpenLevelFreshAgain) {
  SaveFile save = freshSave();
  win(save, 0, {1, 1, 1});
  save.mutable_level(2)->set_isfresh(false);
  // Winning again reopens level 2, but it must not make it fresh again.
  win(save, 0, {1, 1, 1});
  EXPECT_FALSE(save.level(2).isfresh());
}

TEST(VictoryRecord, ThePackedSolutionStartsWithTheMarkerAndPacksFourCellsAWord) {
  SaveFile save = freshSave();
  addSlots(save, 0, 28);
  auto* map = save.mutable_level(0)->mutable_slot(0)->mutable_map();
  map->set_monster(0, SaveFile::Level::Slot::Map::MN_SAV_IN);      // 1
  map->set_monster(1, SaveFile::Level::Slot::Map::MN_SAV_OUT);     // 2
  map->set_monster(5, SaveFile::Level::Slot::Map::MN_SAV_FLOOR_LOW);  // 31
  map->set_monster(27, SaveFile::Level::Slot::Map::MN_SAV_JUMP);   // 24
  std::vector<int32_t> packed = packCurrentSlot(save, 0);
  // 28 cells at four a word make 7 words, plus the marker word, for 8.
  ASSERT_EQ(packed.size(), 8u);
  EXPECT_EQ(static_cast<uint32_t>(packed[0]), 0x8badf00du);
  // Cell 0 sits in the low byte, so cells 0 and 1 (values 1 and 2) read 0x00000201.
  EXPECT_EQ(static_cast<uint32_t>(packed[1]), 0x00000201u);
  // Cell 5 is byte 1 of word 2, since word 1 holds cells 0 to 3. Value 31 is 0x1F, which gives
  // 0x1F00.
  EXPECT_EQ(static_cast<uint32_t>(packed[2]), 0x00001F00u);
  // Cell 27 is byte 3 of word 1 + 27 / 4 = 7. Value 24 is 0x18, which gives 0x18000000.
  EXPECT_EQ(static_cast<uint32_t>(packed[7]), 0x18000000u);

  addSlots(save, 1, 196);
  save.mutable_level(1)->set_lastslot(2);
  save.mutable_level(1)->mutable_slot(2)->mutable_map()->set_monster(195, SaveFile::Level::Slot::Map::MN_SAV_MAG);
  std::vector<int32_t> dark = packCurrentSlot(save, 1);
  // 196 cells make 49 words plus the marker, for 50. Cell 195 is the top byte of word 49.
  ASSERT_EQ(dark.size(), 50u);
  EXPECT_EQ(static_cast<uint32_t>(dark[49]), 28u << 24);
}

TEST(VictoryRecord, ALevelNeverEnteredPacksAnEmptyBoard) {
  SaveFile save = freshSave();
  std::vector<int32_t> packed = packCurrentSlot(save, 4);
  ASSERT_EQ(packed.size(), 8u);
  // Every word after the marker is zero.
  for (std::size_t i = 1; i < packed.size(); ++i) EXPECT_EQ(packed[i], 0);
}

TEST(Achievements, NothingIsGrantedBeforeTheStatsArrive) {
  SaveFile save = freshSave();
  FakeStore store;
  store.ready = false;
  AchievementFacts facts;
  facts.spareInOut = true;
  // The facts would qualify, but nothing is granted while the stats are not ready, and the call
  // returns false.
  EXPECT_FALSE(checkAchievements(0, save, facts, store));
  EXPECT_TRUE(store.granted.empty());
}

TEST(Achievements, AFinishedLevelGrantsItsNameAndTheStatsAreStoredOnce) {
  SaveFile save = freshSave();
  FakeStore store;
  AchievementFacts facts;
  facts.spareInOut = true;
  facts.emptyOutputs = 2;
  EXPECT_TRUE(checkAchievements(12, save, facts, store));
  // The grants come in this order and the stats are stored once. The call below, with no facts on
  // level 4, grants nothing and returns false without storing.
  EXPECT_EQ(store.granted, (std::vector<std::string>{"levelIfFinished", "specialIn", "specialOut"}));
  EXPECT_EQ(store.stores, 1);
  FakeStore quiet;
  EXPECT_FALSE(checkAchievements(4, save, AchievementFacts{}, quiet));
  EXPECT_EQ(quiet.stores, 0);
}

TEST(Achievements, DarkCountsAreGrantedOnlyOnADarkVictory) {
  SaveFile save = freshSave();
  // Five dark levels are finished. Winning the odd level 9 grants the counts up to 5 but not 10,
  // while the light level 2 grants none of them.
  for (int l : {1, 3, 5, 7, 9}) save.mutable_level(l)->set_isfinished(true);
  FakeStore light;
  checkAchievements(2, save, AchievementFacts{}, light);
  EXPECT_EQ(light.unlocked.count("darkWorld5Done"), 0u);
  FakeStore dark;
  checkAchievements(9, save, AchievementFacts{}, dark);
  EXPECT_EQ(dark.unlocked.count("darkWorld1Done"), 1u);
  EXPECT_EQ(dark.unlocked.count("darkWorld5Done"), 1u);
  EXPECT_EQ(dark.unlocked.count("darkWorld10Done"), 0u);
}

TEST(Achievements, TheLastOnesNeedEveryDarkLevelAndBeatingTheDeveloper) {
  SaveFile save = freshSave();
  // Every odd level from 1 to 41 is finished.
  for (int l = 1; l < 42; l += 2) save.mutable_level(l)->set_isfinished(true);
  AchievementFacts facts;
  bool beaten = false;
  facts.allBeatDeveloper = [&] { return beaten; };
  FakeStore notBeaten;
  checkAchievements(41, save, facts, notBeaten);
  EXPECT_EQ(notBeaten.unlocked.count("darkWorldDone"), 1u);
  EXPECT_EQ(notBeaten.unlocked.count("beatTheDev"), 0u);

  beaten = true;
  FakeStore missingOne;
  // beatTheDev follows the callback's answer. allDone also needs the achievements listed below to
  // be unlocked already.
  checkAchievements(41, save, facts, missingOne);
  EXPECT_EQ(missingOne.unlocked.count("beatTheDev"), 1u);
  EXPECT_EQ(missingOne.unlocked.count("allDone"), 0u);

  FakeStore everything;
  for (const char* n : {"cheater", "specialIn", "specialOut", "specialDir", "specialFloor", "specialPop",
                        "specialMath", "specialMag", "specialStack", "specialNb", "specialSwap"})
    everything.unlocked.insert(n);
  checkAchievements(41, save, facts, everything);
  EXPECT_EQ(everything.unlocked.count("allDone"), 1u);
}

TEST(Achievements, TheCompLevelWithoutAnEmptyIfAndThreeDistinctSolutions) {
  SaveFile save = freshSave();
  AchievementFacts facts;
  facts.boardHasEmptyIf = false;
  facts.threeDistinctSolutions = [] { return true; };
  FakeStore store;
  // The same facts grant specialIf on level 28 but not on level 26.
  checkAchievements(28, save, facts, store);
  EXPECT_EQ(store.unlocked.count("levelCompFinished"), 1u);
  EXPECT_EQ(store.unlocked.count("specialIf"), 1u);
  EXPECT_EQ(store.unlocked.count("specialComp"), 1u);
  FakeStore other;
  checkAchievements(26, save, facts, other);
  EXPECT_EQ(other.unlocked.count("specialIf"), 0u);
}

TEST(VictoryRecord, WithoutTheRunsScoresTheStoredScoresStay) {
  SaveFile save = freshSave();
  // With no run scores, the level is still marked finished and level 2 is opened, but the best
  // scores stay at -1.
  recordVictoryInSave(save, 0, nullptr);
  EXPECT_TRUE(save.level(0).isfinished());
  EXPECT_EQ(save.level(0).bestscores().monstersnb(), -1);
  EXPECT_TRUE(save.level(2).isunlocked());
}
