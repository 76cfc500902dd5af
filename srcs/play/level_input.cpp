// The input actions of a level (keys and pad buttons through the bindings)
// and the mouse wheel over the board.
#include <SFML/System/Clock.hpp>

#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "frame/text_window.hpp"
#include "menus/floor_selector.hpp"
#include "menus/input_bindings.hpp"
#include "menus/options_window.hpp"
#include "play/achievements.hpp"
#include "play/level_controls.hpp"
#include "play/level_scene.hpp"
#include "play/monster_kinds.hpp"
#include "play/wheel_burst.hpp"

void LevelScene::dispatchAction(int action) {
  LevelControls& c = *controls_;
  switch (action) {
    case input_action::Back:
      c.menuButton->back();  // may leave the level: nothing may follow
      return;
    case input_action::Speed:
      c.speedButton->nextSpeed();
      return;
    case input_action::Start:
      if (c.helpOpen())
        c.helpButton->helpWindow->close();
      else
        c.launchButton->toggleRun();
      return;
    case input_action::Step:
      if (!c.helpOpen()) c.stepButton->stepOnce();
      return;
    case input_action::StepBack:
      if (!c.helpOpen()) stepBack();
      return;
    case input_action::TenBack:
    case input_action::TenForward:
      if (stepping && !c.helpOpen()) moveRunBy(action == input_action::TenBack ? -10 : 10);
      return;
    case input_action::Breakpoint:
      if (game.pointer) toggleBreakpointAt(game.pointer->pointerPosition());
      return;
    default:
      break;
  }
  // The rest edits: only while no program runs.
  if (running) return;
  if (action == input_action::Help) {
    c.helpButton->toggleHelp();
  } else if (action == input_action::Up || action == input_action::Down) {
    if (!c.floorSelector) return;
    if (action == input_action::Up)
      c.floorSelector->floorUp();
    else
      c.floorSelector->floorDown();
  } else if (action >= input_action::FirstAttribute && action <= input_action::LastAttribute) {
    changeAttributeAtPointer(action);
  } else if (action == input_action::Delete) {
    deleteAtPointer();
  } else if (action >= input_action::FirstKind && action <= input_action::LastKind) {
    takeKind(paletteKind(action - input_action::FirstKind));
  } else if (action >= input_action::Undo && action <= input_action::Paste) {
    // Like the other editing keys they wait while a window covers the board
    // or the options wait for a key to bind.
    if (c.helpOpen() || c.optionsOpen() || (c.optionsWindow && c.optionsWindow->isWaitingForInput())) return;
    if (action == input_action::Undo)
      undoEdit();
    else if (action == input_action::Redo)
      redoEdit();
    else if (action == input_action::Copy)
      copyProgram();
    else
      pasteProgram();
  }
}

void LevelScene::wheel(sf::Vector2f point) {
  // One burst for the whole program, as the wheel is one.
  static WheelBurst burst;
  static sf::Clock sincePrevious;
  double seconds = sincePrevious.restart().asSeconds();
  auto* pop = running ? nullptr : dynamic_cast<MonsterPop*>(board_->monsterAt(point));
  if (!pop) {
    burst.reset();
    return;
  }
  if (!burst.feed(seconds)) return;
  if (pop->requestedAction != 1) pop->playAction(1);
  unlockAchievement(game, "specialPop");
}
