// Editing a level with the pointer: what the pointer does over the board,
// the palette, the trash and the buttons, and every change of the program
// (drop, exchange, attribute, delete, trash, take a kind). Only while no
// program runs.
#include <SFML/Window/Keyboard.hpp>

#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "frame/text_window.hpp"
#include "menus/button_trash.hpp"
#include "menus/floor_selector.hpp"
#include "menus/input_bindings.hpp"
#include "menus/options_window.hpp"
#include "menus/score_board.hpp"
#include "play/board_geometry.hpp"
#include "play/edit_buttons.hpp"
#include "play/free_monster.hpp"
#include "play/level_controls.hpp"
#include "play/level_scene.hpp"
#include "play/monster_tower.hpp"
#include "play/run_timeline.hpp"
#include "play/step_back_button.hpp"

namespace {
bool hasAttribute(char symbol) { return attributeSlotOf(symbol) >= 0; }

// A carried monster hangs below the pointer and lands where its feet are: over
// the back row the feet are on the board while the pointer is already above
// its edge, so either one being over the board makes a drop there.
bool carriedOverBoard(sf::Vector2f point, const Monster& carried) {
  return isOnBoard(sf::Vector2i(point)) || isOnBoard(sf::Vector2i(footPoint(carried)));
}
}  // namespace

// ---- the pointer over the level, once per frame ----

void LevelScene::hover(sf::Vector2f point) {
  MonsterMouse* pointer = game.pointer.get();
  Monster* carried = pointer ? pointer->carried.get() : nullptr;
  LevelControls& c = *controls_;
  c.trashButton->trackPointer(point);
  if (carried) {
    // The carried monster follows the pointer's movement.
    sf::Vector2f d = point - lastPointer;
    carried->move(d);
    if (carried->companion) carried->companion->move(d);
    board_->updateDropShadow(carriedOverBoard(point, *carried) ? carried : nullptr);
    lastPointer = point;
    return;
  }
  lastPointer = point;
  if (timeline_->dragging) timeline_->drag(point);
  // Over the big can of the score panel the tower shows the expected cans too.
  scorePanel_->hoverPanel(point);
  const bool onBigCan = scorePanel_->bigCan && scorePanel_->bigCan->isVisible() &&
                        scorePanel_->bigCan->sprite.getGlobalBounds().contains(point);
  tower_->hover(point, onBigCan);
  c.resetButton->trackHold(point);
  // Over a board monster: its kind's title, and the input that changes its
  // attribute when it has one.
  if (!c.optionsOpen() && isOnBoard(sf::Vector2i(point))) {
    if (InstructionMonster* m = board_->monsterAt(point)) {
      char symbol = static_cast<char>(m->symbol);
      c.palette->showHintForChar(symbol);
      if (hasAttribute(symbol) && pointer) pointer->showHintIcon(input_action::Switch);
    }
  }
  c.palette->updateHover(point);
  if (c.optionsOpen()) c.optionsWindow->hover(point);
}

// ---- presses ----

void LevelScene::press(sf::Vector2f point) {
  lastPointer = point;
  MonsterMouse* pointer = game.pointer.get();
  LevelControls& c = *controls_;
  if (c.optionsOpen()) {
    c.menuButton->clickWhileOpen(point);  // may leave the level: nothing may follow
    return;
  }
  if (c.helpOpen()) {
    c.helpButton->helpWindow->advance();
    return;
  }
  if (pointer && pointer->carried) {
    pointer->drop(point);
    return;
  }
  if (timeline_->press(point)) return;
  MonsterKind kind = KIND_EMPTY;
  if (!running) {
    if (c.resetButton->hitTest(point)) {
      c.resetButton->startHold();
    } else if (c.slotButton->hitTest(point)) {
      c.slotButton->nextSlot();
    } else if (c.helpButton->hitTest(point)) {
      c.helpButton->toggleHelp();
    } else if (c.menuButton->hitTest(point)) {
      c.menuButton->toggleOptions();
    } else if (undoButton_->hitTest(point)) {
      undoButton_->press();
    } else if (redoButton_->hitTest(point)) {
      redoButton_->press();
    } else if (isOnBoard(sf::Vector2i(point))) {
      kind = board_->pointerAction({0, static_cast<int>(point.x), static_cast<int>(point.y)});
    } else if (c.palette->contains(point)) {
      kind = c.palette->pick(point);
    } else if (c.floorSelector && c.floorSelector->contains(point)) {
      c.floorSelector->click(point);
    } else if (scorePanel_ && scorePanel_->replayClick(point)) {
      return;
    }
  }
  if (c.launchButton->hitTest(point))
    c.launchButton->toggleRun();
  else if (c.stepButton->hitTest(point))
    c.stepButton->stepOnce();
  else if (c.stepBackButton->hitTest(point))
    stepBack();
  else if (c.speedButton->hitTest(point))
    c.speedButton->nextSpeed();
  if (kind != KIND_EMPTY) carryNew(kind);
}

