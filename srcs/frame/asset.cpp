/*
 * A sprite drawn into its game's render target. Its texture comes from the game by name, and it
 * keeps a base position to go back to and a frame size that cropping reads. setTexture resets the
 * sprite to its first frame at the base position, shown, unflipped and frozen, while changeTexture
 * swaps only the texture. The game skips hidden assets when drawing and frozen ones when updating.
 */
#include "frame/asset.hpp"

#include <algorithm>

#include "frame/game.hpp"

Asset::Asset(Game& owner_, const std::string& name, sf::Vector2i size, sf::Vector2f pos, sf::Vector2f scl)
    : owner(owner_), basePosition(pos), position(pos), scale(scl) {
  // An empty name leaves the sprite without a texture, and draw does nothing until one is set.
  if (!name.empty()) setTexture(name, size);
}

Asset::~Asset() = default;

void Asset::setAlpha(int a) {
  // Values outside 0 to 255 are ignored, not clamped; the colour stays white, so only transparency
  // changes.
  if (a < 0 || a > 255) return;
  sprite.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(a)));
}

void Asset::hide() { hidden = true; }
void Asset::show() { hidden = false; }

sf::RenderStates Asset::renderStates() const {
  sf::RenderStates states;
  // Blending is turned off only for an opaque asset at full alpha, so an opaque background that is
  // fading still blends.
  if (opaque && sprite.getColor().a == 255) states.blendMode = sf::BlendNone;
  return states;
}

void Asset::draw() {
  if (!sprite.getTexture()) return;  // a missing texture draws nothing
  owner.target().draw(sprite, renderStates());
}

void Asset::setTexture(const std::string& name, sf::Vector2i size) {
  textureName = name;
  texture = owner.texture(name);
  if (texture) sprite.setTexture(*texture, false);
  frameOrigin = {0, 0};
  frameSize = size;
  sprite.setTextureRect({frameOrigin, frameSize});
  sprite.setPosition(basePosition);
  if (scale != sf::Vector2f(1.f, 1.f)) sprite.setScale(scale);
  flipped = false;
  hidden = false;
  // A newly set texture starts frozen.
  frozen = true;
}

void Asset::changeTexture(const std::string& name) {
  textureName = name;
  texture = owner.texture(name);
  // When the game has no texture of that name, the sprite keeps drawing its old one while
  // textureName and texture change.
  if (texture) sprite.setTexture(*texture, false);
}

void Asset::useTexture(const sf::Texture& t) { sprite.setTexture(t, false); }

void Asset::move(sf::Vector2f offset) {
  sprite.move(offset);
  // position follows the sprite, and basePosition stays for resetPosition.
  position = sprite.getPosition();
}

void Asset::setPosition(sf::Vector2f p) {
  sprite.setPosition(p);
  position = p;
}

void Asset::resetPosition() { setPosition(basePosition); }

void Asset::cropBottom(int cut, int row) {
  // Cuts pixels off the bottom of the frame on the given row: with a frame 64 high, cut 10 shows
  // the top 54, a cut over 64 shows nothing and a negative cut shows the whole frame.
  int h = std::clamp(frameSize.y - cut, 0, frameSize.y);
  sprite.setTextureRect({0, row * frameSize.y, frameSize.x, h});
}

void Asset::showBottom(int visible, int row) {
  // Shows only the bottom visible pixels: with a frame 64 high, visible 20 starts at row*64+44 and
  // is 20 high; a visible of 64 or more shows the whole frame.
  sprite.setTextureRect({0, row * frameSize.y + std::max(0, frameSize.y - visible), frameSize.x,
                         std::min(frameSize.y, visible)});
}
