// The board of a level: what a first visit stores, which monster each
// character makes, floors of dark levels, and edits written to the save slot.
#include <gtest/gtest.h>

#include <typeinfo>

#include "level_test_support.hpp"
#include "language/headless_runner.hpp"
#include "play/board_geometry.hpp"
#include "play/monster_cursor.hpp"

namespace {
// Reads the monster type saved for one cell of a slot. The cell is a flat index: column + 7 * row
// on a 7-by-4 floor, so (3, 2) is cell 17.
int storedAt(Game& game, int level, int slot, int cell) {
  return game.saveData().level(level).slot(slot).map().monster(cell);
}
}  // namespace

// With no saved entry for level 0, entering it must create the entry itself: three slots, the
// first one selected, and every score at -1 for not yet set.
TEST(Board, FirstVisitCreatesThreeSlotsWithUnsetScores) {
  LevelFixture f;
  LevelScene& scene = f.enter(0);
  const SaveFile::Level& entry = f.game.saveData().level(0);
  ASSERT_EQ(entry.slot_size(), 3);
  EXPECT_EQ(entry.lastslot(), 0);
  for (const auto& slot : entry.slot()) {
    EXPECT_EQ(slot.scores().monstersnb(), -1);
    EXPECT_EQ(slot.scores().tilesnb(), -1);
    EXPECT_EQ(slot.scores().movesnb(), -1);
    // Light levels store only 28 cells. The dark level below stores 196, which is 7 floors of 28.
    EXPECT_EQ(slot.map().monster_size(), 28);  // light level: one floor
  }
  // All three hold the level's own board at first.
  for (int i = 0; i < 28; ++i) {
    // cellPosition turns the flat index back into column and row, so the saved cell can be
    // compared with the level's own grid on floor 0.
    GridPos p = cellPosition(i);
    int type = monsterTypeOfCharacter(scene.board().levelGrid[0][p.row][p.column]);
    EXPECT_EQ(storedAt(f.game, 0, 1, i), type);
    EXPECT_EQ(storedAt(f.game, 0, 0, i), type);
  }
  EXPECT_EQ(scene.board().floor, 0);
  // Texture names carry the floor label: floor 0 uses "1F", and height -2 uses "B2F" (see the
  // dark-level test).
  EXPECT_EQ(scene.board().background->textureName, "background-1F");
  EXPECT_EQ(scene.board().tiles->textureName, "tiles-1F");
}

// Each row pairs a board character with its representative symbol and attribute. For example, '^'
// is the Direction '>' with attribute 1, '/' is the Math '+' with attribute 3, and '7' is the Nb
// '0' with attribute 7.
TEST(Board, EachCharacterMakesItsMonsterWithItsAttribute) {
  struct Case {
    char c;
    char symbol;
    int attribute;
    const char* className;
  };
  const Case cases[] = {
      {'&', '&', 0, "MonsterIn"},   {'.', '.', 0, "MonsterOut"},       {'^', '>', 1, "MonsterDirection"},
      {'v', '>', 3, "MonsterDirection"}, {'*', '+', 2, "MonsterMath"}, {'/', '+', 3, "MonsterMath"},
      {'7', '0', 7, "MonsterNb"},   {'|', '_', 1, "MonsterIf"},        {'g', 'p', 1, "MonsterMag"},
      {'l', 'h', 1, "MonsterFloor"}, {'#', '#', 0, "MonsterJump"},     {':', ':', 0, "MonsterDup"},
      {'$', '$', 0, "MonsterPop"},  {'?', '?', 0, "MonsterSwap"},      {'`', '`', 0, "MonsterComp"},
  };
  LevelFixture f;
  for (const Case& c : cases) {
    std::unique_ptr<InstructionMonster> m = createBoardMonster(f.game, c.c, 2, 1, 0);
    ASSERT_TRUE(m) << c.c;
    EXPECT_EQ(m->symbol, c.symbol) << c.c;
    EXPECT_EQ(m->attribute(), c.attribute) << c.c;
    EXPECT_EQ(m->boardChar(), c.c);
    // typeid names are implementation-defined, so the test only asks that the class name appears
    // somewhere inside.
    EXPECT_NE(std::string(typeid(*m).name()).find(c.className), std::string::npos) << c.c;
    EXPECT_EQ(m->cell, sf::Vector2i(2, 1));
  }
  // A blank or unknown character yields an empty pointer, not a monster.
  EXPECT_FALSE(createBoardMonster(f.game, ' ', 0, 0, 0));
  EXPECT_FALSE(createBoardMonster(f.game, 'x', 0, 0, 0));
  // The If shows its second form mirrored.
  EXPECT_TRUE(createBoardMonster(f.game, '|', 0, 0, 0)->isFlipped());
  EXPECT_FALSE(createBoardMonster(f.game, '_', 0, 0, 0)->isFlipped());
}

TEST(Board, MonstersStandAtTheirCellWithTheirOffset) {
  LevelFixture f;
  auto math = createBoardMonster(f.game, '+', 3, 2, 0);
  EXPECT_EQ(math->getSprite().getPosition(), gridToScreen(3, 2) + sf::Vector2f(-52.f, -100.f));
  // The Math monster is the one with a second sprite. The ASSERT stops the test before a null
  // companion would be dereferenced.
  ASSERT_TRUE(math->companion);
  EXPECT_EQ(math->companion->getSprite().getPosition(), gridToScreen(3, 2) + sf::Vector2f(-7.f, -100.f));
  EXPECT_EQ(math->hitBox, sf::FloatRect(30.f, 0.f, 70.f, 190.f));
}

