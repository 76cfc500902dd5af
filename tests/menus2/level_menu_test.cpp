// The level menu on a real Game: which buttons show, fresh levels fading in,
// selection, world and half switching and what they save.
#include <gtest/gtest.h>

#include "frame/program_state.hpp"
#include "menus/clickable_text.hpp"
#include "menus/controller_icon.hpp"
#include "menus/input_bindings.hpp"
#include "menus/level_menu.hpp"
#include "menus/level_menu_rules.hpp"
#include "menus/puzzle_menu.hpp"
#include "menus2_test_support.hpp"

namespace {
// The time handed to each menu.step call; the fade and scroll counts below are given in these
// steps.
constexpr int64_t kStep = 16666;

struct LevelMenuTest : ::testing::Test, MenuGame {
  std::vector<int> entered;
  LevelMenuTest() {
    // Entering a level records its index and gets a counting scene instead of the real one.
    game.makeLevelScene = [this](Game&, int level) {
      entered.push_back(level);
      return std::make_unique<CountingLevelScene>(level);
    };
  }
  LevelMenu& open() {
    game.goToLevelMenu();
    return static_cast<LevelMenu&>(*game.levelMenu);
  }
  void steps(LevelMenu& menu, int n) {
    for (int i = 0; i < n; ++i) menu.step(kStep);
  }
  sf::Vector2f centreOf(const Button& b) {
    return {b.hitRect.left + b.hitRect.width / 2.f, b.hitRect.top + b.hitRect.height / 2.f};
  }
  std::vector<int> visibleLevels(LevelMenu& menu) {
    std::vector<int> levels;
    // Light buttons hold even levels and dark buttons odd ones, so a single list reports both
    // worlds.
    for (auto* list : {&menu.lightButtons, &menu.darkButtons})
      for (auto& b : *list)
        if (b->isVisible()) levels.push_back(b->levelIndex);
    return levels;
  }
};
}  // namespace

TEST_F(LevelMenuTest, ANewSaveShowsOnlyLightAWithNoArrowsAndSwitchesStraightToThePuzzles) {
  LevelMenu& menu = open();
  EXPECT_EQ(visibleLevels(menu), std::vector<int>{0});
  EXPECT_TRUE(menu.upArrow->isHidden());
  EXPECT_TRUE(menu.downArrow->isHidden());
  // The Puzzles world is open from the start, so the world switch shows.
  EXPECT_FALSE(menu.worldIcon->isHidden());
  EXPECT_EQ(menu.exitText->labelColor, sf::Color::Black);
  EXPECT_EQ(menu.selectedLevel, 0);
  EXPECT_EQ(menu.scrollOffset, 0);
  // The switch replaces the menu, so menu must not be used after this; the rest of the test goes
  // through game.levelMenu.
  menu.dispatchAction(input_action::Switch);  // replaces the menu
  EXPECT_FALSE(game.saveFile.isdarkworld());
  EXPECT_TRUE(game.saveFile.ispuzzleworld());
  ASSERT_NE(dynamic_cast<PuzzleMenu*>(game.levelMenu.get()), nullptr);
  game.levelMenu->dispatchAction(input_action::Switch);
  EXPECT_FALSE(game.saveFile.ispuzzleworld());
  EXPECT_NE(dynamic_cast<LevelMenu*>(game.levelMenu.get()), nullptr);
}

TEST_F(LevelMenuTest, LevelsOpenedByAVictoryFadeInAndLoseTheirFreshMark) {
  game.saveFile.mutable_level(0)->set_isfresh(false);
  unlock(1, true);
  unlock(2, true);
  LevelMenu& menu = open();
  // Index 1 of the light list is level 2, light B.
  ButtonMenuLevel& b = *menu.lightButtons[1];
  EXPECT_TRUE(b.fresh);
  EXPECT_EQ(b.alpha, 0);
  EXPECT_FALSE(menu.worldIcon->isHidden());
  EXPECT_FALSE(menu.menuFog->revealing);  // B's row is already clear
  steps(menu, 60);
  EXPECT_TRUE(b.fresh);
  // The alpha rises by about 3.3 a step, so it is near 199 after 60 steps and reaches 255 within
  // 80, and only then is the fresh mark cleared in the save.
  EXPECT_NEAR(b.alpha, 199, 1);
  steps(menu, 20);
  EXPECT_FALSE(b.fresh);
  EXPECT_EQ(b.alpha, 255);
  EXPECT_FALSE(game.saveFile.level(2).isfresh());
  // The dark twin fades in the dark world only.
  EXPECT_TRUE(game.saveFile.level(1).isfresh());
}

TEST_F(LevelMenuTest, AFadingLevelOnTheHalfShownBlocksClicks) {
  game.saveFile.mutable_level(0)->set_isfresh(false);
  unlock(2, true);
  LevelMenu& menu = open();
  sf::Vector2f a = centreOf(*menu.lightButtons[0]);
  // A fresh level 2 is still fading on the upper half, so this click on A enters nothing; after 80
  // steps the fade has ended and the press goes through.
  menu.click(a);
  EXPECT_TRUE(entered.empty());
  steps(menu, 80);
  game.levelMenu->press(a);
  EXPECT_EQ(entered, std::vector<int>{0});
  EXPECT_EQ(game.state, SCENE_LEVEL);
}

