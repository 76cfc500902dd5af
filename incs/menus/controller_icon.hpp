#pragma once
// A 50 x 50 picture of the key or pad button bound to one action.

#include "frame/asset.hpp"

class ControllerIcon : public Asset {
 public:
  ControllerIcon(Game& owner, int action, sf::Vector2f position);
  // Shows the input bound to the action (-1 keeps the stored action).
  void refresh(int newAction = -1);
  int action;
};
