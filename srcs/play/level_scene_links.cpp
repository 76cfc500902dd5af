// The level scene's side of its score panel and of the victory screen that
// opens over it: the counters, the cans the panel shows, the facts the
// achievements read, and the fresh instance handed on after a victory.
#include "frame/game.hpp"
#include "language/level_catalogue.hpp"
#include "language/palette_rule.hpp"
#include "play/item_can.hpp"
#include "play/level_controls.hpp"
#include "play/level_scene.hpp"
#include "play/monster_tower.hpp"

void LevelScene::setMonstersCount(int n) {
  monstersCount = n;
  if (scorePanel_) scorePanel_->setMonsters(n);
}

void LevelScene::setMoves(int n) {
  movesCount = n;
  if (scorePanel_) scorePanel_->setMoves(n);
}

void LevelScene::setTiles(int n) {
  tilesCount = n;
  if (scorePanel_) scorePanel_->setTiles(n);
}

bool LevelScene::hasSpareInOut() const {
  // The palette's rule: a limited In or Out offered on a floor and not all
  // used there. The committed program counts, not what a run wrote.
  const int floors = board_->floorsUsed();
  std::vector<std::string> rows;
  for (int f = 0; f < floors; ++f)
    for (int r = 0; r < kRows; ++r) rows.emplace_back(board_->programGrid[f][r].begin(), board_->programGrid[f][r].end());
  KindFloorCounts used = countKindsPerFloor(rows);
  KindFloorCounts offered = countKindsPerFloor(definition.rows);
  for (int f = 0; f < floors; ++f)
    for (MonsterKind kind : {KIND_IN, KIND_OUT}) {
      int offer = offeredCount(offered, definition.unlimitedKinds, kind, f);
      int slot = paletteSlotOfKind(kind);
      if (offer != kOfferUnlimited && offer - used[static_cast<size_t>(f)][static_cast<size_t>(slot)] > 0) return true;
    }
  return false;
}

bool LevelScene::allOnOneRowWithJump() const { return board_->allOnOneRowWithJump(); }
bool LevelScene::containsChar(char c) const { return board_->containsChar(c); }

std::unique_ptr<Asset> LevelScene::makeCan(int32_t value, bool large) {
  return std::make_unique<ItemCan>(game, value, large ? "canScoreBoard" : "can");
}

void LevelScene::setCanValue(Asset& can, int32_t value) {
  if (auto* itemCan = dynamic_cast<ItemCan*>(&can)) itemCan->setValue(value);
}

bool LevelScene::towerContains(sf::Vector2f point) const { return tower_ && tower_->isOver(point); }

void LevelScene::loadPackedMap(const std::vector<int32_t>& packed) {
  board_->loadPackedMap(packed);
  paletteRecount();
}

void LevelScene::languageChanged() {
  if (scorePanel_) scorePanel_->refreshTitle();
  if (controls_) controls_->languageChanged();
}

void LevelScene::handOverFreshInstance() {
  // A new random instance of the level: its inputs go to the tower and its
  // expected cans to the panel, whose list the eater reads; both at the next
  // stop, so the two always belong together.
  LevelDefinition fresh;
  played_->buildInstance(fresh);
  tower_->setFreshInputs(fresh.inputs);
  if (scorePanel_) {
    scorePanel_->setFreshExpected(fresh.expected);
    scorePanel_->refreshReplays();
  }
}
