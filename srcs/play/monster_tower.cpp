/*
 * Feeds the level's input values one can at a time. reset() picks the inputs (failing robustness
 * inputs, or fresh ones used once), makes one visible can per value and lays them out. hover()
 * shows the waiting cans only while the pointer is over the tower or the big can. On frame 2 of
 * clip 3, onFrame() emits the next value as the carried can, or a 0 once the inputs run out; the
 * first 0 unlocks an achievement.
 */
#include "play/monster_tower.hpp"

#include <algorithm>

#include "frame/game.hpp"
#include "play/achievements.hpp"

MonsterTower::MonsterTower(Game& game, std::vector<int32_t>& in)
    : Monster(game, "tower", {210.f, 60.f}, {1.f, 1.f}, 'T'), inputs(in) {
  endAction = true;
}

MonsterTower::~MonsterTower() {
  delete carriedItem;
  owner.removeFromLayers(this);
}

int32_t MonsterTower::nextValue() const {
  // Gives 0 once every input has been used.
  return nextInput < static_cast<int32_t>(inputs.size()) ? inputs[static_cast<size_t>(nextInput)] : 0;
}

void MonsterTower::layOut() {
  for (size_t i = static_cast<size_t>(std::max(0, nextInput)); i < inputCans.size(); ++i) {
    // Lays out waiting cans in columns of three, each further column 45 px left and 20 px lower.
    // For example, d = 4 goes to (135, 220).
    int d = static_cast<int>(i) - nextInput;
    inputCans[i]->setPosition(
        {180.f - 45.f * static_cast<float>(d / 3), 140.f + 20.f * static_cast<float>(d / 3) + 60.f * (d % 3)});
  }
}

void MonsterTower::reset() {
  owner.removeFromLayers(this);
  owner.pushToLayer(5, this);
  clipIndex = 0;
  frameIndex = 0;
  requestedAction = -1;
  stopped = false;
  inputCans.clear();
  delete carriedItem;
  carriedItem = nullptr;
  // The failing inputs of a robustness check come back at every reset until
  // fresh inputs (after a victory) are given, and those are used once.
  if (!failedInputs.empty() && freshInputs.empty()) inputs = failedInputs;
  if (!freshInputs.empty()) {
    inputs = freshInputs;
    freshInputs.clear();
  }
  nextInput = 0;
  for (int32_t v : inputs) {
    inputCans.push_back(std::make_unique<ItemCan>(owner, v));
    inputCans.back()->show();
  }
  layOut();
  setFrame();
}

bool MonsterTower::isOver(sf::Vector2f point) const {
  sf::FloatRect b = getSprite().getGlobalBounds();
  // Only the upper left 80% of the width and 73% of the height count as over the tower.
  return sf::FloatRect(b.left, b.top, b.width * 0.8f, b.height * 0.73f).contains(point);
}

void MonsterTower::hover(sf::Vector2f point, bool onBigCan) {
  bool over = isOver(point) || onBigCan;
  for (size_t i = 0; i < inputCans.size(); ++i) {
    // Cans already sent stay hidden.
    if (over && static_cast<int32_t>(i) >= nextInput)
      inputCans[i]->show();
    else
      inputCans[i]->hide();
  }
}

void MonsterTower::onFrame() {
  if (clipIndex != 3 || frameIndex != 2) return;
  owner.playSound("tower");
  int32_t value = 0;
  if (nextInput < static_cast<int32_t>(inputs.size())) {
    value = inputs[static_cast<size_t>(nextInput)];
    nextInput += 1;
    layOut();
  } else if (!specialTowerGranted) {
    unlockAchievement(owner, "specialTower");
    specialTowerGranted = true;
  }
  auto* can = new ItemCan(owner, value);
  can->setPosition({getSprite().getPosition().x + 110.f, getSprite().getPosition().y + 106.f});
  can->show();
  // Any can still carried is deleted and replaced.
  delete carriedItem;
  carriedItem = can;
}
