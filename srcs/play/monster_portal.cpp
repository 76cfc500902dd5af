/*
 * Carries a can from a source monster to a destination through two holes. The constructor places
 * each hole from the monster's kind and the variant. start() queues the whole sequence on the
 * scene's action queue: it readies the stack when the stack is involved, opens the holes,
 * transfers the can, closes the holes and brings up the stack's next can. transfer() takes the
 * source's can and makes a departing and an arriving copy. update() sinks one while revealing the
 * other, then hands the arriving can to the scene's land() and sets actionFinished. A final
 * destination gets no exit hole.
 */
#include "play/monster_portal.hpp"

#include <algorithm>

#include "frame/game.hpp"
#include "frame/program_state.hpp"
#include "play/board_geometry.hpp"
#include "play/level_scene.hpp"
#include "play/monster_stack.hpp"

MonsterPortalHole::MonsterPortalHole(Game& game, int variant)
    : Monster(game, "portal", {0.f, 0.f}, {1.f, 1.f}, 'P') {
  endAction = true;
  hide();
  (void)variant;
  game.pushToLayer(9, this);
}

MonsterPortalHole::~MonsterPortalHole() { owner.removeFromLayers(this); }

sf::Vector2f flightAnchor(const Monster& m) {
  switch (m.symbol) {
    case 'S':
    case 'T':
    case 'F':
      // The stack, tower and final monster ('S', 'T', 'F') anchor on basePosition; the others use
      // their grid cell plus placementOffset.
      return m.basePosition;
    default:
      return gridToScreen(m.cell.x, m.cell.y) + m.placementOffset;
  }
}

sf::Vector2f entryHolePosition(int32_t symbol, sf::Vector2f s, int variant, sf::Vector2f fallback) {
  switch (symbol) {
    case '+': return {s.x + 15, s.y + 13};
    case '0': return {s.x - 30, s.y + 114};
    // The variant picks the side of the hole for ':' and '?'. The stack and tower holes are fixed
    // screen points.
    case ':': return variant == 1 ? sf::Vector2f{s.x + 150, s.y + 30} : sf::Vector2f{s.x + 15, s.y + 30};
    case '?': return variant == 1 ? sf::Vector2f{s.x + 0, s.y + 113} : sf::Vector2f{s.x + 100, s.y + 113};
    case 'S': return {900, 223};
    case 'T': return {290, 211};
    case '`': return {s.x - 5, s.y + 129};
    case 'p': return {s.x + 110, s.y + 123};
    default: return fallback;
  }
}

sf::Vector2f exitHolePosition(int32_t symbol, sf::Vector2f d, int variant, sf::Vector2f fallback) {
  switch (symbol) {
    case '$': return {d.x - 25, d.y - 10};
    case '+': return variant == 1 ? sf::Vector2f{d.x - 50, d.y - 100} : sf::Vector2f{d.x + 80, d.y - 100};
    case ':': return {d.x + 54, d.y - 45};
    case '?': return variant == 1 ? sf::Vector2f{d.x + 100, d.y + 0} : sf::Vector2f{d.x + 0, d.y + 0};
    case 'F': return {2000, 0};
    case 'S': return {900, 110};
    case '_': return {d.x + 20, d.y + 17};
    case '`': return variant == 1 ? sf::Vector2f{d.x + 46, d.y + 20} : sf::Vector2f{d.x - 5, d.y + 16};
    case 'p': return {d.x + 110, d.y + 10};
    default: return fallback;
  }
}

MonsterPortal::MonsterPortal(LevelScene& s, Monster& src, Monster& dst, int variant)
    : scene(s), source(src), destination(dst) {
  entryHole = std::make_unique<MonsterPortalHole>(s.game, 1);
  exitHole = std::make_unique<MonsterPortalHole>(s.game, 0);
  // Unlisted kinds open their holes just above where they stand.
  sf::Vector2f S = flightAnchor(src), D = flightAnchor(dst);
  entryHole->setPosition(entryHolePosition(src.symbol, S, variant, S + sf::Vector2f{40.f, 100.f}));
  exitHole->setPosition(exitHolePosition(dst.symbol, D, variant, D + sf::Vector2f{40.f, -40.f}));
}

MonsterPortal::~MonsterPortal() {
  delete departingCan;
  delete arrivingCan;
}

void MonsterPortal::moveEntryHole(sf::Vector2f offset) { entryHole->move(offset); }

