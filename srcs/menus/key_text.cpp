/*
 * KeyText is an options row: a translated action name as clickable text, with the icon of its
 * bound input 350 pixels to the right, and fitLabel shrinks the name so it ends before the icon's
 * modifiers. ShortcutIcon is a square button picture with a small input icon over it. Both hide
 * and show their icon along with themselves, take both off the layers when destroyed, and offer
 * beginRebind, which hides the icon, places the prompt text and returns the action to rebind.
 */
#include "menus/key_text.hpp"

#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "localization/translation_table.hpp"
#include "menus/input_bindings.hpp"

namespace {
// Labels shrink in steps of 2 from 60, to no less than 36.
constexpr unsigned kLabelSize = 60, kSmallestLabelSize = 36;
const sf::Vector2f kIconOffset(350.f, 20.f);
constexpr float kLabelGap = 12.f;
}  // namespace

// The label is translated once at construction; key keeps the text key.
KeyText::KeyText(Game& owner_, const std::string& k, int action, sf::Vector2f pos, sf::Color color)
    : ClickableText(owner_, translate(k), pos, "Dosis-Bold", kLabelSize, false, color), key(k), rowPosition(pos) {
  shortcutIcon = std::make_unique<ControllerIcon>(owner_, action, pos + kIconOffset);
  owner.pushToLayer(14, this);
  owner.pushToLayer(13, shortcutIcon.get());
}

KeyText::~KeyText() {
  owner.removeFromLayers(shortcutIcon.get());
  owner.removeFromLayers(this);
}

void KeyText::hide() {
  ClickableText::hide();
  shortcutIcon->hide();
}

void KeyText::show() {
  ClickableText::show();
  shortcutIcon->show();
}

void KeyText::fitLabel(bool force) {
  // Room ends 12 pixels before the first modifier: with two modifiers at scale 1, 350 − 60 − 12
  // leaves 278.
  const float room = kIconOffset.x - shortcutIcon->modifiersWidth() - kLabelGap;
  // Refits only when forced or when room or text changed since the last fit.
  if (!force && room == fittedRoom && label.getString() == fittedText) return;
  fittedRoom = room;
  fittedText = label.getString();
  unsigned size = kLabelSize;
  setCharacterSize(size);
  while (size > kSmallestLabelSize && textSize().x > room) setCharacterSize(size -= 2);
  // A smaller label moves down by the size it lost, so a 50-point label sits 10 pixels lower.
  setPosition(rowPosition + sf::Vector2f(0.f, static_cast<float>(kLabelSize - size)));
}

int KeyText::beginRebind(ClickableText& prompt) {
  shortcutIcon->hide();
  // The prompt takes the icon's place, 357 pixels right of and 10 above the row.
  prompt.setPosition(rowPosition + sf::Vector2f(357.f, -10.f));
  prompt.show();
  return shortcutIcon->action;
}

ShortcutIcon::ShortcutIcon(Game& owner_, const std::string& name, int action, sf::Vector2f pos)
    : Asset(owner_, name, name == "trash" ? sf::Vector2i(74, 74) : sf::Vector2i(76, 76), pos) {
  hitRect = {static_cast<int>(pos.x), static_cast<int>(pos.y), frameSize.x, frameSize.y};
  // The input icon sits in the lower left of the picture.
  shortcutIcon = std::make_unique<ControllerIcon>(owner_, action, pos + sf::Vector2f(13.f, 45.f));
  owner.pushToLayer(13, this);
  owner.pushToLayer(13, shortcutIcon.get());
}

ShortcutIcon::~ShortcutIcon() {
  owner.removeFromLayers(shortcutIcon.get());
  owner.removeFromLayers(this);
}

void ShortcutIcon::hide() {
  Asset::hide();
  shortcutIcon->hide();
}

void ShortcutIcon::show() {
  Asset::show();
  shortcutIcon->show();
}

void ShortcutIcon::hover() {
  if (!hoverSoundPlayed) {
    owner.playSound("button");
    hoverSoundPlayed = true;
  }
  // Same blue tint as a hovered button; unhover restores white.
  sprite.setColor(sf::Color(153, 153, 255, 255));
  if (controllerKind != 0 && owner.pointer) owner.pointer->showHintIcon(input_action::Confirm);
}

void ShortcutIcon::unhover() {
  hoverSoundPlayed = false;
  sprite.setColor(sf::Color::White);
}

// Only hidden is checked, so this icon has no disabled state.
bool ShortcutIcon::contains(sf::Vector2f point) const {
  return !hidden && hitRect.contains(static_cast<int>(point.x), static_cast<int>(point.y));
}

// The prompt appears 20 pixels right of basePosition.
int ShortcutIcon::beginRebind(ClickableText& prompt) {
  shortcutIcon->hide();
  prompt.setPosition(basePosition + sf::Vector2f(20.f, 0.f));
  prompt.show();
  return shortcutIcon->action;
}
