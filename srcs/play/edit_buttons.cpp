#include "play/edit_buttons.hpp"

#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "localization/translation_table.hpp"
#include "menus/input_bindings.hpp"
#include "play/level_scene.hpp"

ButtonEdit::ButtonEdit(LevelScene& s, int act, sf::Vector2f position)
    : Button(s.game, act == input_action::Undo ? "undo" : "redo", position, sf::Color::White),
      scene(s),
      action(act),
      hintKey(act == input_action::Undo ? "undoHover" : "redoHover") {
  endAction = true;
  holdLastFrame = true;
  playAction(0);
  scale = {kEditButtonScale, kEditButtonScale};
  sprite.setScale(scale);
  hitRect.width = hitRect.height = static_cast<int>(76.f * kEditButtonScale);
  owner.pushToLayer(1, this);
  refresh();
}

ButtonEdit::~ButtonEdit() { owner.removeFromLayers(this); }

void ButtonEdit::hover(sf::Vector2f point) {
  Button::hover(point);
  if (!enabled || hidden || !owner.pointer) return;
  owner.pointer->setTooltip(translate(hintKey), 0);
  owner.pointer->showHintIcon(action);
  // Beside the pointer the key pictures would cover the slot button below:
  // the hint stands above the button, the modifiers' pictures within its width.
  owner.pointer->pinHint({static_cast<float>(hitRect.left) + 30.f, static_cast<float>(hitRect.top) - 56.f});
}

void ButtonEdit::refresh() {
  bool can = action == input_action::Undo ? scene.canUndo() : scene.canRedo();
  if (can == enabled) return;
  enabled = can;
  playAction(can ? 0 : 1);  // the sheet's second clip is the greyed picture
  unhover();
}

void ButtonEdit::press() {
  if (action == input_action::Undo)
    scene.undoEdit();
  else
    scene.redoEdit();
}
