/*
 * Builds a monster that stands off the board, from its kind and attribute. The kind's symbol picks
 * a row of the looks table, giving the animation and offsets from the requested point; the monster
 * is scaled to 0.7 on layer 11, and some kinds get a companion sign on layer 12 holding the clip
 * chosen by the attribute. footPoint gives a fixed point inside a carried monster's sprite.
 */
#include "play/free_monster.hpp"

#include "frame/game.hpp"
#include "play/attribute_rules.hpp"

namespace {
struct FreeLook {
  char symbol;
  const char* animation;
  sf::Vector2f offset;
  const char* signAnimation;  // null: no sign
  sf::Vector2f signOffset;
};

// A symbol with no row here makes createFreeMonster return null.
const FreeLook kLooks[] = {
    {'&', "in", {-30, 40}, nullptr, {}},
    {'.', "out", {-40, 40}, nullptr, {}},
    {'h', "floor", {-60, 40}, "floorDir", {28, 40}},
    {'>', "direction", {-50, 40}, "directionSign", {-15, 74}},
    {'#', "jump", {-40, 35}, nullptr, {}},
    {':', "dup", {-70, 35}, nullptr, {}},
    {'_', "if", {-35, 10}, nullptr, {}},
    {'$', "pop", {-55, 30}, nullptr, {}},
    {'+', "math", {-40, 57}, "mathSign", {-8, 57}},
    {'0', "nb", {-45, 45}, "nbDigit", {2, 71}},
    {'?', "swap", {-50, 20}, nullptr, {}},
    {'`', "comp", {-35, 40}, nullptr, {}},
    {'p', "mag", {-40, 20}, "magForm", {-38, 42}},
};
}  // namespace

std::unique_ptr<Monster> createFreeMonster(Game& game, MonsterKind kind, int attribute, sf::Vector2f point) {
  char symbol = characterOfKind(kind);
  for (const FreeLook& look : kLooks) {
    if (look.symbol != symbol) continue;
    const sf::Vector2f scale{0.7f, 0.7f};
    auto m = std::make_unique<Monster>(game, look.animation, point + look.offset, scale, symbol);
    // Only '_' with attribute 1 is drawn mirrored.
    if (symbol == '_' && attribute == 1) {
      m->flip();
      m->setFrame();
    }
    game.pushToLayer(11, m.get());
    if (look.signAnimation) {
      m->companion = std::make_unique<Monster>(game, look.signAnimation, point + look.signOffset, scale, ' ');
      m->companion->endAction = true;
      m->companion->holdLastFrame = true;
      // The attribute is the clip index, kept on its last frame because endAction and
      // holdLastFrame are set just before.
      m->companion->playActionNow(attribute);
      game.pushToLayer(12, m->companion.get());
    }
    return m;
  }
  return nullptr;
}

// The point lies 30% across and 73% down the global bounds: bounds at (100, 200) sized 60 by 80
// give (118, 258.4).
sf::Vector2f footPoint(const Monster& carried) {
  sf::FloatRect b = carried.getSprite().getGlobalBounds();
  return {b.left + 0.3f * b.width, b.top + 0.73f * b.height};
}
