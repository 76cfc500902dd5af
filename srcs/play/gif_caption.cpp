/*
 * Draws the caption band across the bottom of a GIF frame: a filled band kGifBandHeight tall with
 * a one-pixel top edge, the level id and title laid out from the left, and three label and value
 * pairs from the right. Every text is made by bandText and positioned by place, so all share one
 * character size and the same vertical centring. Horizontal positions chain: each text is placed
 * from the measured bounds of the one before it.
 */
#include "play/gif_caption.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>
#include <cmath>

#include "frame/game.hpp"
#include "frame/resource_catalogue.hpp"
#include "localization/translation_table.hpp"

namespace {
const sf::Color kBandFill(0x3A, 0x31, 0x56);
const sf::Color kBandEdge(0xE8, 0xC9, 0x8F);
const sf::Color kLabel(0xE8, 0xC9, 0x8F);
constexpr unsigned kTextSize = 15;

sf::Text bandText(Game& game, const std::string& font, const std::string& utf8, sf::Color colour) {
  sf::Text t;
  // When the font is not found the text is left without one.
  if (const sf::Font* f = game.font(font)) t.setFont(*f);
  t.setCharacterSize(kTextSize);
  t.setString(sf::String::fromUtf8(utf8.begin(), utf8.end()));
  t.setFillColor(colour);
  return t;
}

// Text placed on whole pixels, its glyphs centred on the band's middle line.
void place(sf::Text& t, float x) {
  const float top = static_cast<float>(kGifHeight - kGifBandHeight);
  const sf::FloatRect b = t.getLocalBounds();
  // Subtracting b.top removes the empty space the bounds report above the glyphs, so the visible
  // glyphs rather than the line box are centred; the final 1 moves them one pixel down.
  t.setPosition(std::round(x), std::round(top + (kGifBandHeight - b.height) / 2.f - b.top + 1.f));
}

// Single digits get a leading zero: 7 gives "07", 12 gives "12", and -3 stays "-3".
std::string counter(int value) { return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value); }
}  // namespace

void drawGifCaption(sf::RenderTarget& target, Game& game, const GifCaption& caption) {
  const float top = static_cast<float>(kGifHeight - kGifBandHeight);
  sf::RectangleShape band({static_cast<float>(kGifWidth), static_cast<float>(kGifBandHeight)});
  band.setPosition(0.f, top);
  band.setFillColor(kBandFill);
  target.draw(band);
  sf::RectangleShape edge({static_cast<float>(kGifWidth), 1.f});
  edge.setPosition(0.f, top);
  edge.setFillColor(kBandEdge);
  target.draw(edge);

  sf::Text id = bandText(game, "Dosis-Bold", caption.levelId, kLabel);
  place(id, 10.f);
  target.draw(id);
  sf::Text title = bandText(game, fontFor("Dosis-Bold"), caption.title, sf::Color::White);
  // The title starts 8 pixels after the id's visible right edge.
  place(title, id.getPosition().x + id.getLocalBounds().left + id.getLocalBounds().width + 8.f);
  target.draw(title);

  // Right to left: moves, tiles, monsters, each a label and its value.
  const std::pair<const char*, int> scores[3] = {
      {"levelMoves", caption.moves}, {"levelTiles", caption.tiles}, {"levelMonsters", caption.monsters}};
  // The right edge for the next pair, starting 10 pixels in from the frame's edge.
  float right = static_cast<float>(kGifWidth) - 10.f;
  for (const auto& [key, value] : scores) {
    sf::Text number = bandText(game, "Oswald-Bold", counter(value), sf::Color::White);
    // The value is right-aligned on that edge, its label ends 5 pixels before it, and the next
    // pair ends 16 pixels before the label.
    place(number, right - number.getLocalBounds().width - number.getLocalBounds().left);
    target.draw(number);
    sf::Text label = bandText(game, fontFor("Oswald-Bold"), translate(key), kLabel);
    place(label, number.getPosition().x - 5.f - label.getLocalBounds().width - label.getLocalBounds().left);
    target.draw(label);
    right = label.getPosition().x - 16.f;
  }
}
