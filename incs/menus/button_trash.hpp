#pragma once
// The trash: a drop target for carried monsters. It grows as a carried
// monster comes near and lights up once the monster is over it.

#include <memory>

#include "menus/button.hpp"

class ControllerIcon;

class ButtonTrash : public Button {
 public:
  explicit ButtonTrash(Game& owner);
  ~ButtonTrash() override;

  bool isOverTrash(const Monster& m) const;
  bool isNearTrash(const Monster& m) const;
  // 1 at 220 pixels or more from the 160-pixel square, 2 at its edge and inside.
  float growFactor(const Monster& m) const;
  void trackPointer(sf::Vector2f point);
  void refreshShortcutIcon();

  std::unique_ptr<ControllerIcon> shortcutIcon;
  sf::IntRect dropZone;
  sf::IntRect nearZone;
  bool monsterNear = false;
};

// The growth of a trash centred on centre for a carried monster's foot point.
float trashGrowFactor(sf::Vector2f centre, sf::Vector2i foot);
