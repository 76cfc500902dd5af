// Scene switches and the layers while they are walked.
#include <gtest/gtest.h>

#include <functional>

#include "frame/ending_scene.hpp"
#include "frame/program_state.hpp"
#include "frame/text_window.hpp"
#include "frame_test_support.hpp"

namespace {
class StepAsset : public Asset {
 public:
  // frozen is cleared so that the game's update walk counts this asset's update calls in the tests
  // below.
  explicit StepAsset(Game& g) : Asset(g, "", {0, 0}, {0.f, 0.f}) { frozen = false; }
  void update(int64_t) override {
    ++updates;
    if (onUpdate) onUpdate();
  }
  int updates = 0;
  std::function<void()> onUpdate;
};

// Counters the scene factories and LoggedLevel write into, read by the tests.
struct SceneLog {
  int levelScenesAlive = 0;
  int levelMenusBuilt = 0;
  int victoriesClosed = 0;
};

class LoggedLevel : public CountingLevelScene {
 public:
  // The constructor and destructor keep levelScenesAlive equal to the number of LoggedLevel
  // objects alive.
  LoggedLevel(SceneLog& log, int level) : CountingLevelScene(level), log_(log) { ++log_.levelScenesAlive; }
  ~LoggedLevel() override { --log_.levelScenesAlive; }
  void victoryClosed() override { ++log_.victoriesClosed; }

 private:
  SceneLog& log_;
};

struct GameScenes : ::testing::Test {
  TempWorkingDir dir;
  Game game{Game::Bare{}};
  SceneLog log;
  // The factories are replaced so that the scenes the Game builds are test types whose creation
  // and destruction can be counted.
  GameScenes() {
    game.makeLevelMenu = [this](Game&) {
      ++log.levelMenusBuilt;
      return std::make_unique<LevelMenuScene>();
    };
    game.makeLevelScene = [this](Game&, int level) { return std::make_unique<LoggedLevel>(log, level); };
    game.makeVictoryScreen = [](Game&) { return std::make_unique<VictoryScene>(); };
  }
  // Scene switches may leave instantMode set, and it is a global.
  ~GameScenes() override { instantMode = false; }
};
}  // namespace

// remover on layer 1 takes out the layer-2 asset before its turn. pusher on layer 3 adds an asset
// on its first update only, and that asset first runs on the next step.
TEST_F(GameScenes, AnAssetRemovedDuringTheWalkIsNotUpdatedAndOnePushedWaitsForTheNextStep) {
  StepAsset remover(game), removed(game), pusher(game), pushed(game);
  remover.onUpdate = [&] { game.removeFromLayers(&removed); };
  pusher.onUpdate = [&] {
    if (pusher.updates == 1) game.pushToLayer(3, &pushed);
  };
  game.pushToLayer(1, &remover);
  game.pushToLayer(2, &removed);
  game.pushToLayer(3, &pusher);
  game.update(16666);
  EXPECT_EQ(removed.updates, 0);
  EXPECT_EQ(pushed.updates, 0);
  game.update(16666);
  EXPECT_EQ(pushed.updates, 1);
  EXPECT_EQ(remover.updates, 2);
}

// The menu switch clears the layers mid-walk, so the layer-4 asset is never reached.
TEST_F(GameScenes, AStepThatSwitchesSceneSkipsEveryAssetTheSwitchCleared) {
  StepAsset switcher(game), later(game);
  switcher.onUpdate = [&] { game.goToLevelMenu(); };
  game.pushToLayer(1, &switcher);
  game.pushToLayer(4, &later);
  game.update(16666);
  EXPECT_EQ(later.updates, 0);
  EXPECT_EQ(game.state, SCENE_LEVEL_MENU);
}

