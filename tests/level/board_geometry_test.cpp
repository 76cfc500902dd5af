// The board's projection, its inverse and its outline; the attribute rules of
// the signs.
#include <gtest/gtest.h>

#include "play/attribute_rules.hpp"
#include "play/board_geometry.hpp"

TEST(BoardGeometry, AnchorsOfTheCorners) {
  EXPECT_EQ(gridToScreen(0, 0), sf::Vector2f(612.f, 145.f));
  EXPECT_EQ(gridToScreen(6, 0), sf::Vector2f(612.f + 6 * 114.f, 145.f + 6 * 66.f));
  EXPECT_EQ(gridToScreen(0, 3), sf::Vector2f(612.f - 3 * 114.f, 145.f + 3 * 66.f));
  EXPECT_EQ(gridToScreen(6, 3), sf::Vector2f(612.f + 3 * 114.f, 145.f + 9 * 66.f));
}

TEST(BoardGeometry, InverseFindsTheCellAroundEveryAnchor) {
  // The anchor is the cell's top corner: points just below it lie inside.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 7; ++c) {
      sf::Vector2f inside = gridToScreen(c, r) + sf::Vector2f{0.f, 66.f};
      EXPECT_EQ(screenToGrid(inside), sf::Vector2i(c, r)) << c << "," << r;
      EXPECT_EQ(screenToGrid(gridToScreen(c, r) + sf::Vector2f{0.f, 1.f}), sf::Vector2i(c, r));
    }
}

TEST(BoardGeometry, FarPointsClampToTheFloor) {
  const sf::Vector2f far[] = {{-5000.f, -5000.f}, {5000.f, 5000.f}, {5000.f, -5000.f}, {-5000.f, 5000.f}, {1e9f, 0.f}};
  for (sf::Vector2f p : far) {
    sf::Vector2i cell = screenToGrid(p);
    EXPECT_GE(cell.x, 0);
    EXPECT_LE(cell.x, 6);
    EXPECT_GE(cell.y, 0);
    EXPECT_LE(cell.y, 3);
  }
  EXPECT_EQ(screenToGrid({5000.f, 5000.f}), sf::Vector2i(6, 3));
  EXPECT_EQ(screenToGrid({-5000.f, -5000.f}), sf::Vector2i(0, 0));
}

TEST(BoardGeometry, OutlineIncludesTheUpperEdgesAndExcludesTheLowerOnes) {
  struct Case {
    sf::Vector2i point;
    bool on;
  };
  const Case cases[] = {
      {{529, 0}, true},      // top corner: on both upper edges
      {{1450, 500}, false},  // right corner lies on a lower edge
      {{60, 250}, false},    // left corner too
      {{970, 868}, false},   // bottom corner
      {{700, 400}, true},    // middle of the board
      {{529, -1}, false},    // above the top corner
      {{1000, 700}, true},   // near the bottom, inside
      {{1000, 900}, false},  // below the board
      {{1500, 500}, false},  // right of it
      {{30, 250}, false},    // left of it
  };
  for (const Case& c : cases) EXPECT_EQ(isOnBoard(c.point), c.on) << c.point.x << "," << c.point.y;
}

TEST(AttributeRules, SignsFollowTheirKeyTable) {
  struct Case {
    AttributeSlot slot;
    int value, code, expected;
  };
  const Case cases[] = {
      {ATTR_MATH, 0, kCodeClick, 1}, {ATTR_MATH, 3, kCodeClick, 0}, {ATTR_MATH, 2, kCodeLeft, 0},
      {ATTR_MATH, 0, kCodeRight, 3}, {ATTR_MATH, 0, kCodeUp, 2},    {ATTR_MATH, 0, kCodeDown, 1},
      {ATTR_DIRECTION, 3, kCodeClick, 0}, {ATTR_DIRECTION, 0, kCodeDown, 3}, {ATTR_DIRECTION, 2, kCodeUp, 1},
      {ATTR_DIGIT, 9, kCodeClick, 0}, {ATTR_DIGIT, 0, kCodeDown, 9}, {ATTR_DIGIT, 4, kCodeUp, 5},
      {ATTR_DIGIT, 4, kCodeRight, 9}, {ATTR_DIGIT, 4, kCodeLeft, 0},
      {ATTR_IF, 1, kCodeClick, 0},    {ATTR_IF, 0, kCodeUp, 1},     {ATTR_IF, 1, kCodeRight, 0},
      {ATTR_FLOOR, 0, kCodeRight, 0}, {ATTR_FLOOR, 1, kCodeLeft, 1}, {ATTR_FLOOR, 1, kCodeUp, 0},
      {ATTR_FLOOR, 0, kCodeDown, 1},  {ATTR_MAG, 0, kCodeClick, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(nextAttribute(c.slot, c.value, c.code), c.expected) << c.slot << " " << c.value << " " << c.code;
}

TEST(AttributeRules, CharactersAndTheirRepresentatives) {
  const char* chars = "0123456789&.>^<v$:?+-*/#_|`pghl";
  for (const char* p = chars; *p; ++p) {
    char rep = representativeSymbol(*p);
    ASSERT_NE(rep, ' ') << *p;
    EXPECT_EQ(boardCharacter(rep, attributeOfCharacter(*p)), *p);
  }
  EXPECT_EQ(representativeSymbol('x'), ' ');
  EXPECT_EQ(boardCharacter('^', 0), ' ');  // not a representative: the cell stays blank
  EXPECT_EQ(boardCharacter('0', 7), '7');
}
