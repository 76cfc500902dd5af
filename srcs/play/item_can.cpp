#include "play/item_can.hpp"

#include <SFML/Graphics/Text.hpp>
#include <algorithm>
#include <cmath>

#include "frame/game.hpp"

ItemCan::ItemCan(Game& game, int32_t v, const std::string& variant)
    : Asset(game, variant, variant == "canScoreBoard" ? sf::Vector2i{155, 227} : sf::Vector2i{36, 52}, {0.f, 0.f}),
      onScoreBoard(variant == "canScoreBoard") {
  hide();
  setValue(v);
  game.pushToLayer(onScoreBoard ? 13 : 7, this);
}

ItemCan::~ItemCan() { owner.removeFromLayers(this); }

namespace {
// The can's picture with its number, composed once per variant and value and
// kept in the game's pictures as a plain texture: sampling a texture that is
// still a render target makes the software rasterizer finish every queued
// draw first, which cost a whole frame per can.
const sf::Texture* canPicture(Game& game, const sf::Texture& blank, const std::string& variant, sf::Vector2i size,
                              int32_t v) {
  const std::string name = variant + "#" + std::to_string(v);
  ResourceCatalogue& pictures = game.catalogue();
  if (const sf::Texture* known = pictures.texture(name)) return known;
  sf::RenderTexture canvas;
  if (!canvas.create(static_cast<unsigned>(size.x), static_cast<unsigned>(size.y))) return nullptr;
  canvas.clear(sf::Color::Transparent);
  canvas.draw(sf::Sprite(blank, {0, 0, size.x, size.y}));
  if (const sf::Font* font = game.font("Dosis-Bold")) {
    sf::Text text(std::to_string(v), *font, variant == "canScoreBoard" ? 100 : 24);
    text.setFillColor(sf::Color::Black);
    sf::FloatRect b = text.getLocalBounds();
    text.setPosition(std::round((size.x - b.width) / 2.f - b.left), std::round((size.y - b.height) / 2.f - b.top));
    canvas.draw(text);
  }
  canvas.display();
  auto picture = std::make_unique<sf::Texture>(canvas.getTexture());
  const sf::Texture* kept = picture.get();
  pictures.addTexture(name, std::move(picture));
  return kept;
}
}  // namespace

void ItemCan::setValue(int32_t v) {
  value = v;
  // Without a display (or a texture) the can keeps its number but draws nothing.
  if (!texture) return;
  if (const sf::Texture* picture = canPicture(owner, *texture, onScoreBoard ? "canScoreBoard" : "can", frameSize, v)) {
    sprite.setTexture(*picture, true);
    frameOrigin = {0, 0};
  }
}

void ItemCan::lower() {
  owner.removeFromLayers(this);
  owner.pushToLayer(4, this);
}

void ItemCan::raise() {
  owner.removeFromLayers(this);
  owner.pushToLayer(7, this);
}
