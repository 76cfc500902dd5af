#include "menus/controller_icon.hpp"

#include "frame/game.hpp"
#include "menus/input_bindings.hpp"

ControllerIcon::ControllerIcon(Game& owner_, int act, sf::Vector2f pos)
    : Asset(owner_, "controllerKeyboard", {50, 50}, pos), action(act) {
  if (controllerKind == 0 || action < 9) refresh();
}

void ControllerIcon::refresh(int newAction) {
  if (newAction != -1) action = newAction;
  changeTexture("controller" + controllerKindName(controllerKind));
  InputCode code = firstCodeFor(owner.saveFile.options(), controllerKind, action);
  if (code < 0) code = 0;
  const IconCells& cells = controllerIconCells(controllerKind);
  auto it = cells.find(code);
  std::pair<int, int> cell = it == cells.end() ? std::make_pair(0, 0) : it->second;
  frameSize = {50, 50};
  sprite.setTextureRect({50 * cell.first, 50 * cell.second, 50, 50});
}
