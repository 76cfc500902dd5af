#pragma once
// A can: a small picture with the number it holds, composed once per value
// and shared by every can of that value, so drawing it is a single sprite.

#include <SFML/Graphics/RenderTexture.hpp>
#include <memory>

#include "frame/asset.hpp"

class ItemCan : public Asset {
 public:
  // variant "can" (layer 7) or "canScoreBoard" (layer 13); created hidden.
  ItemCan(Game& game, int32_t value, const std::string& variant = "can");
  ~ItemCan() override;
  void setValue(int32_t v);
  // Behind the board's monsters (layer 4) and back in front (layer 7).
  void lower();
  void raise();
  bool containsPoint(sf::Vector2f point) const { return sprite.getGlobalBounds().contains(point); }

  int32_t value = 0;
  bool onScoreBoard = false;
};
