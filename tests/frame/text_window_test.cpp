// The typewriter panel: typing, paging, pictures for markers, closing.
#include <gtest/gtest.h>

#include "frame/text_window.hpp"
#include "frame_test_support.hpp"
#include "menus/controller_icon.hpp"
#include "menus/custom_window.hpp"

namespace {
// One frame at 60 a second, so 24 steps are the test's 0.4 s and 30 steps its 0.5 s.
constexpr int64_t kStep = 16666;

struct TextWindowTest : ::testing::Test {
  TempWorkingDir dir;
  Game game{Game::Bare{}};
  TextWindowTest() { loadTestFonts(game); }
  void steps(TextWindow& w, int n) {
    for (int i = 0; i < n; ++i) w.update(kStep);
  }
};
}  // namespace

TEST_F(TextWindowTest, TwentyCharactersAtFortyASecondTakeHalfASecond) {
  TextWindow w(game, {"abcdefghijklmnopqrst"});
  w.open();
  // At 40 characters a second, 0.4 s gives about 16 of the 20, and the last 6 steps bring the
  // rest.
  steps(w, 24);  // 0.4 s
  EXPECT_FALSE(w.pageComplete);
  EXPECT_LT(w.shownChars[0], 20);
  steps(w, 6);  // 0.5 s
  EXPECT_TRUE(w.pageComplete);
  EXPECT_EQ(w.shownChars[0], 20);
}

TEST_F(TextWindowTest, TypingJumpsOverSpacesAndLinesFollowEachOther) {
  TextWindow w(game, {"a    b\ncd"});
  w.open();
  // open() types the first character at once and jumps over a run of spaces, so 1 + 4 gives 5; -1
  // marks a line not yet begun.
  EXPECT_EQ(w.shownChars[0], 5);  // "a" and the four spaces at once
  EXPECT_EQ(w.shownChars[1], -1);  // the next line is not drawn yet
  steps(w, 2);
  EXPECT_EQ(w.shownChars[0], 6);
  EXPECT_EQ(w.shownChars[1], 0);
}

TEST_F(TextWindowTest, AClickFinishesThePageTheNextTurnsItAndTheLastCloses) {
  TextWindow w(game, {"first page that types slowly", "second"});
  w.open();
  w.advance();
  EXPECT_TRUE(w.pageComplete);
  EXPECT_EQ(w.pageIndex, 0);
  // 28 is the whole first page, so the first advance finished the typing instead of turning the
  // page.
  EXPECT_EQ(w.shownChars[0], 28);
  w.advance();
  EXPECT_EQ(w.pageIndex, 1);
  EXPECT_FALSE(w.pageComplete);
  // This advance finishes typing "second"; the next one, on a complete last page, closes the panel
  // and rewinds pageIndex to 0.
  w.advance();
  w.advance();
  EXPECT_FALSE(w.isOpen());
  EXPECT_EQ(w.pageIndex, 0);
  w.open();  // starts again from the first page
  EXPECT_EQ(w.pageIndex, 0);
  EXPECT_LT(w.shownChars[0], 28);
}

TEST_F(TextWindowTest, TheEmptyPageIsAPanelOfHeight175AndThePanelKeepsItsCorner) {
  TextWindow w(game, {""});
  w.open();
  EXPECT_EQ(w.frame->size(), sf::Vector2i(100, 175));
  // The panel's lower-right corner stays at (1300, 750), so a 100 by 175 frame puts its picture at
  // (1200, 575).
  EXPECT_EQ(w.picture->position, sf::Vector2f(1300.f - 100.f, 750.f - 175.f));
  EXPECT_EQ(w.confirmIcon->position, sf::Vector2f(1200.f + 50.f - 25.f, 575.f + 175.f - 75.f));
}

TEST_F(TextWindowTest, APanelKeepsOneSizeWhileItsPageIsTyped) {
  TextWindow w(game, {"a rather long line of text\nand a second one"});
  w.open();
  sf::Vector2i first = w.frame->size();
  steps(w, 60);
  EXPECT_EQ(w.frame->size(), first);
  // The size is set for the whole page at open and does not grow as letters appear: two lines give
  // 225, against 175 for the empty page.
  EXPECT_EQ(first.y, 225);
}

TEST_F(TextWindowTest, AMarkerPictureAppearsOnlyOnceTheTextBeforeItIsTyped) {
  auto t = std::make_unique<sf::Texture>();
  ASSERT_TRUE(t->create(76, 76));
  game.catalogue().addTexture("selectIn", std::move(t));
  TextWindow w(game, {"abcd MN_In ef"});
  w.open();
  EXPECT_EQ(w.picturesDrawn, 0);
  int guard = 0;
  // "abcd " is the 5 characters before the marker, so no picture may be drawn while at most 5 are
  // shown; guard stops the loop after 100 steps.
  while (w.shownChars[0] <= 5 && guard++ < 100) {
    EXPECT_EQ(w.picturesDrawn, 0) << w.shownChars[0];
    w.update(kStep);
  }
  EXPECT_EQ(w.picturesDrawn, 1);
}

TEST_F(TextWindowTest, ClosingTheHelpAfterItsLastPageIsRememberedAndSaved) {
  for (int i = 0; i < 42; ++i) game.saveFile.add_level();
  game.levelScene = std::make_unique<CountingLevelScene>(5);
  game.state = SCENE_LEVEL;
  TextWindow w(game, {"only page"});
  w.open();
  w.advance();
  // The first advance only finishes the page; the help counts as read only when the second advance
  // closes it.
  EXPECT_FALSE(game.saveFile.level(5).hasbeenopenedonce());
  w.advance();
  EXPECT_FALSE(w.isOpen());
  EXPECT_TRUE(game.saveFile.level(5).hasbeenopenedonce());
}
