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
}

void ButtonEdit::refresh() {
  bool can = action == input_action::Undo ? scene.canUndo() : scene.canRedo();
  if (can == enabled) return;
  enabled = can;
  unhover();
}

void ButtonEdit::press() {
  if (action == input_action::Undo)
    scene.undoEdit();
  else
    scene.redoEdit();
}
