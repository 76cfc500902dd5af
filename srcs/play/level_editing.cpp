// Editing a level with the pointer: picking monsters up from the board,
// dropping, exchanging, changing attributes and deleting them. Only while no
// program runs.
#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "menus/input_bindings.hpp"
#include "play/board_geometry.hpp"
#include "play/free_monster.hpp"
#include "play/level_scene.hpp"
#include "play/monster_tower.hpp"

void LevelScene::hover(sf::Vector2f point) {
  MonsterMouse* pointer = game.pointer.get();
  Monster* carried = pointer ? pointer->carried.get() : nullptr;
  if (carried) {
    // The carried monster follows the pointer's movement.
    sf::Vector2f d = point - lastPointer;
    carried->move(d);
    if (carried->companion) carried->companion->move(d);
    board_->updateDropShadow(isOnBoard(sf::Vector2i(point)) ? carried : nullptr);
  } else {
    scorePanel_->hoverPanel(point);
    const bool onBigCan = scorePanel_->bigCan && scorePanel_->bigCan->isVisible() &&
                          scorePanel_->bigCan->sprite.getGlobalBounds().contains(point);
    tower_->hover(point, onBigCan);
  }
  lastPointer = point;
}

void LevelScene::step(int64_t) {}

void LevelScene::press(sf::Vector2f point) {
  lastPointer = point;
  MonsterMouse* pointer = game.pointer.get();
  if (pointer && pointer->carried) {
    pointer->drop(point);
    return;
  }
  if (running) return;
  if (scorePanel_->replayClick(point)) return;
  if (!isOnBoard(sf::Vector2i(point))) return;
  MonsterKind kind = board_->pointerAction({0, static_cast<int>(point.x), static_cast<int>(point.y)});
  if (kind != KIND_EMPTY) carryNew(kind);
}

void LevelScene::secondaryPress(sf::Vector2f point) {
  if (running) return;
  MonsterMouse* pointer = game.pointer.get();
  if (pointer && pointer->carried) {
    changeCarriedAttribute(kCodeClick);
    return;
  }
  if (isOnBoard(sf::Vector2i(point))) board_->pointerAction({1, static_cast<int>(point.x), static_cast<int>(point.y)});
}

void LevelScene::drop(sf::Vector2f point) {
  MonsterMouse* pointer = game.pointer.get();
  if (running || !pointer || !pointer->carried) return;
  if (isOnBoard(sf::Vector2i(point))) {
    board_->dropMonster(*pointer->carried);
  } else {
    // Off the board a picked monster stays on its cell; nothing is lost.
    releasePick();
  }
  board_->updateDropShadow(nullptr);
}

void LevelScene::carryNew(MonsterKind kind) {
  MonsterMouse* pointer = game.pointer.get();
  if (!pointer) return;
  // Only the carried monster goes: the pick stays for the drop to finish.
  if (pointer->carried) {
    game.removeFromLayers(pointer->carried.get());
    if (pointer->carried->companion) game.removeFromLayers(pointer->carried->companion.get());
    pointer->carried.reset();
  }
  char symbol = characterOfKind(kind);
  int slot = attributeSlotOf(symbol);
  int attribute = slot >= 0 ? board_->heldAttributes[static_cast<size_t>(slot)] : 0;
  pointer->carried = createFreeMonster(game, kind, attribute, pointer->pointerPosition());
  if (pointer->carried) pointer->markKeepCarrying();
  if (pointer->pointerState == 0) {
    pointer->pointerState = 1;
    pointer->playActionNow(1);
  }
}

void LevelScene::changeCarriedAttribute(int code) {
  MonsterMouse* pointer = game.pointer.get();
  if (!pointer || !pointer->carried) return;
  Monster& carried = *pointer->carried;
  int slot = attributeSlotOf(static_cast<char>(carried.symbol));
  if (slot < 0) return;
  auto& held = board_->heldAttributes[static_cast<size_t>(slot)];
  held = nextAttribute(static_cast<AttributeSlot>(slot), held, code);
  if (carried.companion) carried.companion->playActionNow(held);
  if (carried.symbol == '_') {
    if (held == 1)
      carried.flip();
    else
      carried.unflip();
    carried.setFrame();
  }
}

void LevelScene::releasePick() {
  sf::Vector2i origin = board_->pickOrigin;
  if (origin.x >= 0) {
    if (InstructionMonster* m = board_->monsterOn(origin.x, origin.y, board_->currentFloorIndex())) m->setAlpha(255);
    board_->pickOrigin = {-1, -1};
  }
  board_->updateDropShadow(nullptr);
}

void LevelScene::deleteAtPointer() {
  MonsterMouse* pointer = game.pointer.get();
  if (!pointer) return;
  if (pointer->carried) {
    sf::Vector2i origin = board_->pickOrigin;
    if (origin.x >= 0) {
      board_->removeMonster(origin.x, origin.y, -1, true);
      board_->pickOrigin = {-1, -1};
      board_->commit();
    }
    pointer->letGo();
    board_->updateDropShadow(nullptr);
    return;
  }
  sf::Vector2i cell = board_->monsterAt(pointer->pointerPosition()) ? board_->monsterCellAt(pointer->pointerPosition())
                                                                     : sf::Vector2i{-1, -1};
  if (cell.x < 0) return;
  board_->removeMonster(cell.x, cell.y, -1, true);
  board_->pickOrigin = {-1, -1};
  board_->commit();
}
