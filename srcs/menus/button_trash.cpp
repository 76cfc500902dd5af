/*
 * ButtonTrash is the trash can button: isOverTrash reports a carried monster whose foot point lies
 * inside a 160-pixel drop zone, and the can grows as that foot nears, up to double size.
 * trackPointer sets scale, highlight and sound from the pointer's carried monster if there is one,
 * or from the plain hit test otherwise. It records monsterNear so that refreshShortcutIcon hides
 * the keyboard hint while a monster is close. The sprite is centred on its origin, so position and
 * hit rectangle are both taken around the centre.
 */
#include "menus/button_trash.hpp"

#include <algorithm>
#include <cmath>

#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "menus/controller_icon.hpp"
#include "menus/input_bindings.hpp"
#include "play/free_monster.hpp"

namespace {
// Centre of the can, its sprite origin and both zones.
const sf::Vector2f kTrashCentre(290.f, 840.f);
// Side of the square that accepts a drop; kNearSide is the wider square where growth starts,
// kGrowDistance the distance over which it grows.
constexpr int kDropSide = 160;
constexpr int kNearSide = 600;
constexpr float kGrowDistance = 220.f;

// For side 160 around (290, 840) this gives left 210, top 760, 160 by 160; odd sides lose half a
// pixel to integer division.
sf::IntRect squareAround(sf::Vector2f centre, int side) {
  return {static_cast<int>(centre.x) - side / 2, static_cast<int>(centre.y) - side / 2, side, side};
}

// Foot points are truncated to whole pixels before the zone tests.
sf::Vector2i footOf(const Monster& m) {
  sf::Vector2f f = footPoint(m);
  return {static_cast<int>(f.x), static_cast<int>(f.y)};
}
}  // namespace

float trashGrowFactor(sf::Vector2f centre, sf::Vector2i foot) {
  float half = static_cast<float>(kDropSide) / 2.f;
  // Distance to the square: 0 inside, to the nearest side beside it, to the
  // nearest corner diagonally outside it.
  float dx = std::max({centre.x - half - static_cast<float>(foot.x), 0.f, static_cast<float>(foot.x) - centre.x - half});
  float dy = std::max({centre.y - half - static_cast<float>(foot.y), 0.f, static_cast<float>(foot.y) - centre.y - half});
  float d = std::sqrt(dx * dx + dy * dy);
  // Gives 2 inside the square or at its edge, 1.5 at 110 pixels, and 1 at 220 pixels or farther,
  // because d is capped at kGrowDistance.
  return 2.f - std::min(d, kGrowDistance) / kGrowDistance;
}

ButtonTrash::ButtonTrash(Game& owner_) : Button(owner_, "trash", kTrashCentre, sf::Color::White) {
  sf::Vector2f half(static_cast<float>(frameSize.x) / 2.f, static_cast<float>(frameSize.y) / 2.f);
  // With the origin at the sprite's middle, the position is the can's centre, so the hit rectangle
  // below is shifted back by half a frame.
  sprite.setOrigin(half);
  hitRect = {static_cast<int>(kTrashCentre.x - half.x), static_cast<int>(kTrashCentre.y - half.y), frameSize.x,
             frameSize.y};
  dropZone = squareAround(kTrashCentre, kDropSide);
  nearZone = squareAround(kTrashCentre, kNearSide);
  // The action plays once and stays on its last frame instead of looping.
  endAction = true;
  holdLastFrame = true;
  playActionNow(0);
  // The can draws on layer 1 and its key hint on layer 13; the destructor removes both.
  owner.pushToLayer(1, this);
  // The hint shows the input bound to Delete, placed just left of and below the centre.
  shortcutIcon = std::make_unique<ControllerIcon>(owner, input_action::Delete, kTrashCentre + sf::Vector2f(-27.f, 5.f));
  owner.pushToLayer(13, shortcutIcon.get());
}

ButtonTrash::~ButtonTrash() {
  owner.removeFromLayers(this);
  owner.removeFromLayers(shortcutIcon.get());
}

bool ButtonTrash::isOverTrash(const Monster& m) const { return !hidden && enabled && dropZone.contains(footOf(m)); }

bool ButtonTrash::isNearTrash(const Monster& m) const { return !hidden && enabled && nearZone.contains(footOf(m)); }

// Measured from basePosition, not from the sprite's current scaled bounds.
float ButtonTrash::growFactor(const Monster& m) const { return trashGrowFactor(basePosition, footOf(m)); }

void ButtonTrash::trackPointer(sf::Vector2f point) {
  // A monster carried by the pointer decides growth and highlight; with none, the pointer position
  // does.
  const Monster* c = owner.pointer ? owner.pointer->carried.get() : nullptr;
  if (c && isNearTrash(*c)) {
    float f = growFactor(*c);
    sprite.setScale(f, f);
    monsterNear = true;
  } else {
    sprite.setScale(1.f, 1.f);
    monsterNear = false;
  }
  // A carried monster highlights the can only over the smaller drop zone, so near but outside it
  // the can grows without the highlight.
  if ((c && !isOverTrash(*c)) || (!c && !hitTest(point))) {
    hoverSoundPlayed = false;
    sprite.setColor(enabled ? sf::Color::White : sf::Color(184, 184, 184, 255));
    return;
  }
  if (!hoverSoundPlayed) {
    owner.playSound("button");
    hoverSoundPlayed = true;
  }
  // The highlight colour equals Button's tint of white; a disabled can stays grey even while
  // highlighted.
  sprite.setColor(enabled ? sf::Color(153, 153, 255, 255) : sf::Color(184, 184, 184, 255));
  if (controllerKind != 0 && owner.pointer) owner.pointer->showHintIcon(input_action::Confirm);
}

void ButtonTrash::refreshShortcutIcon() {
  shortcutIcon->refresh();
  // The keyboard hint shows only with keyboard icons, the show-shortcuts option on, and no carried
  // monster near the can.
  if (controllerKind == 0 && owner.saveData().options().showshortcuts() && !monsterNear)
    shortcutIcon->show();
  else
    shortcutIcon->hide();
}
