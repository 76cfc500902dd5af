#pragma once
// The stack of the language, shown as a diagonal pile of cans whose top can
// is held apart; its shifts and the 0 can of an empty pop are queue steps.

#include <memory>
#include <vector>

#include "frame/monster.hpp"
#include "play/item_can.hpp"

class MonsterStack : public Monster {
 public:
  explicit MonsterStack(Game& game);
  ~MonsterStack() override;

  int count() const { return static_cast<int>(pile.size()) + (carriedItem ? 1 : 0); }
  ItemCan* top() const;
  void giveCan(ItemCan* can);
  void reset();
  // The cans at rest, bottom first (level_rewind.cpp).
  void showCans(const std::vector<int32_t>& values);
  void prepareTop();
  void waitTop();
  void makeRoom();
  void bringNext();
  void waitShift();
  void onFrame() override;
  void update(int64_t stepMicroseconds) override;
  // The values from the bottom up, for tests.
  std::vector<int32_t> values() const;

  // carriedItem (the held top) is owned by the stack while it holds it.
  std::vector<std::unique_ptr<ItemCan>> pile;
  bool popShift = false, pushShift = false, makingZero = false, notifyWhenDone = false;
  bool specialStackGranted = false;
};
