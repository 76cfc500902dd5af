/*
 * ControllerIcon draws the picture of the first input bound to an action, taken as a 50-pixel cell
 * from the sheet of the current controller kind. refresh reloads sheet, code and cell, and for a
 * keyboard combination splits off its Control, Shift and Alt parts into modifiers. draw paints
 * those modifiers smaller to the left of the key, then the key itself, so refresh must run after
 * bindings or the controller kind change.
 */
#include "menus/controller_icon.hpp"

#include "frame/game.hpp"
#include "menus/input_bindings.hpp"

namespace {
constexpr int kCell = 50;
// Modifiers are drawn smaller, overlapping a little, so Control+Shift+Z
// stays about as wide as two keys.
constexpr float kModifierScale = 0.62f;
// Horizontal distance between modifiers; a scaled modifier is 31 pixels wide, so neighbours
// overlap by one pixel at scale 1.
constexpr float kModifierStep = 30.f;

sf::Vector2i cellOf(int kind, InputCode code) {
  const IconCells& cells = controllerIconCells(kind);
  auto it = cells.find(code);
  // A code with no cell falls back to the sheet's top-left cell.
  return it == cells.end() ? sf::Vector2i(0, 0) : sf::Vector2i(it->second.first, it->second.second);
}
}  // namespace

ControllerIcon::ControllerIcon(Game& owner_, int act, sf::Vector2f pos)
    : Asset(owner_, "controllerKeyboard", {kCell, kCell}, pos), action(act) {
  // Icons for other kinds are refreshed here only for actions below 9; the rest keep their first
  // frame until refresh is called.
  if (controllerKind == 0 || action < 9) refresh();
}

void ControllerIcon::refresh(int newAction) {
  // -1 keeps the current action.
  if (newAction != -1) action = newAction;
  changeTexture("controller" + controllerKindName(controllerKind));
  InputCode code = firstCodeFor(owner.saveFile.options(), controllerKind, action);
  // An unbound action (-1) is drawn as code 0.
  if (code < 0) code = 0;
  modifiers.clear();
  if (isCombination(code)) {
    // Left-hand modifier codes, offset like every keyboard code, so their cells come from the
    // keyboard table.
    constexpr int LControl = 37 + kKeyOffset, LShift = 38 + kKeyOffset, LAlt = 39 + kKeyOffset;
    int held = modifiersOfCombination(code);
    if (held & kComboControl) modifiers.push_back(cellOf(controllerKind, LControl));
    if (held & kComboShift) modifiers.push_back(cellOf(controllerKind, LShift));
    if (held & kComboAlt) modifiers.push_back(cellOf(controllerKind, LAlt));
    // From here on only the plain key is looked up.
    code = keyOfCombination(code);
  }
  sf::Vector2i cell = cellOf(controllerKind, code);
  frameSize = {kCell, kCell};
  sprite.setTextureRect({kCell * cell.x, kCell * cell.y, kCell, kCell});
}

// Equals the room draw uses to the left of the key: 30 per modifier times the sprite's scale.
float ControllerIcon::modifiersWidth() const {
  return kModifierStep * sprite.getScale().x * static_cast<float>(modifiers.size());
}

void ControllerIcon::draw() {
  // Nothing is drawn before a texture is set.
  if (!sprite.getTexture()) return;
  if (!modifiers.empty()) {
    sf::Sprite modifier(*sprite.getTexture());
    modifier.setColor(sprite.getColor());
    float scale = sprite.getScale().y;
    modifier.setScale(kModifierScale * scale, kModifierScale * scale);
    sf::Vector2f keyAt = sprite.getPosition();
    // Vertically centres the shrunken cell on the key: at scale 1 it sits 50 × 0.38 / 2 = 9.5
    // pixels lower.
    float top = keyAt.y + kCell * scale * (1.f - kModifierScale) / 2.f;
    for (size_t i = 0; i < modifiers.size(); ++i) {
      // With two modifiers at scale 1 the first starts 60 pixels and the second 30 pixels left of
      // the key, in the order Control, Shift, Alt.
      float left = keyAt.x - kModifierStep * scale * static_cast<float>(modifiers.size() - i);
      modifier.setTextureRect({kCell * modifiers[i].x, kCell * modifiers[i].y, kCell, kCell});
      modifier.setPosition(left, top);
      owner.target().draw(modifier, renderStates());
    }
  }
  Asset::draw();
}
