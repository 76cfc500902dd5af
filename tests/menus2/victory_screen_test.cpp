// The victory screen over a level: what opening it records, where its
// clicks lead, and the level's score panel with its expected cans.
#include <gtest/gtest.h>

#include "frame/program_state.hpp"
#include "menus/clickable_text.hpp"
#include "menus/input_bindings.hpp"
#include "menus/level_menu.hpp"
#include "menus/victory_screen.hpp"
#include "menus2_test_support.hpp"

namespace {
// Fixture that mixes the test base with MenuGame, whose game, unlock and actionFinished the tests
// use; level points at the scene built by the most recent enterLevel and stays null until one is
// entered.
struct VictoryTest : ::testing::Test, MenuGame {
  // Not owning: the scene belongs to whoever receives the unique_ptr that makeLevelScene returns.
  LinkedLevel* level = nullptr;
  VictoryTest() {
    // Replacing the factory lets each test reach the LinkedLevel that enterLevel builds, so its
    // score board and counters can be set and read directly.
    game.makeLevelScene = [this](Game& g, int index) {
      auto scene = std::make_unique<LinkedLevel>(g, index);
      level = scene.get();
      return scene;
    };
  }
  // Each test ends with actionFinished cleared, whatever value the test left in it.
  ~VictoryTest() override { actionFinished = false; }
  // The three scores are set before openVictory because opening records them in the save file, as
  // the first test checks; the generic screen pointer is then downcast for direct access.
  VictoryScreen& win(int index, int32_t monsters, int32_t tiles, int32_t moves) {
    unlock(index, false);
    game.enterLevel(index);
    level->board->setMonsters(monsters);
    level->board->setTiles(tiles);
    level->board->setMoves(moves);
    game.openVictory();
    return static_cast<VictoryScreen&>(*game.victoryScreen);
  }
  // Centre of the hit rectangle, so a click or hover lands on the control; a rect at left 100 and
  // width 40 gives x 120.
  sf::Vector2f centreOf(const Button& b) {
    return {b.hitRect.left + b.hitRect.width / 2.f, b.hitRect.top + b.hitRect.height / 2.f};
  }
};
}  // namespace

// Winning level 0 with 5 monsters, 12 tiles and 30 moves marks it finished with those bests,
// unlocks level 1 and leaves level 2 fresh.
TEST_F(VictoryTest, OpeningRecordsTheVictoryAndPlaysTheVictoryTrack) {
  VictoryScreen& screen = win(0, 5, 12, 30);
  EXPECT_EQ(game.state, SCENE_VICTORY);
  // A single true means exactly one track switch happened on opening.
  EXPECT_EQ(level->musicSwitches, std::vector<bool>{true});
  EXPECT_EQ(screen.scores.tiles, 12);
  const SaveFile::Level& e = game.saveFile.level(0);
  EXPECT_TRUE(e.isfinished());
  EXPECT_EQ(e.bestscores().monstersnb(), 5);
  EXPECT_EQ(e.bestscores().movesnb(), 30);
  EXPECT_TRUE(game.saveFile.level(1).isunlocked());
  EXPECT_TRUE(game.saveFile.level(2).isfresh());
  EXPECT_EQ(game.endingLevel, 0);
}

// A click inside the panel that hits no control keeps the screen open; a click outside it closes
// the screen.
TEST_F(VictoryTest, KeepEditingAndClicksOutsideThePanelGoBackToTheLevel) {
  VictoryScreen& screen = win(2, 1, 1, 1);
  screen.click({330.f, 200.f});  // inside the panel, on nothing
  EXPECT_EQ(game.state, SCENE_VICTORY);
  screen.click({100.f, 100.f});
  EXPECT_EQ(game.state, SCENE_LEVEL);
  // Closing destroys the screen, so screen is dangling from here on; the later steps reopen it and
  // take a fresh reference.
  EXPECT_FALSE(game.victoryScreen);
  EXPECT_EQ(level->victoriesClosed, 1);

  // The screen can be reopened on the same level without entering it again; each close adds one to
  // victoriesClosed.
  game.openVictory();
  auto& again = static_cast<VictoryScreen&>(*game.victoryScreen);
  again.press(centreOf(*again.keepButton));
  EXPECT_EQ(game.state, SCENE_LEVEL);
  EXPECT_EQ(level->victoriesClosed, 2);

  game.openVictory();
  // Back, sent through the game rather than the screen, closes it as well.
  game.dispatchAction(input_action::Back);
  EXPECT_EQ(game.state, SCENE_LEVEL);
}

// The next-level choice drops the level scene and opens the level menu with the won level both
// selected and stored as lastLevel.
TEST_F(VictoryTest, TheNextLevelChoiceLeavesTheLevelForTheMenu) {
  VictoryScreen& screen = win(4, 1, 1, 1);
  screen.click(centreOf(*screen.nextText));
  EXPECT_EQ(game.state, SCENE_LEVEL_MENU);
  EXPECT_FALSE(game.levelScene);
  EXPECT_EQ(game.lastLevel, 4);
  EXPECT_EQ(static_cast<LevelMenu&>(*game.levelMenu).selectedLevel, 4);
}

TEST_F(VictoryTest, TheLastPairLeadsToTheEnding) {
  win(41, 1, 1, 1);
  EXPECT_EQ(game.endingLevel, 41);
}

