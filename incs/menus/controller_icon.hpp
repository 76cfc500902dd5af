#pragma once
// A 50 x 50 picture of the key or pad button bound to one action. A key
// combination shows its modifiers as smaller keys left of the key.

#include <vector>

#include "frame/asset.hpp"

class ControllerIcon : public Asset {
 public:
  ControllerIcon(Game& owner, int action, sf::Vector2f position);
  // Shows the input bound to the action (-1 keeps the stored action).
  void refresh(int newAction = -1);
  void draw() override;
  // Modifier cells (column, row) drawn left of the key, nearest last.
  const std::vector<sf::Vector2i>& modifierCells() const { return modifiers; }
  // How far the modifiers reach left of the icon's position.
  float modifiersWidth() const;
  int action;

 private:
  std::vector<sf::Vector2i> modifiers;
};
