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

void ItemCan::setValue(int32_t v) {
  value = v;
  // Without a display (or a texture) the can keeps its number but draws nothing.
  if (!texture) return;
  if (!canvas) {
    canvas = std::make_unique<sf::RenderTexture>();
    if (!canvas->create(static_cast<unsigned>(frameSize.x), static_cast<unsigned>(frameSize.y))) {
      canvas.reset();
      return;
    }
  }
  canvas->clear(sf::Color::Transparent);
  sf::Sprite picture(*texture, {0, 0, frameSize.x, frameSize.y});
  canvas->draw(picture);
  if (const sf::Font* font = owner.font("Dosis-Bold")) {
    sf::Text text(std::to_string(v), *font, onScoreBoard ? 100 : 24);
    text.setFillColor(sf::Color::Black);
    sf::FloatRect b = text.getLocalBounds();
    text.setPosition(std::round((frameSize.x - b.width) / 2.f - b.left), std::round((frameSize.y - b.height) / 2.f - b.top));
    canvas->draw(text);
  }
  canvas->display();
  sprite.setTexture(canvas->getTexture(), true);
  frameOrigin = {0, 0};
}

void ItemCan::lower() {
  owner.removeFromLayers(this);
  owner.pushToLayer(4, this);
}

void ItemCan::raise() {
  owner.removeFromLayers(this);
  owner.pushToLayer(7, this);
}