void LevelScene::secondaryPress(sf::Vector2f point) {
  LevelControls& c = *controls_;
  // With Control held, a right click sets or removes a breakpoint, even while a program runs.
  bool control = sf::Keyboard::isKeyPressed(sf::Keyboard::LControl) || sf::Keyboard::isKeyPressed(sf::Keyboard::RControl);
  if (control && !(game.pointer && game.pointer->carried) && toggleBreakpointAt(point)) return;
  // The options window covers the board: a click there changes nothing under it.
  if (running || c.optionsOpen()) return;
  MonsterMouse* pointer = game.pointer.get();
  if (c.helpOpen())
    c.helpButton->helpWindow->advance();
  else if (pointer && pointer->carried)
    changeCarriedAttribute(kCodeClick);
  else if (isOnBoard(sf::Vector2i(point)))
    board_->pointerAction({1, static_cast<int>(point.x), static_cast<int>(point.y)});
}

void LevelScene::release() {
  timeline_->release();
  if (controls_->resetButton->holding) controls_->resetButton->cancelHold();
}

// ---- carrying ----

void LevelScene::drop(sf::Vector2f point) {
  MonsterMouse* pointer = game.pointer.get();
  if (running || !pointer || !pointer->carried) return;
  Monster& carried = *pointer->carried;
  if (carriedOverBoard(point, carried)) {
    board_->dropMonster(carried);
  } else {
    bool overTrash = controls_->trashButton->isOverTrash(carried);
    if (board_->pickOrigin == sf::Vector2i(-1, -1)) {
      // From the palette: back into it, thrown or not.
      if (overTrash) game.playSound("trash");
      giveBackToPalette(static_cast<char>(carried.symbol));
    } else if (overTrash) {
      game.playSound("trash");
      giveBackToPalette(static_cast<char>(carried.symbol));
      sf::Vector2i origin = board_->pickOrigin;
      board_->removeMonster(origin.x, origin.y, -1, true);
      board_->pickOrigin = {-1, -1};
      board_->commit();
    } else {
      // Off the board a picked monster stays on its cell; nothing is lost.
      releasePick();
    }
  }
  board_->updateDropShadow(nullptr);
}

void LevelScene::carryNew(MonsterKind kind) {
  MonsterMouse* pointer = game.pointer.get();
  if (!pointer) return;
  pointer->letGo();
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

void LevelScene::releasePick() {
  sf::Vector2i origin = board_->pickOrigin;
  if (origin.x >= 0) {
    if (InstructionMonster* m = board_->monsterOn(origin.x, origin.y, board_->currentFloorIndex())) m->setAlpha(255);
    board_->pickOrigin = {-1, -1};
  }
  board_->updateDropShadow(nullptr);
}

void LevelScene::giveBackToPalette(char symbol) {
  SelectGrid& palette = *controls_->palette;
  if (!palette.isUnlimitedChar(symbol)) palette.giveBack(symbol);
}

void LevelScene::putBackCarried() {
  MonsterMouse* pointer = game.pointer.get();
  if (!pointer || !pointer->carried) return;
  if (board_->pickOrigin == sf::Vector2i(-1, -1))
    giveBackToPalette(static_cast<char>(pointer->carried->symbol));
  else
    releasePick();
  pointer->letGo();
}

// ---- changes of the program ----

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

void LevelScene::changeAttributeAtPointer(int code) {
  MonsterMouse* pointer = game.pointer.get();
  if (!pointer) return;
  if (pointer->carried) {
    changeCarriedAttribute(code);
    return;
  }
  // Nothing under the pointer: nothing changes and nothing is written.
  sf::Vector2f at = pointer->pointerPosition();
  if (!board_->monsterAt(at)) return;
  sf::Vector2i cell = board_->monsterCellAt(at);
  board_->editAttribute(cell.x, cell.y, code);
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
    giveBackToPalette(static_cast<char>(pointer->carried->symbol));
    pointer->letGo();
    board_->updateDropShadow(nullptr);
    return;
  }
  sf::Vector2f at = pointer->pointerPosition();
  InstructionMonster* m = board_->monsterAt(at);
  if (!m) return;
  sf::Vector2i cell = board_->monsterCellAt(at);
  giveBackToPalette(static_cast<char>(m->symbol));
  board_->removeMonster(cell.x, cell.y, -1, true);
  board_->pickOrigin = {-1, -1};
  board_->commit();
}

void LevelScene::takeKind(MonsterKind kind) {
  SelectGrid& palette = *controls_->palette;
  if (controls_->optionsOpen() || !palette.canTake(kind)) return;
  palette.takeKind(kind);
  putBackCarried();
  board_->heldAttributes.fill(0);
  carryNew(kind);
}