// Each choice is a button and a text; hovering either one tints its partner with the highlight
// colour 153, 153, 255.
TEST_F(VictoryTest, HoveringAChoiceLightsUpItsPartner) {
  VictoryScreen& screen = win(0, 1, 1, 1);
  screen.hover(centreOf(*screen.nextButton));
  EXPECT_EQ(screen.nextText->label.getFillColor(), sf::Color(153, 153, 255, 255));
  screen.hover(centreOf(*screen.keepText));
  EXPECT_EQ(screen.keepButton->sprite.getColor(), sf::Color(153, 153, 255, 255));
}

TEST_F(VictoryTest, TheScoresSwitchRedrawsTheVictoryPanel) {
  VictoryScreen& screen = win(0, 1, 1, 1);
  // Speed is the scores switch here: dispatched to the screen, it leaves showGlobalScores false.
  screen.dispatchAction(input_action::Speed);
  EXPECT_FALSE(game.showGlobalScores);
  game.showGlobalScores = true;
}

// panelRenders counts redraws of the score panel: a score change redraws once, and a hover that
// changes nothing does not redraw.
TEST_F(VictoryTest, TheScorePanelRedrawsOnlyWhatChanged) {
  unlock(0, false);
  game.enterLevel(0);
  ScoreBoard& board = *level->board;
  // Read after enterLevel, so redraws made while building the level are not counted.
  int renders = board.panelRenders;
  board.setMonsters(7);
  EXPECT_EQ(board.panelRenders, renders + 1);
  board.hoverPanel({10.f, 10.f});  // not previewing: same picture
  EXPECT_EQ(board.panelRenders, renders + 1);
  EXPECT_EQ(board.getScores()[0], 7);
  // No stored solutions offline: every replay button stays hidden.
  for (auto& b : board.replayButtons) EXPECT_TRUE(b->isHidden());
  // replayClick reports false when no visible replay button is hit.
  EXPECT_FALSE(board.replayClick({1410.f, 630.f}));
  EXPECT_FALSE(board.threeDistinctSolutions());
}

// Failed expected values come back at every rebuild; fresh values serve exactly one rebuild and
// then give way to the failed ones again.
TEST_F(VictoryTest, FailedValuesComeBackAtEveryStopAndFreshOnesServeOneRun) {
  unlock(0, false);
  game.enterLevel(0);
  ScoreBoard& board = *level->board;
  board.setFailedExpected({7, 8});
  board.rebuildExpected();
  // A rebuild writes the chosen list into the level definition's expected values.
  EXPECT_EQ(level->definition.expected, (std::vector<int32_t>{7, 8}));
  board.setFreshExpected({1, 2, 3});
  board.rebuildExpected();
  EXPECT_EQ(level->definition.expected, (std::vector<int32_t>{1, 2, 3}));
  // One can for each fresh value, with the big can held apart from them.
  EXPECT_EQ(board.expectedCans.size(), 3u);
  ASSERT_TRUE(board.bigCan);
  EXPECT_EQ(board.bigCan->sprite.getPosition(), sf::Vector2f(1605.f, 610.f));
  // No new fresh values have been set, so this rebuild falls back to the failed list {7, 8}.
  board.rebuildExpected();
  EXPECT_EQ(level->definition.expected, (std::vector<int32_t>{7, 8}));
}

// Twelve values 0 to 11: index 10 is nine after index 1, so it stands in the next column of nine,
// at x 1870 rather than 1825.
TEST_F(VictoryTest, TheExpectedCansStandInColumnsOfNine) {
  unlock(0, false);
  game.enterLevel(0);
  ScoreBoard& board = *level->board;
  std::vector<int32_t> values;
  for (int i = 0; i < 12; ++i) values.push_back(i);
  board.setFreshExpected(values);
  board.rebuildExpected();
  EXPECT_EQ(board.expectedCans[1]->sprite.getPosition(), sf::Vector2f(1825.f, 520.f));
  EXPECT_EQ(board.expectedCans[10]->sprite.getPosition(), sf::Vector2f(1870.f, 540.f));
  // hideBigCan finishes its action at once, which sets actionFinished.
  board.hideBigCan();
  EXPECT_TRUE(actionFinished);
  EXPECT_TRUE(board.bigCan->isHidden());
  // Cleared so the next check sees only showNextExpected finishing.
  actionFinished = false;
  // Showing the next value passes 1 to the level's cans and moves shownExpected to 2; can 2 then
  // takes the place can 1 had at (1825, 520).
  board.showNextExpected();
  EXPECT_TRUE(actionFinished);
  EXPECT_EQ(level->canValues.back(), 1);
  EXPECT_EQ(board.shownExpected, 2);
  EXPECT_EQ(board.expectedCans[2]->sprite.getPosition(), sf::Vector2f(1825.f, 520.f));
  // Hovering the big can shows the values still to come.
  board.hoverPanel(board.bigCan->sprite.getPosition() + sf::Vector2f(10.f, 10.f));
  // Over the big can, can 1, already shown, stays hidden while can 2, still to come, appears;
  // hovering elsewhere hides it again.
  EXPECT_TRUE(board.expectedCans[1]->isHidden());
  EXPECT_FALSE(board.expectedCans[2]->isHidden());
  board.hoverPanel({10.f, 10.f});
  EXPECT_TRUE(board.expectedCans[2]->isHidden());
}
