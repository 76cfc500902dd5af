// The palette's counts per floor, taking and giving back, its badges, its
// layout with the page arrow, and the titles that fade in on hover.
#include <gtest/gtest.h>

#include "frame/game.hpp"
#include "language/grid.hpp"
#include "menus/button.hpp"
#include "menus/select_grid.hpp"

namespace {
// Stands in for the level the palette asks: tests set the shown floor, the program rows and
// whether the pointer is on a board monster, and each call the grid makes to reset held attributes
// is counted so a pick can be checked to make exactly one.
struct FakeLevel : SelectGridLinks {
  int currentFloorIndex() const override { return floorIndex; }
  std::vector<std::string> slotRows() const override { return program; }
  void resetHeldAttributes() override { ++attributeResets; }
  bool monsterUnderPointer() const override { return overMonster; }
  int floorIndex = 0;
  std::vector<std::string> program;
  int attributeResets = 0;
  bool overMonster = false;
};

// Icon indices as passed to icon() and currentCount(); other indices are used directly where a
// test needs them, such as 12 for Mag, 7 for Pop and 9 for Nb.
constexpr int kIn = 0, kOut = 1, kFloor = 2, kDirection = 3, kJump = 4, kMath = 8;

struct Palette : ::testing::Test {
  // Level 2 is light, level 3 dark; the rows and mask are the test's own.
  std::unique_ptr<SelectGrid> make(int level, int32_t mask, std::vector<std::string> rows) {
    return std::make_unique<SelectGrid>(game, level, mask, std::move(rows), links);
  }
  // A point 38 pixels right of and below the top-left corner of the icon's hit rectangle, which
  // the picks and hovers below treat as landing on that icon.
  static sf::Vector2f centreOf(const SelectGridIcon& icon) {
    return {static_cast<float>(icon.hitRect.left + 38), static_cast<float>(icon.hitRect.top + 38)};
  }
  Game game{Game::Bare{}};
  FakeLevel links;
};
}  // namespace

TEST_F(Palette, LimitedKindsShowTheirCountAndComeBackWhenGivenBack) {
  // The mask makes Direction unlimited, while In and Out each get one because the level's rows
  // hold one '&' and one '.'; Jump is neither in the mask nor in the rows, so it is unavailable.
  auto grid = make(2, KIND_DIRECTION, {" v  &. ", "       ", "       ", "       "});
  grid->layoutIcons();
  EXPECT_EQ(grid->currentCount(kIn), 1);
  EXPECT_EQ(grid->currentCount(kOut), 1);
  EXPECT_EQ(grid->currentCount(kDirection), COUNT_UNLIMITED);
  EXPECT_EQ(grid->currentCount(kJump), COUNT_UNAVAILABLE);
  EXPECT_TRUE(grid->icon(kIn).countBadge->isVisible());
  EXPECT_FALSE(grid->icon(kDirection).countBadge->isVisible());

  EXPECT_EQ(grid->pick(centreOf(grid->icon(kIn))), KIND_IN);
  EXPECT_EQ(links.attributeResets, 1);
  EXPECT_EQ(grid->currentCount(kIn), COUNT_UNAVAILABLE);
  EXPECT_FALSE(grid->canTake(KIND_IN));
  // Texture name and badge are refreshed only by layoutIcons, so it is called again after every
  // take or give-back before they are checked.
  grid->layoutIcons();
  EXPECT_EQ(grid->icon(kIn).textureName, "selectEmpty");
  EXPECT_FALSE(grid->icon(kIn).countBadge->isVisible());

  grid->giveBack('&');
  grid->layoutIcons();
  EXPECT_EQ(grid->currentCount(kIn), 1);
  EXPECT_EQ(grid->icon(kIn).textureName, "selectIn");
  EXPECT_TRUE(grid->icon(kIn).countBadge->isVisible());

  // An unlimited kind is taken without counting.
  EXPECT_EQ(grid->pick(centreOf(grid->icon(kDirection))), KIND_DIRECTION);
  EXPECT_EQ(grid->currentCount(kDirection), COUNT_UNLIMITED);
  EXPECT_TRUE(grid->isUnlimitedChar('^'));
  EXPECT_FALSE(grid->isUnlimitedChar('&'));
}

