/*
 * Builds the level menu's buttons: one square per level and the arrows that switch halves. A level
 * button picks its clip from its world and whether its level is finished, centres its label on the
 * square, and, when the save marks the level as fresh, starts transparent so the menu can fade it
 * in. When the fade completes, the fresh flag is cleared in the save and the game is saved. The
 * arrows start hidden; the menu shows them.
 */
#include "menus/level_menu_buttons.hpp"

#include "frame/game.hpp"
#include "language/level_index.hpp"

ButtonMenuLevel::ButtonMenuLevel(Game& owner_, int level, sf::Vector2f pos)
    : Button(owner_, "levelMenuButton", pos, sf::Color::White), levelIndex(level) {
  endAction = true;
  holdLastFrame = true;
  // Levels past the end of the save have no entry: they are not fresh and appear fully opaque.
  const SaveFile::Level* e = level < owner.saveData().level_size() ? &owner.saveData().level(level) : nullptr;
  fresh = e && e->isfresh();
  // The fade runs on a float so that small per-step gains are not lost to integer truncation.
  fadeValue = fresh ? 0.f : 255.f;
  alpha = fresh ? 0 : 255;
  hasLabel = true;
  if (const sf::Font* f = owner.font("Oswald-Bold")) label.setFont(*f);
  label.setCharacterSize(60);
  label.setString(levelIdentifier(level));
  label.setFillColor(sf::Color::White);
  placeLabel();
  playActionNow(stateClip());
  setAlpha(alpha);
  label.setFillColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(alpha)));
  owner.pushToLayer(1, this);
}

ButtonMenuLevel::~ButtonMenuLevel() { owner.removeFromLayers(this); }

int ButtonMenuLevel::stateClip() const {
  const SaveFile& save = owner.saveData();
  bool finished = levelIndex < save.level_size() && save.level(levelIndex).isfinished();
  // Clip 0 or 1 for a light or dark level, plus 2 once it is finished.
  return (isDarkLevel(levelIndex) ? 1 : 0) + (finished ? 2 : 0);
}

void ButtonMenuLevel::placeLabel() {
  sf::FloatRect b = label.getLocalBounds();
  sf::Vector2f p = sprite.getPosition();
  // Centres the text's bounds in the 121-pixel square, allowing for their left and top offsets,
  // and nudges it 5 pixels up.
  label.setPosition(p.x + (121.f - b.width - b.left) / 2.f, p.y + (121.f - b.height - b.top) / 2.f - 5.f);
}

void ButtonMenuLevel::setPosition(sf::Vector2f p) {
  // The label follows the button whenever the menu scrolls it.
  Button::setPosition(p);
  placeLabel();
}

void ButtonMenuLevel::fadeIn(float seconds) {
  // At 200 per second a fresh button takes 1.275 seconds to reach 255.
  fadeValue += 200.f * seconds;
  alpha = static_cast<int32_t>(fadeValue);
  if (alpha >= 255) {
    alpha = 255;
    fresh = false;
    SaveFile& save = owner.saveData();
    // The flag is cleared in the save so the fade plays only once.
    if (levelIndex < save.level_size()) save.mutable_level(levelIndex)->set_isfresh(false);
    owner.save();
  }
}

ButtonMenuArrow::ButtonMenuArrow(Game& owner_, sf::Vector2f pos) : Button(owner_, "levelMenuArrow", pos, sf::Color::White) {
  endAction = true;
  holdLastFrame = true;
  playAction(0);
  // Hidden until refreshWorld finds the lower half unlocked.
  hide();
}

ButtonMenuArrow::~ButtonMenuArrow() { owner.removeFromLayers(this); }
