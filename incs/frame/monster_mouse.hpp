#pragma once
// The pointer the game draws itself: it follows the mouse (or the pad's
// stick), shows a hint text and the icon of a bound input, routes presses to
// the scene shown and carries monsters in a level.

#include <memory>

#include "frame/monster.hpp"
#include "menus/pad_axes.hpp"

class ClickableText;
class ControllerIcon;

class MonsterMouse : public Monster {
 public:
  explicit MonsterMouse(Game& owner);
  ~MonsterMouse() override;

  void followPointer();
  // A mouse button acts where it was pressed or released, even when the
  // frame that would have moved the pointer there has not been drawn yet.
  void followButtonEvent(sf::Vector2i windowPoint);
  // The pointer at a design point: its picture, its icon (hidden) and its
  // tooltip (emptied) follow; what is hovered shows them again.
  void placeAt(sf::Vector2f point);
  void press(sf::Vector2f point);
  void secondaryPress(sf::Vector2f point);
  void release();
  void wheel(sf::Vector2f point);
  void drop(sf::Vector2f point);
  void letGo();
  // side 0: right of the pointer, 1: left, 2: keep the side.
  void setTooltip(const std::string& text, int side);
  // The same, also over the victory screen (its "Save a GIF" button has a hint).
  void setTooltipOverVictory(const std::string& text, int side);
  void markKeepCarrying() { keepCarrying = true; }
  void showHintIcon(int action);
  // Until the pointer moves, the hint icon stands at iconAt and the tooltip
  // right of it, for a widget whose neighbours the usual place would cover.
  void pinHint(sf::Vector2f iconAt);
  // Back to the open hand when pressed while carrying nothing.
  void releasePressedPicture();
  sf::Vector2f pointerPosition() const { return current; }

  int32_t pointerState = 0;
  std::unique_ptr<ControllerIcon> hintIcon;
  std::unique_ptr<Monster> carried;
  std::unique_ptr<ClickableText> tooltip;
  int32_t tooltipOnLeft = 0;
  PadAxisFlags axes;
  bool systemCursorShown = false;
  bool keepCarrying = false;

 private:
  void placeTooltip();
  void followTo(sf::Vector2i mouse, bool stickMoved);
  sf::Vector2f current{0.f, 0.f};
  sf::Vector2i lastMouse{-1, -1};
};