TEST_F(Palette, CountsAreTheLevelsMonstersLessTheProgramsPerFloor) {
  struct Case {
    const char* name;
    std::vector<std::string> program;
    int32_t in, math;
  };
  const Case cases[] = {
      {"empty program", {}, 2, 1},
      {"one In used", {"&      "}, 1, 1},
      {"both In used", {"&&     ", "       ", "       ", "     * "}, COUNT_UNAVAILABLE, COUNT_UNAVAILABLE},
      {"more used than offered", {"&&&    "}, COUNT_UNAVAILABLE, 1},
  };
  for (const Case& c : cases) {
    links.program = c.program;
    // The level's rows offer two In and one '-' for kMath; each case's program is subtracted from
    // those, so "both In used" drops In to unavailable, and its '*' also uses up the one math
    // monster.
    auto grid = make(2, 0, {"&  &   ", "   -   ", "       ", "       "});
    // Using three In against two offered still reads unavailable rather than a negative count.
    EXPECT_EQ(grid->currentCount(kIn), c.in) << c.name;
    EXPECT_EQ(grid->currentCount(kMath), c.math) << c.name;
  }
}

TEST_F(Palette, ADarkLevelCountsEachFloorOnItsOwn) {
  // Twenty-eight rows are seven floors of four rows, so rows[9] is the second row of floor index
  // 2.
  std::vector<std::string> rows(28, "       ");
  rows[0] = "&&     ";  // floor index 0: two In
  rows[9] = "   h   ";  // floor index 2: one Floor
  auto grid = make(3, 0, rows);
  links.floorIndex = 0;
  EXPECT_EQ(grid->currentCount(kIn), 2);
  EXPECT_EQ(grid->currentCount(kFloor), COUNT_UNAVAILABLE);
  links.floorIndex = 2;
  EXPECT_EQ(grid->currentCount(kIn), COUNT_UNAVAILABLE);
  EXPECT_EQ(grid->currentCount(kFloor), 1);
  // Given back on the floor shown, not on the first one.
  grid->giveBack('&');
  EXPECT_EQ(grid->icon(kIn).floorCounts[2], 1);
  EXPECT_EQ(grid->icon(kIn).floorCounts[0], 2);
  EXPECT_TRUE(grid->hasSpareInOut());
}

TEST_F(Palette, TheBadgeReadsTheSlotSheetCellsSeventyFourPixelsApart) {
  std::vector<std::string> rows(28, "       ");
  rows[0] = "&&&    ";
  rows[4] = "&      ";
  auto grid = make(3, 0, rows);
  links.floorIndex = 0;
  grid->layoutIcons();
  // Floor 0 has three In, and the badge takes the cell whose top is (count − 1) × 74: three gives
  // 148, and floor 1's single In gives 0.
  EXPECT_EQ(grid->icon(kIn).countBadge->sprite.getTextureRect(), sf::IntRect(0, 2 * 74, 74, 74));
  // The badge follows the floor shown, whichever floor changed last.
  links.floorIndex = 1;
  grid->layoutIcons();
  EXPECT_EQ(grid->icon(kIn).countBadge->sprite.getTextureRect(), sf::IntRect(0, 0, 74, 74));
  EXPECT_EQ(grid->icon(kIn).countBadge->getSprite().getScale(), sf::Vector2f(0.5f, 0.5f));
}

