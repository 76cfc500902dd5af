#pragma once
// The undo and redo buttons beside the slot button: a press takes one step
// back or forward; greyed out and deaf while there is nothing to take or a
// program runs. Their hint and the key bound to them show on hover.

#include <string>

#include "menus/button.hpp"

class LevelScene;

class ButtonEdit : public Button {
 public:
  // action: InputAction Undo or Redo; its picture is the "undo" or "redo" sheet.
  ButtonEdit(LevelScene& scene, int action, sf::Vector2f position);
  ~ButtonEdit() override;
  void hover(sf::Vector2f point) override;
  // Enabled exactly when the step can be taken; once per update step.
  void refresh();
  void press();

  LevelScene& scene;
  int action;
  std::string hintKey;
};

// Small, side by side above the slot button at (154, 802): undo on the left,
// redo on the right. Their 76 x 76 pictures are drawn at 64 x 64.
constexpr float kEditButtonScale = 64.f / 76.f;
constexpr float kUndoButtonX = 124.f, kRedoButtonX = 196.f, kEditButtonsY = 728.f;
