#pragma once
// The floor selector of a dark-world level: an up arrow that carries the
// height of the floor shown (+3 .. -3) and a down arrow under it.

#include <memory>

#include "menus/button.hpp"

class LevelControlLinks;

class ButtonArrowsMultiBtn : public Button {
 public:
  ButtonArrowsMultiBtn(Game& owner, sf::Vector2f position);
  ~ButtonArrowsMultiBtn() override;
  // The state clip (0 free, 1 at its limit), turned over for the down arrow.
  void showState(int clip, bool upsideDown);
};

class FloorSelector {
 public:
  FloorSelector(Game& owner, int startHeight, LevelControlLinks& links);

  void setHeight(int h);
  void showHeight(int h);
  void floorUp();
  void floorDown();
  void click(sf::Vector2f point);
  bool contains(sf::Vector2f point) const;
  void enable();
  void disable();
  // "+3", "+2", "+1", "0", "-1", ...
  static std::string heightLabel(int h);

  Game& owner;
  int32_t height = 0;
  sf::IntRect hitRect{1265, 705, 113, 175};
  std::unique_ptr<ButtonArrowsMultiBtn> upArrow, downArrow;

 private:
  LevelControlLinks& links;
};
