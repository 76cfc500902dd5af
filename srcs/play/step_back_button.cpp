#include "play/step_back_button.hpp"

#include "frame/game.hpp"
#include "play/level_scene.hpp"
#include "play/run_rewind.hpp"

ButtonStepBack::ButtonStepBack(LevelScene& s, sf::Vector2f position)
    : Button(s.game, "step", position, sf::Color::White), scene(s) {
  endAction = true;
  holdLastFrame = true;
  playActionNow(0);
  flip();
  setFrame();
  owner.pushToLayer(1, this);
  refresh();
}

ButtonStepBack::~ButtonStepBack() { owner.removeFromLayers(this); }

void ButtonStepBack::refresh() {
  // It stands over the palette's end, which only edits use: shown while a
  // program runs, when the palette waits.
  if (scene.running == isHidden()) {
    if (scene.running)
      show();
    else
      hide();
  }
  bool can = scene.rewind().canMove() && scene.rewind().shownMoment() > 0;
  if (can == enabled) return;
  enabled = can;
  if (!can) unhover();
}
