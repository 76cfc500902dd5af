#pragma once
// The look the Puzzles world's two lists share: colours, texts cut to a
// width, and the finished and downloaded marks.

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <string>

class Game;

namespace puzzle_style {
const sf::Color kInk(0x2B, 0x24, 0x40);
const sf::Color kPanelFill(0xFF, 0xF6, 0xE5);
const sf::Color kPanelEdge(0xE8, 0xC9, 0x8F);
const sf::Color kAccent(0xF2, 0x9E, 0x4C);
const sf::Color kHover(0x99, 0x99, 0xFF);
const sf::Color kError(0xE5, 0x48, 0x4D);
const sf::Color kAccept(0x3C, 0xC4, 0x8A);
const sf::Color kSky(0x8F, 0xD3, 0xFF);
const sf::Color kNight(0x3E, 0x4A, 0x7A);
}  // namespace puzzle_style

sf::Text puzzleMenuText(Game& game, const std::string& font, const std::string& utf8, unsigned size, sf::Color colour);
// Cuts a text to a width, ending it with "..." when it had to be cut.
void fitTextWidth(sf::Text& text, float width);
// The finished mark: a tick in the colour of success, 42 x 34 at scale 1.
void drawFinishedTick(sf::RenderTarget& target, sf::Vector2f at, float scale = 1.f);
// The downloaded mark: an arrow down onto a line, 22 x 25.
void drawDownloadedMark(sf::RenderTarget& target, sf::Vector2f at);
