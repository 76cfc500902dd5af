// Editing with the pointer: picking up, exchanging and dropping monsters,
// each edit written to the save slot.
#include <gtest/gtest.h>

#include "frame/monster_mouse.hpp"
#include "level_test_support.hpp"
#include "menus/input_routing.hpp"
#include "persistence/default_bindings.hpp"
#include "play/board_geometry.hpp"
#include "play/free_monster.hpp"

namespace {
struct Editing : ::testing::Test {
  void SetUp() override {
    f.game.pointer = std::make_unique<MonsterMouse>(f.game);
    storeProgram(f.game, 0, {"&+     ", "       ", "   7   ", "      ."});
    scene = &f.enter(0);
  }
  // Moves the carried monster so that its foot stands in the cell.
  // Returns the pointer position of the drop.
  sf::Vector2f aimAt(int column, int row) {
    Monster& carried = *f.game.pointer->carried;
    sf::Vector2f foot = footPoint(carried);
    sf::Vector2f target = gridToScreen(column, row) + sf::Vector2f{0.f, 66.f};
    carried.move(target - foot);
    return target;
  }
  sf::Vector2f onMonster(int column, int row) {
    InstructionMonster* m = scene->board().monsterOn(column, row, 0);
    sf::FloatRect b = m->getSprite().getGlobalBounds();
    return {b.left + m->hitBox.left + m->hitBox.width / 2, b.top + m->hitBox.top + m->hitBox.height / 2};
  }
  int stored(int column, int row) { return f.game.saveData().level(0).slot(0).map().monster(column + 7 * row); }
  LevelFixture f;
  LevelScene* scene = nullptr;
};
}  // namespace

TEST_F(Editing, PickAndDropOnAnotherMonsterExchangesThem) {
  scene->press(onMonster(3, 2));
  ASSERT_TRUE(f.game.pointer->carried);
  EXPECT_EQ(scene->board().pickOrigin, sf::Vector2i(3, 2));
  EXPECT_EQ(scene->board().monsterOn(3, 2, 0)->getSprite().getColor().a, 127);
  f.game.pointer->drop(aimAt(0, 0));
  EXPECT_EQ(scene->board().workCell(0, 0, 0), '7');
  EXPECT_EQ(scene->board().workCell(3, 2, 0), '&');
  EXPECT_EQ(stored(0, 0), monster_type::Nb + 7);
  EXPECT_EQ(stored(3, 2), monster_type::In);
  EXPECT_EQ(scene->board().monsterOn(3, 2, 0)->cell, sf::Vector2i(3, 2));
  EXPECT_FALSE(f.game.pointer->carried);
  EXPECT_EQ(scene->board().pickOrigin, sf::Vector2i(-1, -1));
}

TEST_F(Editing, DropBackOnItsOwnCellRestoresIt) {
  scene->press(onMonster(1, 0));
  f.game.pointer->drop(aimAt(1, 0));
  ASSERT_TRUE(scene->board().monsterOn(1, 0, 0));
  EXPECT_EQ(scene->board().monsterOn(1, 0, 0)->getSprite().getColor().a, 255);
  EXPECT_EQ(scene->board().workCell(1, 0, 0), '+');
}

TEST_F(Editing, PaletteMonsterOnAnOccupiedCellHandsTheOldOneToThePointer) {
  scene->board().heldAttributes[ATTR_MATH] = 3;
  scene->carryNew(KIND_MATH);
  f.game.pointer->drop(aimAt(3, 2));
  EXPECT_EQ(scene->board().workCell(3, 2, 0), '/');
  ASSERT_TRUE(f.game.pointer->carried);
  EXPECT_EQ(f.game.pointer->carried->symbol, '0');
  EXPECT_EQ(scene->board().heldAttributes[ATTR_DIGIT], 7);  // the old one keeps its digit
}

TEST_F(Editing, DroppedOffTheBoardStaysOnItsCell) {
  scene->press(onMonster(6, 3));
  f.game.pointer->carried->move({3000.f, 3000.f});
  scene->drop({1900.f, 1070.f});
  f.game.pointer->letGo();
  EXPECT_EQ(scene->board().workCell(6, 3, 0), '.');
  EXPECT_EQ(scene->board().monsterOn(6, 3, 0)->getSprite().getColor().a, 255);
}

// The carried monster hangs below the pointer: for a cell of the back row the
// pointer is above the board's edge while the monster's feet stand on the cell.
TEST_F(Editing, BackRowIsReachedWithThePointerJustAboveTheBoard) {
  sf::Vector2f start = onMonster(3, 2);
  scene->press(start);
  ASSERT_TRUE(f.game.pointer->carried);
  sf::Vector2f foot = footPoint(*f.game.pointer->carried);
  sf::Vector2f pointer = start + (gridToScreen(4, 0) + sf::Vector2f{0.f, 66.f} - foot);
  ASSERT_FALSE(isOnBoard(sf::Vector2i(pointer)));
  scene->hover(pointer);
  EXPECT_TRUE(scene->board().dropShadow->isVisible());
  f.game.pointer->drop(pointer);
  EXPECT_EQ(scene->board().workCell(4, 0, 0), '7');
  EXPECT_EQ(scene->board().workCell(3, 2, 0), ' ');
  EXPECT_EQ(stored(4, 0), monster_type::Nb + 7);
}

TEST_F(Editing, SecondaryPressCyclesTheAttributeAndSaves) {
  scene->secondaryPress(onMonster(1, 0));
  EXPECT_EQ(scene->board().workCell(1, 0, 0), '-');
  EXPECT_EQ(stored(1, 0), monster_type::MathMinus);
}

// On a slow machine a click may come before a frame has moved the pointer to
// it: the click acts where it was made, not where the pointer was drawn.
TEST_F(Editing, AClickPicksUpWhereItWasMadeBeforeAFrameFollowedTheMouse) {
  f.game.renderWindow().create(sf::VideoMode(1920, 1080), "click");
  addDefaultBindings(*f.game.saveData().mutable_options());
  f.game.pointer->placeAt({1800.f, 1000.f});
  sf::Vector2f at = onMonster(3, 2);
  sf::Event e;
  e.type = sf::Event::MouseButtonPressed;
  e.mouseButton = {sf::Mouse::Left, static_cast<int>(at.x), static_cast<int>(at.y)};
  routeEvent(f.game, e);
  ASSERT_TRUE(f.game.pointer->carried);
  EXPECT_EQ(scene->board().pickOrigin, sf::Vector2i(3, 2));
  EXPECT_EQ(f.game.pointer->pointerPosition(), sf::Vector2f(static_cast<int>(at.x), static_cast<int>(at.y)));
  f.game.pointer->letGo();
  f.game.renderWindow().close();
}