TEST(Board, SavedProgramIsLoadedAndEditsAreCommitted) {
  LevelFixture f;
  // Four rows of seven cells make up floor 0. The five non-blank characters (&, >, v, 9, .)
  // account for monstersCount 5.
  storeProgram(f.game, 2, {"&>  v  ", "       ", "   9   ", "      ."});
  LevelScene& scene = f.enter(2);
  Board& board = scene.board();
  EXPECT_EQ(board.workCell(0, 0, 0), '&');
  EXPECT_EQ(board.workCell(4, 0, 0), 'v');
  ASSERT_TRUE(board.monsterOn(3, 2, 0));
  EXPECT_EQ(board.monsterOn(3, 2, 0)->attribute(), 9);
  EXPECT_EQ(scene.monstersCount, 5);

  // Click on the digit: 9 becomes 0, in the board and in the save slot.
  board.editAttribute(3, 2, kCodeClick);
  // A click on digit 9 wraps it to 0. The save slot then holds Nb with no offset; digit 7 would be
  // stored as Nb + 7.
  EXPECT_EQ(board.workCell(3, 2, 0), '0');
  EXPECT_EQ(storedAt(f.game, 2, 0, 3 + 7 * 2), monster_type::Nb);

  // A placed monster takes the remembered attribute; commit stores it.
  board.heldAttributes[ATTR_MATH] = 2;
  board.placeMonster('+', 5, 1);
  EXPECT_EQ(board.workCell(5, 1, 0), '*');
  board.commit();
  EXPECT_EQ(storedAt(f.game, 2, 0, 5 + 7 * 1), monster_type::MathProd);
  EXPECT_EQ(scene.monstersCount, 6);

  // Picking up remembers the attribute and leaves a ghost.
  EXPECT_EQ(board.pickUp(4, 0), KIND_DIRECTION);
  EXPECT_EQ(board.heldAttributes[ATTR_DIRECTION], 3);
  EXPECT_EQ(board.pickOrigin, sf::Vector2i(4, 0));
  EXPECT_EQ(board.pickUp(1, 3), KIND_EMPTY);

  // Slots: another slot shows its own program; switching back restores it.
  board.selectSlot(1);
  EXPECT_EQ(f.game.saveData().level(2).lastslot(), 1);
  // Slot 1 never received the '*', so after the switch the cell is blank. Switching back shows
  // slot 0's committed edit again.
  EXPECT_EQ(board.workCell(5, 1, 0), ' ');
  board.selectSlot(0);
  EXPECT_EQ(board.workCell(5, 1, 0), '*');
}

TEST(Board, ResetAndPackedMapsRebuildTheProgram) {
  LevelFixture f;
  LevelScene& scene = f.enter(0);
  Board& board = scene.board();
  board.placeMonster('?', 6, 3);
  board.commit();
  // The reset discards the committed '?' and restores the level's own character in that cell.
  board.resetToLevel();
  EXPECT_EQ(board.workCell(6, 3, 0), board.levelGrid[0][3][6]);

  // Cell 0 an In, cell 5 an Out: bytes of the words after the marker.
  std::vector<int32_t> packed = {static_cast<int32_t>(kPackedSolutionMarker), monster_type::In,
                                 monster_type::Out << 8};
  board.loadPackedMap(packed);
  EXPECT_EQ(board.workCell(0, 0, 0), '&');
  EXPECT_EQ(board.workCell(5, 0, 0), '.');
  EXPECT_EQ(board.workCell(1, 0, 0), ' ');
  EXPECT_EQ(storedAt(f.game, 0, 0, 5), monster_type::Out);
  // The packed map replaces the whole program, so only the In and the Out are counted.
  EXPECT_EQ(scene.monstersCount, 2);
}

TEST(Board, DarkLevelOpensOnItsStartFloor) {
  LevelFixture f;
  // A dark level takes 28 rows, four per floor, with floor index f at rows 4f to 4f+3. Row 21 is
  // therefore floor 5, row 1.
  std::vector<std::string> rows(28, "       ");
  rows[5 * 4 + 1] = "  &    ";  // floor index 5 is B2F
  rows[0] = "   .   ";
  storeProgram(f.game, 3, rows);
  f.game.saveData().mutable_level(3)->set_startfloor(-2);
  LevelScene& scene = f.enter(3);
  Board& board = scene.board();
  EXPECT_EQ(board.floor, -2);
  EXPECT_EQ(board.background->textureName, "background-B2F");
  EXPECT_EQ(board.tiles->textureName, "tiles-B2F");
  ASSERT_TRUE(board.monsterOn(2, 1, 5));
  ASSERT_TRUE(board.monsterOn(3, 0, 0));
  EXPECT_TRUE(board.monsterOn(2, 1, 5)->isVisible());
  // Monsters on floors other than the one shown stay on the board but are hidden.
  EXPECT_FALSE(board.monsterOn(3, 0, 0)->isVisible());
  EXPECT_EQ(f.game.saveData().level(3).slot(0).map().monster_size(), 196);
  // The floor cursor starts at the same height as the board.
  EXPECT_EQ(scene.cursor().height, -2);
}

TEST(Board, OneRowWithAJump) {
  LevelFixture f;
  storeProgram(f.game, 0, {"       ", "&#  . .", "       ", "       "});
  LevelScene& scene = f.enter(0);
  // All the monsters stand on row 1, with a '#' among them. Adding an In on row 0 breaks that.
  EXPECT_TRUE(scene.board().allOnOneRowWithJump());
  scene.board().placeMonster('&', 0, 0);
  EXPECT_FALSE(scene.board().allOnOneRowWithJump());
  EXPECT_TRUE(scene.board().containsChar('#'));
  EXPECT_FALSE(scene.board().containsChar('?'));
}