void MonsterPortal::start(bool runNow) {
  auto& q = scene.actionQueue();
  auto* stack = &scene.stack();
  bool fromStack = &source == stack;
  bool toStack = &destination == stack;
  bool toFinal = destination.symbol == 'F';
  // When the stack is the source, a top can must exist, rolled in as a 0 if the stack is empty,
  // before the holes open.
  if (fromStack) {
    q.push_back([stack] { stack->prepareTop(); });
    q.push_back([stack] { stack->waitTop(); });
  }
  if (toStack) {
    // When the stack is the destination, the pile shifts to make room before the can arrives.
    q.push_back([stack] { stack->makeRoom(); });
    q.push_back([stack] { stack->waitShift(); });
  }
  q.push_back([this] {
    entryHole->show();
    entryHole->playAction(0);
  });
  if (!toFinal)
    q.push_back([this] {
      exitHole->show();
      exitHole->playAction(0);
    });
  // The transfer runs only after both holes have started opening; the final monster waits on its
  // entry hole alone.
  q.push_back([this] { transfer(); });
  // Closing ends on the clip's end; hiding then waits for nothing more.
  q.push_back([this] { entryHole->playAction(1); });
  q.push_back([this] {
    entryHole->hide();
    actionFinished = true;
  });
  if (!toFinal) {
    q.push_back([this] { exitHole->playAction(1); });
    q.push_back([this] {
      exitHole->hide();
      actionFinished = true;
    });
  }
  if (fromStack) {
    // Once the top has left, the stack brings the next can up to the top.
    q.push_back([stack] { stack->bringNext(); });
    q.push_back([stack] { stack->waitShift(); });
  }
  // Without runNow the steps wait in the queue until the scene advances it.
  if (runNow) scene.advance();
}

void MonsterPortal::transfer() {
  departingCan = source.takeItem();
  int32_t value = departingCan ? departingCan->value : 0;
  // A source with no item still sends a visible 0 can, so the flight is always animated.
  if (!departingCan) departingCan = new ItemCan(scene.game, 0);
  arrivingCan = new ItemCan(scene.game, value);
  departingCan->raise();
  // The departing can starts 45 px above the entry hole. The arriving can starts 20 px below the
  // exit hole with none of its rows showing.
  departingCan->setPosition(entryHole->getSprite().getPosition() + sf::Vector2f{30.f, -45.f});
  arrivingCan->setPosition(exitHole->getSprite().getPosition() + sf::Vector2f{30.f, 20.f});
  arrivingCan->showBottom(0, 0);
  departingCan->show();
  arrivingCan->show();
  travelled = 0;
  flying = true;
}

void MonsterPortal::update(int64_t step) {
  if (!flying) return;
  // Moves 100 px per second divided by timeScale, capped at 100 px per step; instant mode moves
  // 100 at once. For example, timeScale 1 and a step of 16667 µs give about 1.67 px.
  double d = instantMode ? 100.0 : std::min(100.0 / timeScale * (step / 1e6), 100.0);
  travelled += d;
  float entryY = entryHole->getSprite().getPosition().y;
  departingCan->move({0.f, static_cast<float>(d)});
  // As many rows as the departing can loses, the arriving can gains, so it seems to pass from hole
  // to hole.
  departingCan->cropBottom(static_cast<int>(travelled), 0);
  arrivingCan->showBottom(static_cast<int>(travelled), 0);
  // The arriving can starts to rise only after the departing one has sunk 9 px.
  if (departingCan->getSprite().getPosition().y > entryY + 9) arrivingCan->move({0.f, static_cast<float>(d)});
  // The flight ends 55 px below the entry hole, or at once in instant mode. The arriving can is
  // then snapped fully into view, and ownership passes to land(). The pointers are cleared so that
  // the destructor deletes nothing twice.
  if (departingCan->getSprite().getPosition().y >= entryY + 55 || instantMode) {
    arrivingCan->setPosition(exitHole->getSprite().getPosition() + sf::Vector2f{30.f, 68.f});
    arrivingCan->showBottom(arrivingCan->frameSize.y, 0);
    flying = false;
    delete departingCan;
    departingCan = nullptr;
    ItemCan* landed = arrivingCan;
    arrivingCan = nullptr;
    scene.land(destination, landed);
    actionFinished = true;
  }
}
