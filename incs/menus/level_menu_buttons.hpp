#pragma once
// The buttons of the level menu's map: one per level, and the two arrows
// that scroll between the upper and the lower half.

#include "menus/button.hpp"

class ButtonMenuLevel : public Button {
 public:
  ButtonMenuLevel(Game& owner, int levelIndex, sf::Vector2f position);
  ~ButtonMenuLevel() override;

  void setPosition(sf::Vector2f p) override;
  // A fresh level fades in; at full alpha it is no longer fresh (saved).
  void fadeIn(float seconds);
  // 0 light, 1 dark, 2 light finished, 3 dark finished.
  int stateClip() const;

  int32_t levelIndex;
  bool fresh;
  float fadeValue;

 private:
  void placeLabel();
};

class ButtonMenuArrow : public Button {
 public:
  ButtonMenuArrow(Game& owner, sf::Vector2f position);
  ~ButtonMenuArrow() override;
};