// The same asset sits on layers 0 and 14. A switch empties layers 0–14, but layer 15 keeps its
// asset.
TEST_F(GameScenes, LayersAreClearedAtSwitchesButTheFifteenthKeepsThePointer) {
  StepAsset a(game), top(game);
  game.pushToLayer(0, &a);
  game.pushToLayer(14, &a);
  game.pushToLayer(15, &top);
  game.goToLevelMenu();
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(game.layer(i).empty()) << i;
  ASSERT_EQ(game.layer(15).size(), 1u);
  game.enterLevel(3);
  game.openVictory();
  game.pushToLayer(13, &a);
  game.closeVictory();  // opening and closing the victory screen clear nothing
  EXPECT_EQ(game.layer(13).size(), 1u);
  EXPECT_EQ(log.victoriesClosed, 1);
  EXPECT_EQ(game.state, SCENE_LEVEL);
}

// Entering level 7 from level 4 records 4 as lastLevel. It builds a level menu that is gone after
// the switch, and only one LoggedLevel is still alive.
TEST_F(GameScenes, EnteringALevelFromALevelLeavesItFirstAndKeepsNothingLeavingBuilt) {
  game.enterLevel(4);
  int menusBefore = log.levelMenusBuilt;
  game.enterLevel(7);
  EXPECT_EQ(game.lastLevel, 4);
  EXPECT_EQ(log.levelMenusBuilt, menusBefore + 1);  // leaving built a level menu...
  EXPECT_EQ(game.levelMenu, nullptr);               // ...that did not outlive the switch
  EXPECT_EQ(log.levelScenesAlive, 1);
  EXPECT_EQ(game.levelScene->level(), 7);
  EXPECT_EQ(game.state, SCENE_LEVEL);
}

TEST_F(GameScenes, LeavingALevelStopsInstantStepping) {
  game.enterLevel(2);
  instantMode = true;
  game.leaveLevel();
  EXPECT_FALSE(instantMode);
  EXPECT_EQ(game.state, SCENE_LEVEL_MENU);
  EXPECT_EQ(game.lastLevel, 2);
}

// Leaving level 41 with endingLevel 41 opens the ending and resets endingLevel to 0. The later
// exit from level 40 therefore shows no ending.
TEST_F(GameScenes, LeavingTheLastLevelWonShowsTheEndingOnceThenTheLevelMenu) {
  game.enterLevel(41);
  game.openVictory();
  game.endingLevel = 41;
  game.leaveLevel();
  ASSERT_NE(game.ending, nullptr);
  EXPECT_TRUE(game.ending->dark);
  EXPECT_EQ(game.state, SCENE_ENDING);
  EXPECT_EQ(game.endingLevel, 0);
  EXPECT_EQ(game.victoryScreen, nullptr);
  game.closeEnding();
  EXPECT_EQ(game.ending, nullptr);
  EXPECT_EQ(game.state, SCENE_LEVEL_MENU);
  game.enterLevel(40);
  game.leaveLevel();
  EXPECT_EQ(game.ending, nullptr);
}

TEST_F(GameScenes, TheEndingFadesInTellsItsPagesAndFadesOutIntoTheLevelMenu) {
  game.endingLevel = 40;
  game.openEnding();
  EndingScene& ending = *game.ending;
  EXPECT_FALSE(ending.dark);
  int steps = 0;
  while (game.ending && game.ending->fadingIn && steps < 1000) {
    game.update(16666);
    ++steps;
  }
  EXPECT_NEAR(steps, 103, 1);  // 255 / 150 s at 60 steps a second
  ASSERT_NE(game.ending, nullptr);
  EXPECT_TRUE(game.ending->textWindow->isOpen());
  EXPECT_EQ(game.ending->textWindow->autoAdvanceSeconds, 3);
  game.ending->textWindow->close();
  // Up to 200 steps are allowed for the fade-out that ends in the level menu.
  for (int i = 0; i < 200 && game.ending; ++i) game.update(16666);
  EXPECT_EQ(game.ending, nullptr);
  EXPECT_EQ(game.state, SCENE_LEVEL_MENU);
}
