#pragma once
// The input tower: hands out the level's input values one can at a time and
// shows the cans still to come while the pointer is over it.

#include <memory>
#include <vector>

#include "frame/monster.hpp"
#include "play/item_can.hpp"

class MonsterTower : public Monster {
 public:
  MonsterTower(Game& game, std::vector<int32_t>& inputs);
  ~MonsterTower() override;

  // The next input, or 0 when all are handed out.
  int32_t nextValue() const;
  void reset();
  // As after handing out that many inputs (level_rewind.cpp).
  void showTaken(int32_t taken);
  void setFailedInputs(const std::vector<int32_t>& list) { failedInputs = list; }
  void setFreshInputs(const std::vector<int32_t>& list) { freshInputs = list; }
  void hover(sf::Vector2f point, bool onBigCan = false);
  // The tower's hit test: its picture without the bottom and right margins.
  bool isOver(sf::Vector2f point) const;
  void onFrame() override;
  void layOut();

  std::vector<std::unique_ptr<ItemCan>> inputCans;
  std::vector<int32_t>& inputs;
  std::vector<int32_t> failedInputs, freshInputs;
  int32_t nextInput = 0;
  bool specialTowerGranted = false;
};
