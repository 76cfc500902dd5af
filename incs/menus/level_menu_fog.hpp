#pragma once
// The fog over the locked rows of the level menu's map: two sheets above and
// two upside-down sheets below, drifting sideways, that slide back one row
// when a fresh row opens.

#include <memory>

#include "frame/asset.hpp"
#include "save.pb.h"

class LevelMenuFog {
 public:
  explicit LevelMenuFog(Game& owner);
  ~LevelMenuFog();

  // Once per update step: the sheets drift unless a row is being revealed.
  void driftFog();
  // a = -scrollOffset.
  void placeFog(int a);
  // The rows of the view that no opaque fog covers: only there does the map
  // under the fog need drawing.
  sf::Vector2i clearRows() const;

  std::unique_ptr<Asset> topSheets[2];
  std::unique_ptr<Asset> bottomSheets[2];
  int drift = 0;
  bool revealing = false;
  int revealStep = 0;
  // A reveal slides the fog once per visit of the menu: a finished reveal is
  // not started again while the row is still fading in.
  bool topRevealed = false;
  bool bottomRevealed = false;

 private:
  void nextRevealStep();
  void applyRects();
  Game& owner;
};
