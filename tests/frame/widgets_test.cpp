// Buttons, texts and framed panels.
#include <gtest/gtest.h>

#include "frame_test_support.hpp"
#include "menus/clickable_text.hpp"
#include "menus/custom_window.hpp"

namespace {
struct WidgetsTest : ::testing::Test {
  TempWorkingDir dir;
  Game game{Game::Bare{}};
  WidgetsTest() { loadTestFonts(game); }
};

sf::Color rgb(int r, int g, int b) { return sf::Color(r, g, b, 255); }
}  // namespace

// A 192 by 192 panel is drawn as nine cells: one fill, four edges and four corners.
TEST_F(WidgetsTest, APanelOf192PixelsIsOneFillFourEdgesAndFourCorners) {
  CustomWindow w(game, {192, 192}, {10.f, 20.f});
  EXPECT_EQ(w.fillCells, 1);
  EXPECT_EQ(w.edgeCells, 4);
  EXPECT_EQ(w.cornerCells, 4);
  EXPECT_TRUE(w.contains({10.f, 20.f}));
  // The panel spans 192 pixels from its corner at (10, 20), so x = 202 is just outside it.
  EXPECT_FALSE(w.contains({202.f, 100.f}));
  // A size wider than the view is not cut to fit; the panel keeps its old size.
  w.setSize(2000, 100);  // wider than the view: ignored
  EXPECT_EQ(w.size(), sf::Vector2i(192, 192));
  w.setSize(1100, 500);
  EXPECT_EQ(w.fillCells, 16 * 6);
}

TEST_F(WidgetsTest, HoverTintsByStateAndUnhoverRestoresTheBaseColour) {
  writeAnim("pic", "40 40 -1\n");
  Button button(game, "pic", {0.f, 0.f}, sf::Color::White);
  button.hover({1.f, 1.f});
  // Hovering an enabled button tints it light blue and marks the hover sound as played.
  EXPECT_EQ(button.getSprite().getColor(), rgb(153, 153, 255));
  EXPECT_TRUE(button.hoverSoundPlayed);
  button.unhover();
  EXPECT_EQ(button.getSprite().getColor(), rgb(255, 255, 255));
  EXPECT_FALSE(button.hoverSoundPlayed);

  button.warning = true;
  button.hover({1.f, 1.f});
  // With warning set, hovering tints the button dark red instead.
  EXPECT_EQ(button.getSprite().getColor(), rgb(153, 0, 0));

  button.warning = false;
  button.unhover();
  button.disable();
  button.hover({1.f, 1.f});
  // A disabled button ignores hover, keeping its colour and playing no sound; leaving it shows the
  // disabled grey of 184.
  EXPECT_EQ(button.getSprite().getColor(), rgb(255, 255, 255));
  EXPECT_FALSE(button.hoverSoundPlayed);  // no sound for a disabled button
  button.unhover();
  EXPECT_EQ(button.getSprite().getColor(), rgb(184, 184, 184));
}

TEST_F(WidgetsTest, TheHoverSoundPlaysOncePerEntry) {
  writeAnim("pic", "40 40 -1\n");
  Button a(game, "pic", {0.f, 0.f}, sf::Color::White);
  a.hover({1.f, 1.f});
  // Set by hand to stand for a sound already played; a second hover while still inside must not
  // clear it.
  a.hoverSoundPlayed = true;
  a.hover({2.f, 2.f});  // staying on the button
  EXPECT_TRUE(a.hoverSoundPlayed);
  a.unhover();  // leaving re-arms it
  EXPECT_FALSE(a.hoverSoundPlayed);
}

TEST_F(WidgetsTest, ATextIsHitWhereItsLettersAreAndNotWhenHiddenOrDisabled) {
  ClickableText t(game, "Options", {100.f, 200.f}, "Dosis-Bold", 80);
  sf::Vector2f size = t.textSize();
  EXPECT_GT(size.x, 100.f);
  // A point 2 pixels inside the text's lower-right corner hits, while x = 99 lies just left of
  // where the text starts.
  EXPECT_TRUE(t.hitTest({100.f + size.x - 2.f, 200.f + size.y - 2.f}));
  EXPECT_FALSE(t.hitTest({99.f, 210.f}));
  t.setEnabled(false);
  EXPECT_FALSE(t.hitTest({110.f, 230.f}));
  t.setEnabled(true);
  t.hide();
  EXPECT_FALSE(t.hitTest({110.f, 230.f}));
}

TEST_F(WidgetsTest, TextLabelsTintAndAChosenValueIsRedAndNotClickable) {
  ClickableText t(game, "Windowed", {0.f, 0.f}, "Dosis-Bold", 50);
  t.hover({1.f, 1.f});
  EXPECT_EQ(t.label.getFillColor(), rgb(153, 153, 255));
  t.setWarning(true);
  // setWarning marks a chosen value by disabling the text and painting it red; clearing it enables
  // the text again in plain white, not the hover tint.
  EXPECT_FALSE(t.enabled);
  EXPECT_EQ(t.label.getFillColor(), rgb(255, 0, 0));
  t.setWarning(false);
  EXPECT_TRUE(t.enabled);
  EXPECT_EQ(t.label.getFillColor(), rgb(255, 255, 255));
}

TEST_F(WidgetsTest, PlaceLeftOfEndsTheTextTheGapBeforeThePoint) {
  ClickableText t(game, "Borderless", {0.f, 0.f}, "Dosis-Bold", 50);
  float width = t.textSize().x;
  t.placeLeftOf({1000.f, 300.f}, 10.f);
  // The text's right end lands 10 pixels left of x = 1000, and y is taken from the point
  // unchanged.
  EXPECT_FLOAT_EQ(t.label.getPosition().x, 1000.f - width - 10.f);
  EXPECT_FLOAT_EQ(t.label.getPosition().y, 300.f);
}
