// The three forms of an instruction, floors and level numbering.
#include <gtest/gtest.h>

#include "language/grid.hpp"
#include "language/level_index.hpp"

// For every value below kInstructionCount, the value, character and monster type forms must
// convert into each other and back, and the type must lie in 1..31.
TEST(Conversions, EveryInstructionRoundTrips) {
  for (int v = 0; v < kInstructionCount; ++v) {
    char c = characterOfValue(v);
    SCOPED_TRACE(std::string("character ") + c);
    EXPECT_EQ(valueOfCharacter(c), v);
    int type = monsterTypeOfCharacter(c);
    EXPECT_GE(type, 1);
    EXPECT_LE(type, 31);
    EXPECT_EQ(characterOfMonsterType(type), c);
    EXPECT_NE(kindOfCharacter(c), KIND_EMPTY);
  }
}

TEST(Conversions, TypesAndValuesOfTheTable) {
  struct Case {
    int type;
    char character;
  };
  const Case cases[] = {{14, '0'}, {23, '9'}, {31, 'l'}, {9, '?'}, {27, '`'}, {1, '&'}, {2, '.'},
                        {24, '#'}, {25, '_'}, {26, '|'}, {28, 'p'}, {29, 'g'}, {30, 'h'}, {3, '>'}};
  for (const Case& c : cases) {
    EXPECT_EQ(characterOfMonsterType(c.type), c.character) << c.type;
    EXPECT_EQ(monsterTypeOfCharacter(c.character), c.type) << c.character;
  }
  // Types outside 1..31 have no character and give a space.
  for (int outside : {0, 32, -1, 255, 1000}) EXPECT_EQ(characterOfMonsterType(outside), ' ') << outside;
  for (char other : {' ', 'x', 'A', '\0', '!', '\n'}) {
    EXPECT_EQ(monsterTypeOfCharacter(other), monster_type::None);
    EXPECT_EQ(kindOfCharacter(other), KIND_EMPTY);
    EXPECT_EQ(valueOfCharacter(other), -1);
  }
  // Values and types are numbered differently: '&' is type 1 but value 10, and 'l' is type 31 but
  // value 30, while value 31 is already outside the table.
  EXPECT_EQ(valueOfCharacter('&'), 10);
  EXPECT_EQ(valueOfCharacter('l'), 30);
  EXPECT_EQ(characterOfValue(31), ' ');
  EXPECT_EQ(characterOfValue(-1), ' ');
}

TEST(Conversions, KindsAndTheirRepresentatives) {
  // One entry per palette slot, in slot order; the loop indexes this array by slot, so
  // kPaletteKinds must not exceed its 13 entries.
  const std::pair<MonsterKind, char> kinds[] = {
      {KIND_IN, '&'},  {KIND_OUT, '.'}, {KIND_FLOOR, 'h'}, {KIND_DIRECTION, '>'}, {KIND_JUMP, '#'},
      {KIND_DUP, ':'}, {KIND_IF, '_'},  {KIND_POP, '$'},   {KIND_MATH, '+'},      {KIND_NB, '0'},
      {KIND_SWAP, '?'}, {KIND_COMP, '`'}, {KIND_MAG, 'p'}};
  for (int slot = 0; slot < kPaletteKinds; ++slot) {
    EXPECT_EQ(paletteKind(slot), kinds[slot].first);
    EXPECT_EQ(characterOfKind(kinds[slot].first), kinds[slot].second);
    EXPECT_EQ(kindOfCharacter(kinds[slot].second), kinds[slot].first);
  }
  EXPECT_EQ(characterOfKind(KIND_EMPTY), ' ');
  // Several characters share one kind, and the representative is only one of them: '9' is a number
  // like '0', '/' is maths like '+', and 'l' is a floor like 'h'.
  EXPECT_EQ(kindOfCharacter('9'), KIND_NB);
  EXPECT_EQ(kindOfCharacter('/'), KIND_MATH);
  EXPECT_EQ(kindOfCharacter('v'), KIND_DIRECTION);
  EXPECT_EQ(kindOfCharacter('g'), KIND_MAG);
  EXPECT_EQ(kindOfCharacter('l'), KIND_FLOOR);
}

// Floor indices run from the top: index z has height 3 - z, so index 0 is 4F at height 3, index 3
// is 1F at height 0, and index 5 is B2F at height -2.
TEST(Floors, NamesIndicesAndHeights) {
  const char* names[] = {"4F", "3F", "2F", "1F", "B1F", "B2F", "B3F"};
  for (int z = 0; z < kFloors; ++z) {
    EXPECT_EQ(floorName(heightOfFloorIndex(z)), names[z]);
    EXPECT_EQ(floorIndexOfHeight(heightOfFloorIndex(z)), z);
  }
  EXPECT_EQ(floorName(-2), "B2F");
  EXPECT_EQ(floorName(3), "4F");
}

TEST(Grid, CellNumbersCoverTheGridOnce) {
  for (int cell = 0; cell < kCells; ++cell) {
    GridPos p = cellPosition(cell);
    EXPECT_TRUE(isOnGrid(p));
    EXPECT_EQ(cellNumber(p), cell);
  }
  // The first and third coordinates stop at 6 and the second cannot be negative, as the off-grid
  // checks below show.
  EXPECT_EQ(cellNumber(GridPos{6, 3, 6}), 195);
  EXPECT_FALSE(isOnGrid(GridPos{7, 0, 0}));
  EXPECT_FALSE(isOnGrid(GridPos{0, -1, 0}));
  EXPECT_FALSE(isOnGrid(GridPos{0, 0, 7}));
}

TEST(Levels, IdentifiersWorldsAndStartFloors) {
  struct Case {
    int level;
    const char* id;
    int startHeight;
  };
  // Levels come in pairs sharing an identifier, the even one light and the odd one dark; 0 and 1
  // are both "A", and 22 and 23 are both "+9".
  const Case cases[] = {{0, "A", 0},   {1, "A", 0},    {5, "C", 0},    {6, "+1", 1},   {7, "+1", 1},
                        {12, "+4", 2}, {19, "+7", 3},  {22, "+9", 3},  {23, "+9", 3},  {24, "-1", -1},
                        {29, "-3", -1}, {30, "-4", -2}, {36, "-7", -3}, {41, "-9", -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(levelIdentifier(c.level), c.id);
    EXPECT_EQ(startHeightOfLevel(c.level), c.startHeight);
    EXPECT_EQ(isDarkLevel(c.level), c.level % 2 == 1);
  }
  // A dark level's start index follows its start height: height 3 gives index 0 and -3 gives 6. A
  // light level starts at index 0 whatever its height, as level 24 at height -1 shows.
  EXPECT_EQ(startFloorIndexOfLevel(23), 0);   // 4F
  EXPECT_EQ(startFloorIndexOfLevel(24), 0);   // light level: its only floor
  EXPECT_EQ(startFloorIndexOfLevel(25), 4);   // B1F
  EXPECT_EQ(startFloorIndexOfLevel(41), 6);   // B3F
  EXPECT_EQ(startFloorIndexOfLevel(1), 3);    // 1F
}