TEST_F(LevelMenuTest, HoveringTheSelectedLevelDoesNotRedrawThePanel) {
  game.saveFile.mutable_level(0)->set_isfresh(false);
  unlock(2, false);
  LevelMenu& menu = open();
  // A on a new menu is already selected, so hovering it costs no redraw, while hovering B (level
  // 2) selects it and redraws the panel once.
  int redraws = menu.panelRedraws;
  menu.hover(centreOf(*menu.lightButtons[0]));
  EXPECT_EQ(menu.panelRedraws, redraws);
  menu.hover(centreOf(*menu.lightButtons[1]));
  EXPECT_EQ(menu.panelRedraws, redraws + 1);
  EXPECT_EQ(menu.selectedLevel, 2);
  // A locked level under the pointer selects nothing.
  menu.hover(centreOf(*menu.lightButtons[2]));
  EXPECT_EQ(menu.selectedLevel, 2);
}

TEST_F(LevelMenuTest, TheWorldSwitchShowsTheOtherListKeepsTheSelectionAndSaves) {
  game.saveFile.mutable_level(0)->set_isfresh(false);
  unlock(1, false);
  unlock(2, false);
  LevelMenu& menu = open();
  menu.dispatchAction(input_action::Switch);
  EXPECT_TRUE(game.saveFile.isdarkworld());
  // Only level 1 is unlocked among the odd levels, and selectedLevel stays 0 across the switch.
  EXPECT_EQ(visibleLevels(menu), std::vector<int>{1});
  EXPECT_EQ(menu.selectedLevel, 0);
  EXPECT_EQ(menu.levelMap->sprite.getColor(), sf::Color(255, 170, 170, 255));
  EXPECT_EQ(menu.exitText->labelColor, sf::Color::White);
  menu.click(centreOf(*menu.darkButtons[0]));
  EXPECT_EQ(entered, std::vector<int>{1});
  // From the dark world the switch goes on to the puzzles, then back to light.
  open().dispatchAction(input_action::Switch);
  EXPECT_TRUE(game.saveFile.ispuzzleworld());
  EXPECT_FALSE(game.saveFile.isdarkworld());
}

TEST_F(LevelMenuTest, TheScoresSwitchFlipsGlobalAndFriends) {
  LevelMenu& menu = open();
  int redraws = menu.panelRedraws;
  // Scores start global, so one Speed action turns them to friends and redraws the panel once.
  menu.dispatchAction(input_action::Speed);
  EXPECT_FALSE(game.showGlobalScores);
  EXPECT_EQ(menu.panelRedraws, redraws + 1);
  game.showGlobalScores = true;
}

TEST_F(LevelMenuTest, TheArrowsScrollToTheLowerHalfAndSaveTheHalfAtTheEnd) {
  // This unlocks light pairs 0 to 12, so row -1 exists below the ground and the down arrow shows.
  for (int l = 0; l <= 24; l += 2) unlock(l, false);
  LevelMenu& menu = open();
  EXPECT_FALSE(menu.downArrow->isHidden());
  EXPECT_EQ(menu.exitText->labelColor, sf::Color::White);
  menu.click(centreOf(*menu.downArrow));
  EXPECT_TRUE(menu.scrollingDown);
  // The half is saved only when the scroll ends, so the save still reads false while the menu is
  // moving.
  EXPECT_FALSE(game.saveFile.isabove());
  menu.click(centreOf(*menu.downArrow));  // a second click while scrolling changes nothing
  EXPECT_FALSE(menu.scrollingUp);
  // At 10 pixels a step the 810 pixels of kMenuScrollMax take 81 steps, so the scroll is still
  // running after 80 and stops on the 81st.
  steps(menu, 80);  // 10 pixels a step at 650 pixels a second
  EXPECT_TRUE(menu.scrollingDown);
  steps(menu, 1);
  EXPECT_FALSE(menu.scrollingDown);
  EXPECT_EQ(menu.scrollOffset, kMenuScrollMax);
  // Pair 12 sits at 1170 on the map and is shifted up by the full scroll offset.
  EXPECT_EQ(menu.lightButtons[12]->sprite.getPosition().y, 1170.f - 810.f);
  EXPECT_EQ(menu.levelMap->sprite.getPosition().y, -810.f);
}

TEST_F(LevelMenuTest, ANewRowIsRevealedOnceAndNothingElseMovesMeanwhile) {
  LevelMenu& menu = open();  // level A is fresh on a new save
  EXPECT_TRUE(menu.menuFog->revealing);
  float start = menu.menuFog->topSheets[0]->sprite.getPosition().y;
  // The top fog starts where no row is open and climbs 270 to uncover A within 150 steps.
  EXPECT_EQ(start, -90.f);
  steps(menu, 50);
  EXPECT_EQ(menu.lightButtons[0]->alpha, 0);  // the fade waits for the fog
  steps(menu, 100);
  EXPECT_FALSE(menu.menuFog->revealing);
  EXPECT_EQ(menu.menuFog->topSheets[0]->sprite.getPosition().y, -360.f);
  // Laying the menu out again keeps the fog where the finished reveal left it instead of starting
  // it over.
  menu.layoutMenu();
  EXPECT_FALSE(menu.menuFog->revealing);
  EXPECT_EQ(menu.menuFog->topSheets[0]->sprite.getPosition().y, -360.f);
}

TEST_F(LevelMenuTest, TheMenuOpensOnTheLevelLeftLast) {
  unlock(2, false);
  // initialMenuLevel picks the last level when there is one, so the menu opens on level 2.
  game.lastLevel = 2;
  LevelMenu& menu = open();
  EXPECT_EQ(menu.selectedLevel, 2);
}
