// The animated parts of a run that hold state across steps: the Floor
// monster's trip between floors, the eater's place in its layer, and the
// score panel's steps after each matching can.
#include <gtest/gtest.h>

#include <algorithm>

#include "level_test_support.hpp"
#include "localization/translation_table.hpp"
#include "menus/score_board.hpp"
#include "play/monster_cursor.hpp"
#include "play/board_geometry.hpp"
#include "play/monster_final.hpp"
#include "play/monster_portal.hpp"

namespace {
constexpr int64_t kStep = 16667;

// A dark level whose cursor starts on 4F on an 'l': it is carried down to 3F
// and walks off that floor's right edge.
LevelScene& enterWithAFloorMonster(LevelFixture& f) {
  std::vector<std::string> rows(28, "       ");
  rows[0] = "l      ";
  storeProgram(f.game, 1, rows);
  f.game.saveData().mutable_level(1)->set_startfloor(3);
  return f.enter(1);
}
}  // namespace

TEST(FloorTrip, TheTravellerStaysOnItsCellAndIsOnlyPointedTo) {
  LevelFixture f;
  LevelScene& scene = enterWithAFloorMonster(f);
  InstructionMonster* traveller = scene.board().monsterOn(0, 0, 0);
  ASSERT_NE(traveller, nullptr);
  scene.launch();
  int i = 0;
  for (; i < 20000 && scene.board().inTransit == nullptr; ++i) f.game.update(kStep);
  ASSERT_EQ(scene.board().inTransit, traveller);
  EXPECT_EQ(scene.board().monsterOn(0, 0, 0), traveller);
  EXPECT_EQ(scene.board().floor, 2);  // the view followed the cursor to 3F
  EXPECT_EQ(scene.cursor().height, 2);
  EXPECT_TRUE(traveller->isVisible());
  // Leaving the level in the middle of the trip deletes it once.
  f.game.leaveLevel();
  EXPECT_EQ(f.game.levelScene, nullptr);
}

TEST(FloorTrip, StoppingMidTripRebuildsTheBoard) {
  LevelFixture f;
  LevelScene& scene = enterWithAFloorMonster(f);
  scene.launch();
  for (int i = 0; i < 20000 && scene.board().inTransit == nullptr; ++i) f.game.update(kStep);
  ASSERT_NE(scene.board().inTransit, nullptr);
  scene.launch();  // stops
  EXPECT_EQ(scene.board().inTransit, nullptr);
  EXPECT_EQ(scene.board().floor, 3);
  ASSERT_NE(scene.board().monsterOn(0, 0, 0), nullptr);
  EXPECT_EQ(scene.board().monsterOn(0, 0, 0)->getSprite().getPosition(), scene.board().monsterOn(0, 0, 0)->basePosition);
}

TEST(FloorTrip, TheMonsterGoesHomeAndTheCursorWalksOnBelow) {
  LevelFixture f;
  LevelScene& scene = enterWithAFloorMonster(f);
  InstructionMonster* traveller = scene.board().monsterOn(0, 0, 0);
  scene.launch();
  for (int i = 0; i < 200000 && !scene.halted; ++i) f.game.update(kStep);
  ASSERT_TRUE(scene.halted);
  EXPECT_EQ(scene.final().errorText, translate("errorStuck"));
  EXPECT_EQ(scene.board().inTransit, nullptr);
  EXPECT_EQ(scene.cursor().height, 2);
  EXPECT_EQ(scene.cursor().currentCell, sf::Vector2i(6, 0));
  EXPECT_EQ(scene.cursor().moves, 8);  // the 'l', then seven cells of 3F
  EXPECT_EQ(traveller->getSprite().getPosition(), traveller->basePosition);
  EXPECT_TRUE(traveller->isHidden());  // home on 4F, which is not shown
}

TEST(Eater, EveryStopLeavesItOnceInItsLayer) {
  LevelFixture f;
  LevelScene& scene = f.enter(0);
  for (int i = 0; i < 3; ++i) scene.stop();
  const auto& layer = f.game.layer(13);
  EXPECT_EQ(std::count(layer.begin(), layer.end(), static_cast<Asset*>(&scene.final())), 1);
  EXPECT_EQ(std::count(layer.begin(), layer.end(), static_cast<Asset*>(scene.final().speech.get())), 1);
}

