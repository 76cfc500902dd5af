/*
 * Builds and draws the shared pieces of the puzzle menu: labels, text shortened to a width, a
 * finished tick and a downloaded arrow. Each function stands alone and keeps no state; the shapes
 * take their colours from puzzle_style and draw straight onto the target they are given.
 */
#include "menus/puzzle_menu_style.hpp"

#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>

#include "frame/game.hpp"
#include "frame/resource_catalogue.hpp"

using namespace puzzle_style;

// The font name passes through fontFor first; if the game has no such font, the text keeps no font
// and the other settings still apply.
sf::Text puzzleMenuText(Game& game, const std::string& font, const std::string& utf8, unsigned size, sf::Color colour) {
  sf::Text t;
  if (const sf::Font* f = game.font(fontFor(font))) t.setFont(*f);
  t.setCharacterSize(size);
  t.setString(sf::String::fromUtf8(utf8.begin(), utf8.end()));
  t.setFillColor(colour);
  return t;
}

// Drops one character at a time and adds "..." until the text fits, so "Hello" tries "Hell...",
// "Hel...", "He...", then stops at "H..." even if that is still too wide. A string of one
// character or fewer is left as it is.
void fitTextWidth(sf::Text& text, float width) {
  if (text.getLocalBounds().width <= width) return;
  sf::String s = text.getString();
  while (s.getSize() > 1) {
    s.erase(s.getSize() - 1);
    text.setString(s + "...");
    if (text.getLocalBounds().width <= width) return;
  }
}

void drawFinishedTick(sf::RenderTarget& target, sf::Vector2f at, float scale) {
  // The outline is 42 by 34 units; both the points and the outline thickness are multiplied by
  // scale, so scale 0.5 gives a 21 by 17 tick.
  sf::ConvexShape tick(6);
  const sf::Vector2f points[6] = {{0, 18}, {8, 10}, {16, 18}, {34, 0}, {42, 8}, {16, 34}};
  for (size_t i = 0; i < 6; ++i) tick.setPoint(i, points[i] * scale);
  tick.setFillColor(kAccept);
  tick.setOutlineColor(kInk);
  tick.setOutlineThickness(3.f * scale);
  tick.setPosition(at);
  target.draw(tick);
}

void drawDownloadedMark(sf::RenderTarget& target, sf::Vector2f at) {
  sf::ConvexShape arrow(7);
  const sf::Vector2f points[7] = {{7, 0}, {15, 0}, {15, 9}, {22, 9}, {11, 19}, {0, 9}, {7, 9}};
  for (size_t i = 0; i < 7; ++i) arrow.setPoint(i, points[i]);
  arrow.setFillColor(kAccent);
  arrow.setOutlineColor(kInk);
  arrow.setOutlineThickness(2.f);
  arrow.setPosition(at);
  target.draw(arrow);
  // The bar sits 3 pixels below the arrow, whose tip is at y 19, and has the arrow's 22 pixel
  // width.
  sf::RectangleShape base({22.f, 3.f});
  base.setPosition(at.x, at.y + 22.f);
  base.setFillColor(kInk);
  target.draw(base);
}
