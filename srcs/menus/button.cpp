/*
 * Button is a Monster drawn as a sprite, a text label, or both, with an integer hit rectangle that
 * follows its position. hover tints sprite and label, plays the button sound once until unhover
 * clears the flag, and asks the pointer to show a hint icon. unhover restores the base colours at
 * the current alpha. Warning and enabled states pick those base colours, and hitTest ignores
 * hidden or disabled buttons.
 */
#include "menus/button.hpp"

#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "menus/input_bindings.hpp"

// The casts truncate toward zero, so a point at x = -0.5 becomes 0 and lands inside a rectangle
// starting at 0.
bool containsTruncated(const sf::IntRect& rect, sf::Vector2f point) {
  return rect.contains(static_cast<int>(point.x), static_cast<int>(point.y));
}

Button::Button(Game& owner_, const std::string& animation, sf::Vector2f pos, sf::Color color)
    : Monster(owner_, animation, pos, {1.f, 1.f}, ' '), labelColor(color) {
  // Covers one frame from pos; subclasses that centre their sprite or hit only their text
  // overwrite it.
  hitRect = {static_cast<int>(pos.x), static_cast<int>(pos.y), frameSize.x, frameSize.y};
  label.setFillColor(color);
}

void Button::draw() {
  if (showSprite) Monster::draw();
  if (hasLabel) owner.target().draw(label);
}

bool Button::hitTest(sf::Vector2f point) const { return !hidden && enabled && containsTruncated(hitRect, point); }

void Button::setPosition(sf::Vector2f p) {
  // The offset must be taken before Monster::setPosition moves the sprite, or it would be zero.
  sf::Vector2f offset = p - sprite.getPosition();
  Monster::setPosition(p);
  if (hasLabel) {
    // Beside a sprite the label keeps its own offset from it; alone it is placed exactly at p.
    if (showSprite)
      label.move(offset);
    else
      label.setPosition(p);
  }
  hitRect = {static_cast<int>(p.x), static_cast<int>(p.y), frameSize.x, frameSize.y};
}

void Button::setLabelColor(sf::Color c) {
  labelColor = c;
  label.setFillColor(c);
}

sf::Color Button::baseColor() const {
  // A disabled button is grey whatever its warning state.
  if (!enabled) return sf::Color(184, 184, 184, 255);
  return warning ? sf::Color::Red : sf::Color::White;
}

sf::Color Button::labelBaseColor() const { return warning ? sf::Color::Red : labelColor; }

namespace {
// Red and green scale by 0.6 while blue stays, so white (255, 255, 255) becomes (153, 153, 255)
// and red becomes (153, 0, 0); alpha replaces the base alpha.
sf::Color tinted(sf::Color base, int alpha) {
  return sf::Color(static_cast<sf::Uint8>(0.6 * base.r), static_cast<sf::Uint8>(0.6 * base.g), base.b,
                   static_cast<sf::Uint8>(alpha));
}
}  // namespace

void Button::hover(sf::Vector2f point) {
  if (enabled) {
    // The tint is applied to an enabled button even while hidden; only the sound and hint below
    // need it shown.
    sprite.setColor(tinted(baseColor(), alpha));
    if (hasLabel && !showSprite) label.setFillColor(tinted(labelBaseColor(), alpha));
  }
  if (hidden || !enabled) return;
  if (!hoverSoundPlayed) {
    owner.playSound("button");
    hoverSoundPlayed = true;
  }
  // -1 means no hint icon; a level scene picks the action for the point, otherwise any pad shows
  // Confirm.
  int f = -1;
  if (owner.levelScene) {
    f = owner.levelScene->hoverHintAction(point);
  } else if (controllerKind != 0) {
    f = input_action::Confirm;
  }
  if (f >= 0 && owner.pointer) owner.pointer->showHintIcon(f);
}

void Button::unhover() {
  // While the level scene keeps the trash highlighted, the tint and the sound flag stay as they
  // are.
  if (owner.levelScene && owner.levelScene->keepsTrashHighlight()) return;
  hoverSoundPlayed = false;
  sf::Color base = baseColor();
  sprite.setColor(sf::Color(base.r, base.g, base.b, static_cast<sf::Uint8>(alpha)));
  if (hasLabel) {
    sf::Color l = labelBaseColor();
    label.setFillColor(sf::Color(l.r, l.g, l.b, static_cast<sf::Uint8>(alpha)));
  }
}