TEST_F(Palette, AvailableKindsComeFirstAndTenOfThemBringThePageArrow) {
  // Nine kinds: no arrow; the unavailable ones stand after them, hidden.
  auto nine = make(2, KIND_IN | KIND_OUT | KIND_FLOOR | KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_MAG |
                          KIND_COMP,
                   {"       ", "       ", "       ", "       "});
  nine->layoutIcons();
  EXPECT_TRUE(nine->pageArrow->isHidden());
  // Available kinds are placed left to right from x = 179 in 102-pixel steps on the line y = 910,
  // so the ninth, Mag, stands at 179 + 8 × 102 = 995.
  EXPECT_EQ(nine->icon(12).position, sf::Vector2f(179.f + 8 * 102.f, 910.f));  // Mag, ninth available
  EXPECT_TRUE(nine->icon(12).isVisible());
  EXPECT_FALSE(nine->icon(7).isVisible());  // Pop, unavailable, tenth in the walk

  auto ten = make(2, KIND_IN | KIND_OUT | KIND_FLOOR | KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_POP |
                         KIND_MATH | KIND_NB,
                  {"       ", "       ", "       ", "       "});
  ten->layoutIcons();
  ASSERT_TRUE(ten->pageArrow->isVisible());
  EXPECT_FALSE(ten->icon(9).isVisible());  // Nb, the tenth
  // Clicking the arrow returns KIND_EMPTY and turns the page; pageOffset and the flipped arrow,
  // moved to the left edge at 119, appear only after the next layoutIcons.
  EXPECT_EQ(ten->pick({1100.f, 950.f}), KIND_EMPTY);  // the arrow
  ten->layoutIcons();
  EXPECT_EQ(ten->pageOffset, 1);
  EXPECT_TRUE(ten->pageArrow->isFlipped());
  EXPECT_EQ(ten->pageArrow->hitRect.left, 119);
  EXPECT_FALSE(ten->icon(kIn).isVisible());
  EXPECT_TRUE(ten->icon(9).isVisible());
  EXPECT_EQ(ten->pick({130.f, 950.f}), KIND_EMPTY);  // back to the first page
  ten->layoutIcons();
  EXPECT_EQ(ten->pageOffset, 0);
  EXPECT_FALSE(ten->pageArrow->isFlipped());
  EXPECT_TRUE(ten->icon(kIn).isVisible());
}

TEST_F(Palette, HoveringFadesTheTitleInAndAnUnavailableIconStaysSilent) {
  auto grid = make(2, KIND_DIRECTION, {"&      ", "       ", "       ", "       "});
  grid->layoutIcons();
  sf::Vector2f onIn = centreOf(grid->icon(kIn));
  for (int i = 0; i < 10; ++i) grid->updateHover(onIn);
  // Each hover update on the icon raises the title's alpha by 2, so ten updates give 20; two
  // hundred more stop at 255.
  EXPECT_EQ(grid->icon(kIn).hintText.getFillColor().a, 20);
  EXPECT_EQ(grid->icon(kIn).getSprite().getColor(), sf::Color(153, 153, 255, 255));
  EXPECT_TRUE(grid->icon(kIn).hoverSoundPlayed);
  for (int i = 0; i < 200; ++i) grid->updateHover(onIn);
  EXPECT_EQ(grid->icon(kIn).hintText.getFillColor().a, 255);
  // A pointer off every icon sets the alpha straight back to 0 and clears the played-sound flag,
  // so the next hover plays it again.
  grid->updateHover({0.f, 0.f});
  EXPECT_EQ(grid->icon(kIn).hintText.getFillColor().a, 0);
  EXPECT_FALSE(grid->icon(kIn).hoverSoundPlayed);

  sf::Vector2f onOut = centreOf(grid->icon(kOut));  // Out is unavailable here
  grid->updateHover(onOut);
  EXPECT_FALSE(grid->icon(kOut).hoverSoundPlayed);
  EXPECT_EQ(grid->icon(kOut).hintText.getFillColor().a, 0);

  // A board monster's kind keeps its title while the pointer is on it.
  links.overMonster = true;
  grid->showHintForChar('&');
  grid->updateHover({0.f, 0.f});
  // With the pointer over a board monster, showHintForChar keeps the In title fading in even
  // though the pointer is off the palette: one update gives 2, and other kinds stay at 0.
  EXPECT_EQ(grid->icon(kIn).hintText.getFillColor().a, 2);
  EXPECT_EQ(grid->icon(kDirection).hintText.getFillColor().a, 0);

  grid->disableAll();
  grid->updateHover(onIn);
  // After disableAll the hovered icon takes the grey tint instead of the blue hover tint.
  EXPECT_EQ(grid->icon(kIn).getSprite().getColor(), sf::Color(184, 184, 184, 255));
}