TEST(ScorePanel, ShowsEachNextExpectedCanAndNothingPastTheLast) {
  LevelFixture f;
  std::srand(5);
  storeProgram(f.game, 2, readSolutionRows(2));
  LevelScene& scene = f.enter(2);
  ScoreBoard& panel = *scene.scorePanel();
  const std::vector<int32_t> expected = scene.final().expected;
  ASSERT_GE(expected.size(), 2u);
  ASSERT_NE(panel.bigCan, nullptr);
  scene.setSpeedLevel(2);
  scene.launch();
  int32_t lastShown = panel.shownExpected;
  for (int i = 0; i < 400000 && !scene.halted; ++i) {
    f.game.update(kStep);
    if (panel.shownExpected != lastShown) {
      // The big can shows the next value the eater waits for.
      ASSERT_LT(panel.shownExpected - 1, static_cast<int32_t>(expected.size()));
      lastShown = panel.shownExpected;
    }
  }
  ASSERT_EQ(f.game.state, SCENE_VICTORY);
  // One showNextExpected per matching can but the last.
  EXPECT_EQ(panel.shownExpected, static_cast<int32_t>(expected.size()));
  // The counters shown are the run's.
  EXPECT_EQ(panel.getScores(), (std::array<int32_t, 3>{scene.monstersCount, scene.tilesCount, scene.movesCount}));
}

TEST(MagRulers, ReachTheCellReceivedThenRestHidden) {
  LevelFixture f;
  storeProgram(f.game, 0, {"12g    ", "       ", "       ", "       "});  // reads (2, 1)
  LevelScene& scene = f.enter(0);
  auto* mag = dynamic_cast<MonsterMag*>(scene.board().monsterOn(2, 0, 0));
  ASSERT_NE(mag, nullptr);
  scene.setSpeedLevel(2);
  scene.launch();
  bool xSeen = false, ySeen = false;
  for (int i = 0; i < 20000 && !scene.halted; ++i) {
    f.game.update(kStep);
    if (!xSeen && mag->rulerX->isVisible() && mag->movingRuler < 0) {
      xSeen = true;
      EXPECT_EQ(mag->rulerX->getSprite().getPosition(),
                kMagRulerXRest + sf::Vector2f(4 * kTileHalfWidth, 4 * kTileHalfHeight));  // column 2, two cells on
    }
    if (!ySeen && mag->rulerY->isVisible() && mag->movingRuler < 0) {
      ySeen = true;
      EXPECT_EQ(mag->rulerY->getSprite().getPosition(),
                kMagRulerYRest + sf::Vector2f(-3 * kTileHalfWidth, 3 * kTileHalfHeight));  // row 1
    }
  }
  EXPECT_TRUE(xSeen);
  EXPECT_TRUE(ySeen);
  ASSERT_TRUE(scene.halted);
  EXPECT_TRUE(mag->rulerX->isHidden());
  EXPECT_TRUE(mag->rulerY->isHidden());
  EXPECT_EQ(mag->rulerX->getSprite().getPosition(), kMagRulerXRest);
}

TEST(NbCan, LeavesFromWhereItWasMade) {
  LevelFixture f;
  storeProgram(f.game, 0, {"5      ", "       ", "       ", "       "});
  LevelScene& scene = f.enter(0);
  auto* nb = dynamic_cast<MonsterNb*>(scene.board().monsterOn(0, 0, 0));
  ASSERT_NE(nb, nullptr);
  scene.launch();
  sf::Vector2f made(-1.f, -1.f);
  for (int i = 0; i < 20000 && !scene.halted; ++i) {
    f.game.update(kStep);
    if (nb->carriedItem && nb->clipIndex == 3 && nb->frameIndex == 4) made = nb->carriedItem->getSprite().getPosition();
    if (!scene.canFlights().empty() && scene.canFlights().front()->flying) {
      const MonsterPortal& flight = *scene.canFlights().front();
      ASSERT_NE(flight.departingCan, nullptr);
      // The flight has moved it down by at most one step so far.
      sf::Vector2f at = flight.departingCan->getSprite().getPosition();
      EXPECT_EQ(at.x, made.x);
      EXPECT_GE(at.y, made.y);
      EXPECT_LE(at.y - made.y, 100.f / 60.f + 0.01f);
      return;
    }
  }
  FAIL() << "no flight started";
}
