// Where the level buttons sit, which way the fog stands and who blocks input.
#include <gtest/gtest.h>

#include "menus/level_menu_rules.hpp"
#include "persistence/save_defaults.hpp"

namespace {
SaveFile freshSave() {
  SaveFile save;
  // The fog tests below read these defaults as leaving level 0 unlocked and fresh and level 1
  // still locked.
  fillDefaults(save, {}, "english");
  return save;
}

void unlock(SaveFile& save, int level, bool fresh) {
  // A fresh level is one that has just opened; it still waits for its fog reveal and fade-in.
  save.mutable_level(level)->set_isunlocked(true);
  save.mutable_level(level)->set_isfresh(fresh);
}
}  // namespace

// x steps by 270 across a row of three (pair % 3). Pairs 0 to 11 climb from y 900 by 270 a row
// (pair 8 is in row 2, so y 360), and pairs 12 to 20 descend from y 1170 (pair 20 is in row 2
// below, so y 1710).
TEST(LevelMenuRules, ButtonsSitInRowsOfThreeAboveAndBelowTheGround) {
  struct Case {
    int pair;
    float x, y;
  } cases[] = {{0, 230, 900},  {1, 500, 900},  {2, 770, 900},  {3, 230, 630},  {8, 770, 360},
               {11, 770, 90},  {12, 230, 1170}, {14, 770, 1170}, {15, 230, 1440}, {20, 770, 1710}};
  for (const Case& c : cases) {
    sf::Vector2f p = levelButtonPosition(c.pair);
    EXPECT_EQ(p.x, c.x) << "pair " << c.pair;
    EXPECT_EQ(p.y, c.y) << "pair " << c.pair;
  }
}

// Pairs 0 to 2 are letters padded to two characters, pairs 3 to 11 are +1 to +9, and pairs 12 to
// 20 are -1 to -9.
TEST(LevelMenuRules, TitleIdsOfTheFirstPairsTakeALeadingSpace) {
  EXPECT_EQ(menuTitleId(0), " A");
  EXPECT_EQ(menuTitleId(2), " C");
  EXPECT_EQ(menuTitleId(3), "+1");
  EXPECT_EQ(menuTitleId(12), "-1");
  EXPECT_EQ(menuTitleId(20), "-9");
}

TEST(LevelMenuRules, TheMenuOpensOnTheLastLevelElseOnTheWorldsFirst) {
  SaveFile save = freshSave();
  // -1 stands for no last level: the light world opens on level 0 and the dark world on level 1,
  // its dark twin; a real last level such as 17 is used as it is.
  EXPECT_EQ(initialMenuLevel(-1, save), 0);
  save.set_isdarkworld(true);
  EXPECT_EQ(initialMenuLevel(-1, save), 1);
  EXPECT_EQ(initialMenuLevel(17, save), 17);
}

TEST(LevelMenuRules, FogOfANewSaveRevealsRowAFromAbove) {
  SaveFile save = freshSave();
  // The top edge sits at -90 with no row open and rises 270 for each row that holds an unlocked
  // level, so light A gives -360, revealed because level 0 is still fresh.
  FogHeights f = fogHeights(save, 0);
  EXPECT_EQ(f.top, -360);
  EXPECT_TRUE(f.revealTop);
  EXPECT_EQ(f.bottom, 900);
  EXPECT_FALSE(f.revealBottom);
  // The dark world's A is locked: its fog stays one row lower.
  FogHeights dark = fogHeights(save, 1);
  EXPECT_EQ(dark.top, -90);
  EXPECT_FALSE(dark.revealTop);
}

TEST(LevelMenuRules, TheFogClimbsWithEachUnlockedRow) {
  SaveFile save = freshSave();
  save.mutable_level(0)->set_isfresh(false);
  struct Step {
    int level;
    int top;
  } steps[] = {{6, -630}, {12, -900}, {18, -1170}};
  for (const Step& s : steps) {
    unlock(save, s.level, false);
    EXPECT_EQ(fogHeights(save, 0).top, s.top) << "level " << s.level;
  }
}

TEST(LevelMenuRules, TheLowerFogWaitsAboveUntilThePlayerScrollsDown) {
  SaveFile save = freshSave();
  save.mutable_level(0)->set_isfresh(false);
  // Level 24 is pair 12, the first row below the ground; the lower fog moves down only while the
  // save is below, and it reveals only while that level is fresh.
  unlock(save, 24, true);
  save.set_isabove(true);
  FogHeights above = fogHeights(save, 0);
  EXPECT_EQ(above.bottom, 900);
  EXPECT_FALSE(above.revealBottom);
  save.set_isabove(false);
  FogHeights below = fogHeights(save, 0);
  EXPECT_EQ(below.bottom, 1170);  // reached through a reveal from 900
  EXPECT_TRUE(below.revealBottom);
  save.mutable_level(24)->set_isfresh(false);
  EXPECT_FALSE(fogHeights(save, 0).revealBottom);
  unlock(save, 30, false);
  // Levels 30 and 36 are pairs 15 and 18, one and two rows further down, so the bottom edge moves
  // down 270 each time.
  EXPECT_EQ(fogHeights(save, 0).bottom, 1440);
  unlock(save, 36, false);
  EXPECT_EQ(fogHeights(save, 0).bottom, 1710);
}

TEST(LevelMenuRules, TheDarkWorldsFogReadsTheDarkLevels) {
  SaveFile save = freshSave();
  unlock(save, 7, false);  // dark +? row 2 (pair 3)
  // The dark top follows its highest unlocked row even though dark A, level 1, is still locked.
  EXPECT_EQ(fogHeights(save, 1).top, -630);
  EXPECT_EQ(fogHeights(save, 0).top, -360);
}

TEST(LevelMenuRules, SecondSheetsDriftTwiceAsFastAndBottomSheetsAreUpsideDown) {
  FogRect top1 = fogSheetRect(0, 10), top2 = fogSheetRect(1, 10), bottom1 = fogSheetRect(2, 10),
          bottom2 = fogSheetRect(3, 10);
  EXPECT_EQ(top1.left, 10);
  EXPECT_EQ(top2.left, 120);
  EXPECT_EQ(top1.height, 1383);
  EXPECT_EQ(bottom1.top, 1383);
  // With top 1383 and a negative height, SFML draws the texture rectangle flipped vertically.
  EXPECT_EQ(bottom1.height, -1383);
  EXPECT_EQ(bottom2.left, 120);
}

TEST(LevelMenuRules, AFreshLevelBlocksInputOnlyOnTheHalfShown) {
  // The first argument is the pair and the second tells whether the upper half is shown: pairs 0
  // to 11 block only from above, and pair 12 blocks only from below.
  EXPECT_TRUE(freshBlocksInput(0, true));
  EXPECT_TRUE(freshBlocksInput(11, true));
  EXPECT_FALSE(freshBlocksInput(12, true));
  EXPECT_TRUE(freshBlocksInput(12, false));
  EXPECT_FALSE(freshBlocksInput(3, false));
}
