// What each instruction monster does when the cursor enters its cell: the
// steps it appends to the level's queue and its frame hooks. The values follow
// the language's rules (language/machine.hpp).
#include <cmath>

#include "frame/game.hpp"
#include "frame/program_state.hpp"
#include "language/machine.hpp"
#include "play/achievements.hpp"
#include "play/board_geometry.hpp"
#include "play/level_scene.hpp"
#include "play/monster_cursor.hpp"
#include "play/monster_final.hpp"
#include "play/monster_kinds.hpp"
#include "play/monster_portal.hpp"
#include "play/monster_stack.hpp"
#include "play/monster_tower.hpp"

namespace {
// Turns a step in millionths of a second into seconds, dividing in double before narrowing to
// float.
float seconds(int64_t step) { return static_cast<float>(step / 1e6); }
sf::Vector2f at(const Asset& m) { return m.getSprite().getPosition(); }
// Sets the shared actionFinished flag, which the cursor's finishing step also sets.
void finish() { actionFinished = true; }
}  // namespace

// ---- In and Out ----

void MonsterIn::enter(LevelScene& scene) {
  // The label shows the tower's next value; the flight is started only after the tower's own clip
  // is queued.
  MonsterPortal& flight = scene.makeFlight(scene.tower(), scene.stack(), 0);
  setText(std::to_string(scene.tower().nextValue()));
  playAction(0);
  MonsterTower* tower = &scene.tower();
  scene.actionQueue().push_back([tower] { tower->playAction(0); });
  flight.start(false);
}

void MonsterOut::enter(LevelScene& scene) {
  // Read before the flight is made; null on an empty stack.
  const ItemCan* can = scene.stack().top();
  MonsterPortal& flight = scene.makeFlight(scene.stack(), scene.final(), 0);
  // An empty stack counts toward emptyOutputs only when the final monster expects a zero next.
  if (!can && scene.final().expectsZeroNext()) scene.emptyOutputs += 1;
  text.setFillColor(sf::Color(96, 114, 221, 0));
  playAction(0);
  flight.start(false);
  // The final monster gets the pointer, null included, when the Out is entered, not when the
  // flight lands.
  scene.final().receive(can);
}

// ---- Pop, Dup, Swap, Comp ----

void MonsterPop::enter(LevelScene& scene) {
  scene.startFlight(scene.stack(), *this, 0, true);
  // Pop sends nothing back: onFrame deletes the can at frame 3 of clip 3.
  scene.actionQueue().push_back([this] { playAction(0); });
}

void MonsterPop::onFrame() {
  if (clipIndex == 3 && frameIndex == 1) owner.playSound("pop");
  if (clipIndex == 3 && frameIndex == 3) {
    delete carriedItem;
    carriedItem = nullptr;
  }
  if (clipIndex == 4 && frameIndex == 9) owner.playSound("pop-bark");
}

// The copy belongs to the Dup until the handover step nulls it.
MonsterDup::~MonsterDup() { delete copy; }

void MonsterDup::enter(LevelScene& scene) {
  // Three flights: the top can comes in, the original goes back in slot 0 and the copy in slot 1;
  // the queued steps between them play the clip, swap in the copy and reset the pose.
  scene.startFlight(scene.stack(), *this, 0, true);
  auto& q = scene.actionQueue();
  q.push_back([this] {
    holdLastFrame = true;
    playAction(0);
  });
  scene.startFlight(*this, scene.stack(), 0, false);
  q.push_back([this] {
    // copy is nulled so the destructor does not delete the can now carried.
    delete carriedItem;
    carriedItem = copy;
    copy = nullptr;
    finish();
  });
  scene.startFlight(*this, scene.stack(), 1, false);
  q.push_back([this] {
    holdLastFrame = false;
    stopped = false;
    clipIndex = 0;
    frameIndex = 0;
    setFrame();
    finish();
  });
}

void MonsterDup::onFrame() {
  // Clip 3 hides the can at frame 5, shows it at +55 beside a new can of the same value at +160 at
  // frame 11, and spreads them to +45 and +180 at frame 12.
  if (clipIndex != 3) return;
  sf::Vector2f p = at(*this);
  switch (frameIndex) {
    case 0: owner.playSound("dup-spread"); break;
    case 5:
      if (carriedItem) carriedItem->hide();
      owner.playSound("dup-clap");
      break;
    case 11:
      owner.playSound("dup-reveal");
      if (carriedItem) {
        carriedItem->setPosition({p.x + 55, p.y - 15});
        carriedItem->show();
        delete copy;
        copy = new ItemCan(owner, carriedItem->value);
        copy->setPosition({p.x + 160, p.y - 15});
        copy->show();
      }
      break;
    case 12:
      if (carriedItem) carriedItem->setPosition({p.x + 45, p.y - 15});
      if (copy) copy->setPosition({p.x + 180, p.y - 15});
      break;
    default: break;
  }
}

MonsterSwap::~MonsterSwap() {
  // After the handovers first or second may alias carriedItem, so only the ones that do not are
  // deleted.
  if (first != carriedItem) delete first;
  if (second != carriedItem) delete second;
}

void MonsterSwap::enter(LevelScene& scene) {
  if (scene.stack().count() == 1) unlockAchievement(owner, "specialSwap");
  auto& q = scene.actionQueue();
  // With A on top of B, first takes A and second takes B; A flies back in slot 0, then B in slot
  // 1, leaving B above A.
  scene.startFlight(scene.stack(), *this, 0, true);
  q.push_back([this] {
    first = takeItem();
    finish();
  });
  scene.startFlight(scene.stack(), *this, 1, false);
  q.push_back([this] {
    second = takeItem();
    playAction(0);
    if (first) first->lower();
    if (second) second->lower();
    carriedItem = first;
    first = nullptr;
  });
  scene.startFlight(*this, scene.stack(), 0, false);
  q.push_back([this] {
    carriedItem = second;
    second = nullptr;
    finish();
  });
  scene.startFlight(*this, scene.stack(), 1, false);
}

void MonsterSwap::onFrame() {
  if (clipIndex != 3) return;
  if (frameIndex == 2) owner.playSound("swap");
  // The two cans cross: the first (held) goes right and down, the second up.
  static const sf::Vector2f firstPath[] = {{5, -30}, {48, -5}, {40, 15}, {7, 20}};
  static const sf::Vector2f secondPath[] = {{-24, 32}, {-38, 10}, {-38, -42}};
  // firstPath sums to (100, 0) over frames 3 to 6 and secondPath to (-100, 0) over frames 3 to 5,
  // so the cans trade places 100 pixels apart.
  int k = frameIndex - 3;
  if (k >= 0 && k < 4 && carriedItem) carriedItem->move(firstPath[k]);
  if (k >= 0 && k < 3 && second) second->move(secondPath[k]);
}

MonsterComp::~MonsterComp() {
  delete first;
  delete second;
}

void MonsterComp::enter(LevelScene& s) {
  scene = &s;
  auto& q = s.actionQueue();
  s.startFlight(s.stack(), *this, 0, true);
  q.push_back([this] {
    first = takeItem();
    finish();
  });
  s.startFlight(s.stack(), *this, 1, false);
  q.push_back([this] {
    second = takeItem();
    // A missing can counts as 0; result 1 picks action 1, any other result action 0.
    int32_t a = first ? first->value : 0, b = second ? second->value : 0;
    playAction(compareCans(a, b) == 1 ? 1 : 0);
  });
  s.startFlight(*this, s.stack(), 0, false);
}

void MonsterComp::onFrame() {
  if (clipIndex != 3 && clipIndex != 4) return;
  // For example frame 7 of clip 3 gives k = 1 and d = -1: first moves 13 pixels left and second 13
  // right.
  float d = clipIndex == 3 ? -1.f : 1.f;
  static const float shake[] = {7, 13, 3};
  int k = frameIndex < 3 ? frameIndex : frameIndex - 6;
  if ((frameIndex < 3 || (frameIndex >= 6 && frameIndex < 9)) && first && second) {
    first->move({d * shake[k], 0});
    second->move({-d * shake[k], 0});
  }
  if (frameIndex == 9) owner.playSound("comp");
  // Frame 11 turns both cans into one holding the comparison result, placed where first stood for
  // result 1, else where second stood (or first, without a second).
  if (frameIndex == 11 && first) {
    int32_t a = first->value, b = second ? second->value : 0;
    int32_t result = compareCans(a, b);
    sf::Vector2f place = result == 1 ? at(*first) : (second ? at(*second) : at(*first));
    delete first;
    delete second;
    first = second = nullptr;
    auto* can = new ItemCan(owner, result);
    can->setPosition(place);
    can->lower();
    can->show();
    delete carriedItem;
    carriedItem = can;
    // A zero result sits at second's place, so the last flight set up, the return to the stack,
    // has its entry hole moved by (51, 4).
    if (result == 0 && scene && !scene->canFlights().empty()) scene->canFlights().back()->moveEntryHole({51, 4});
  }
  if (frameIndex == 17 && carriedItem) carriedItem->raise();
}

// ---- Math ----

MonsterMath::~MonsterMath() {
  delete first;
  delete second;
}

void MonsterMath::enter(LevelScene& s) {
  scene = &s;
  const ItemCan* top = s.stack().top();
  bool topIsZero = !top || top->value == 0;
  auto& q = s.actionQueue();
  // combining, resultMade and notify hand the end of the step between the queue and update; each
  // entry clears them.
  combining = resultMade = notify = false;
  s.startFlight(s.stack(), *this, 0, true);
  q.push_back([this] {
    first = takeItem();
    finish();
  });
  s.startFlight(s.stack(), *this, 1, false);
  q.push_back([this] {
    notify = false;
    second = takeItem();
    playAction(0);
  });
  q.push_back([this] {
    // If update has not made the result yet, notify asks it to finish when it does.
    if (!resultMade)
      notify = true;
    else
      finish();
  });
  char sign = kMathVariants[attribute()];
  // With / and a zero or missing top no return flight is set up; otherwise the result flies back
  // in slot 0.
  if (!(sign == '/' && topIsZero)) s.startFlight(*this, s.stack(), 0, false);
}

void MonsterMath::onFrame() {
  if (clipIndex == 3 && frameIndex == 4) {
    owner.playSound("math");
    combining = true;
  }
}

void MonsterMath::update(int64_t step) {
  SignedMonster::update(step);
  if (!combining || !first || !second) return;
  // For example at timeScale 1 a 16667-microsecond step moves each can 1.8 pixels; they close in
  // until first is 45 pixels right of the Math, or at once in instantMode.
  float d = 108.f / timeScale * seconds(step);
  sf::Vector2f resultPoint = at(*this) + sf::Vector2f{45.f, -32.f};
  first->move({-d, 0});
  second->move({d, 0});
  if (at(*first).x > resultPoint.x && !instantMode) return;
  int32_t a = first->value, b = second->value, result = 0;
  char sign = kMathVariants[attribute()];
  delete first;
  delete second;
  first = second = nullptr;
  combining = false;
  // applyMath gets the second can's value before the first's; on failure no can is made and the
  // error shows.
  if (!applyMath(sign, b, a, result)) {
    if (scene) scene->showError("errorDivide");
    unlockAchievement(owner, "specialMath");
  } else {
    auto* can = new ItemCan(owner, result);
    can->setPosition(resultPoint);
    can->show();
    delete carriedItem;
    carriedItem = can;
    resultMade = true;
  }
  if (notify) finish();
}

// ---- Nb ----

void MonsterNb::enter(LevelScene& scene) {
  playAction(0);
  // Granted at most once per scene, for an Nb that a Mag wrote.
  if (writtenByMag && !scene.specialNbGranted) {
    unlockAchievement(owner, "specialNb");
    scene.specialNbGranted = true;
  }
  scene.startFlight(*this, scene.stack(), 0, false);
}

void MonsterNb::onFrame() {
  if (clipIndex != 3) return;
  // The can appears under the digit and settles where its flight to the
  // stack begins (the entry hole's place for the can), so it never jumps.
  const sf::Vector2f p = at(*this);
  if (frameIndex == 1) owner.playSound("nb-take");
  if (frameIndex == 3) {
    delete carriedItem;
    carriedItem = new ItemCan(owner, attribute());
    carriedItem->setPosition({p.x, p.y + 59});
    carriedItem->show();
  }
  if (frameIndex == 4) {
    owner.playSound("nb-give");
    if (carriedItem) carriedItem->setPosition({p.x, p.y + 69});
  }
}

void MonsterNb::update(int64_t step) {
  SignedMonster::update(step);
  // The digit bobs with the blink and the give clips, else it rests.
  static const float kBob[] = {0.f, -3.f, -5.f, -3.f};
  // For example frame 6 gives kBob[2], 5 pixels up; offsets are taken from basePosition, so the
  // digit never drifts.
  if (!companion) return;
  float dy = (clipIndex == 2 || clipIndex == 3) ? kBob[static_cast<size_t>(frameIndex) % 4] : 0.f;
  companion->setPosition(companion->basePosition + sf::Vector2f{0.f, dy});
}

// ---- If ----

void MonsterIf::enter(LevelScene& scene) {
  scene.startFlight(scene.stack(), *this, 0, true);
  LevelScene* s = &scene;
  scene.actionQueue().push_back([this, s] {
    bool nonZero = carriedItem && carriedItem->value != 0;
    playAction(nonZero ? 1 : 0);
    // fromIf makes the cursor move on at once in the new direction.
    if (form == 1)
      s->cursor().turn(nonZero ? '^' : 'v', true);
    else
      s->cursor().turn(nonZero ? '<' : '>', true);
  });
}

void MonsterIf::onFrame() {
  if (clipIndex != 3 && clipIndex != 4) return;
  if (frameIndex == 0) owner.playSound("if-eat");
  if (frameIndex == 3) {
    delete carriedItem;
    carriedItem = nullptr;
  }
  if (frameIndex == 6) owner.playSound("if-show");
}

// ---- Jump ----

void MonsterJump::enter(LevelScene& s) {
  scene = &s;
  // Same handshake as in Math: the queued step finishes at once if the flight is over, else update
  // finishes it on landing.
  notify = false;
  s.cursor().showCursor();
  playAction(0);
  s.actionQueue().push_back([this] {
    if (flyingUp || falling)
      notify = true;
    else
      finish();
  });
}

void MonsterJump::onFrame() {
  if (clipIndex != 3 || !scene) return;
  MonsterCursor& cursor = scene->cursor();
  if (frameIndex == 1) owner.playSound("jump-eat");
  if (frameIndex == 4) cursor.hide();
  if (frameIndex == 11) {
    owner.playSound("jump-spit");
    cursor.move({0.f, -50.f});
    cursor.show();
    flyingUp = true;
  }
}

void MonsterJump::update(int64_t step) {
  InstructionMonster::update(step);
  if (!scene || (!flyingUp && !falling)) return;
  MonsterCursor& cursor = scene->cursor();
  // The cursor flies up at 1000 pixels per second over timeScale until above y = -300, then falls
  // from there onto its landing cell.
  float d = 1000.f / timeScale * seconds(step);
  if (flyingUp) {
    cursor.move({0.f, -d});
    if (cursor.getSprite().getPosition().y > -300.f && !instantMode) return;
    flyingUp = false;
    // Two cells ahead, clamped: from (2, 1) facing right it lands on (4, 1), skipping (3, 1).
    landing = {clampColumn(cursor.currentCell.x + 2 * cursor.direction.x),
               clampRow(cursor.currentCell.y + 2 * cursor.direction.y)};
    sf::Vector2f target = gridToScreen(landing.x, landing.y) + cursor.placementOffset;
    cursor.setPosition({target.x, -300.f});
    falling = true;
    // In instantMode the fall runs in this same call.
    if (!instantMode) return;
  }
  sf::Vector2f target = gridToScreen(landing.x, landing.y) + cursor.placementOffset;
  cursor.move({0.f, d});
  if (cursor.getSprite().getPosition().y < target.y && !instantMode) return;
  falling = false;
  cursor.placeOnCell(landing.x, landing.y, cursor.height);
  if (notify) finish();
}

// ---- Floor ----

void MonsterFloor::enter(LevelScene& s) {
  scene = &s;
  carrying = true;
  dropping = false;
  playAction(0);
  s.cursor().showCursor();
  const bool goesUp = kFloorVariants[attribute()] == 'h';
  const int direction = goesUp ? -1 : 1;  // on the view: up is a smaller y
  const int own = floorIndex;
  // A light level has its one floor: there is no floor to go to.
  const int target = std::clamp(own + direction, 0, s.board().floorsUsed() - 1);
  const bool error = target == own;
  auto& q = s.actionQueue();
  // Queued in order: leave toward target, arrive there, drop the cursor, then go home or report
  // the error.
  q.push_back([this, direction, target] {
    scene->cursor().hideCursor();
    startLeaving(direction, target);
  });
  // It comes in from the far side; without a floor there it comes back the
  // way it left.
  q.push_back([this, direction, error] { startArriving(error ? -direction : direction); });
  q.push_back([this] {
    rider = &scene->cursor();
    dropping = true;
    playAction(0);
  });
  q.push_back([this, direction, error, own, goesUp] {
    if (!error) {
      startLeaving(-direction, own);  // home again, while the cursor stays
      return;
    }
    scene->board().clearInTransit();
    // The cursor goes back to this Floor's cell at its floor's height, or 0 on a light level.
    scene->cursor().placeOnCell(cell.x, cell.y, scene->isDark ? heightOfFloorIndex(own) : 0);
    unlockAchievement(owner, "specialFloor");
    scene->showError(goesUp ? "errorAbove" : "errorUnder");
    finish();
  });
}

void MonsterFloor::onFrame() {
  if (clipIndex != 3 || !scene) return;
  MonsterCursor& cursor = scene->cursor();
  switch (frameIndex) {
    case 0:
      if (!dropping) rider = &cursor;
      break;
    case 1: owner.playSound("floor-open"); break;
    case 4:
      if (dropping) {
        cursor.showCursor();  // getting off
        dropping = false;
        rider = nullptr;
      } else if (carrying) {
        cursor.hideCursor();  // boarding
      }
      break;
    case 8: owner.playSound("floor-close"); break;
    case 9:
      carrying = false;
      rider = nullptr;
      break;
    default: break;
  }
}

float MonsterFloor::restTop() const { return basePosition.y; }
// The front tip of its tile: what passes below it is under the floor.
float MonsterFloor::floorLine() const { return basePosition.y - placementOffset.y + kTileHalfHeight; }

void MonsterFloor::startLeaving(int direction, int targetFloorIndex) {
  trip = Trip::Leaving;
  tripDirection = direction;
  tripTarget = targetFloorIndex;
  tripOffset = 0.f;
}

void MonsterFloor::startArriving(int direction) {
  trip = Trip::Arriving;
  tripDirection = direction;
  // Just out of view: under the floor line when rising, above the view's top
  // when falling.
  tripOffset = direction < 0 ? floorLine() - restTop() : -(restTop() + static_cast<float>(frameSize.y));
  placeTripSprites();
}

void MonsterFloor::placeTripSprites() {
  // Offsets are from each base, so an offset of 0 puts the Floor, its companion and its background
  // back at rest.
  sf::Vector2f d(0.f, tripOffset);
  setPosition(basePosition + d);
  if (companion) companion->setPosition(companion->basePosition + d);
  background.setPosition(background.basePosition + d);
}

void MonsterFloor::update(int64_t step) {
  SignedMonster::update(step);
  if (trip == Trip::None || !scene) return;
  tripOffset += static_cast<float>(tripDirection) * 300.f / timeScale * seconds(step);
  bool done = instantMode;
  if (trip == Trip::Leaving)
    done = done || (tripDirection < 0 ? restTop() + tripOffset + static_cast<float>(frameSize.y) <= 0.f
                                      : restTop() + tripOffset >= floorLine());
  else
    done = done || (tripDirection < 0 ? tripOffset <= 0.f : tripOffset >= 0.f);
  if (!done) {
    placeTripSprites();
    return;
  }
  const Trip ended = trip;
  trip = Trip::None;
  tripOffset = 0.f;
  placeTripSprites();
  if (ended == Trip::Leaving) {
    Board& board = scene->board();
    // Back on its own floor only the transit mark clears; else the cursor rides to the target
    // floor's height and the view switches with it.
    if (tripTarget == floorIndex) {
      board.clearInTransit();
      if (floorIndex != board.currentFloorIndex()) hide();  // back on a floor not shown
    } else {
      // The view follows the cursor to the floor it is taken to.
      const int height = heightOfFloorIndex(tripTarget);
      scene->cursor().placeOnCell(cell.x, cell.y, height);
      board.setInTransit(this);
      board.setFloor(height);
      scene->cursor().hideCursor();
    }
  }
  finish();
}

// ---- Mag ----

void MonsterMag::enter(LevelScene& s) {
  scene = &s;
  // Attribute 0 writes, taking column, row and value cans; any other attribute reads, taking two
  // cans and sending one back.
  bool put = attribute() == 0;
  auto& q = s.actionQueue();
  s.startFlight(s.stack(), *this, 0, true);
  q.push_back([this] { receiveCoordinate(); });
  q.push_back([this] { startRuler(0); });
  s.startFlight(s.stack(), *this, 0, false);
  q.push_back([this] { receiveCoordinate(); });
  q.push_back([this] { startRuler(1); });
  if (put) {
    s.startFlight(s.stack(), *this, 0, false);
    q.push_back([this] { receiveCoordinate(); });
    q.push_back([] { finish(); });
  }
  q.push_back([this, put] { playAction(put ? 0 : 1); });
  if (!put) s.startFlight(*this, s.stack(), 0, false);
}

void MonsterMag::receiveCoordinate() {
  // The can stays, lowered behind the Mag, until the Mag swallows it.
  int32_t v = carriedItem ? carriedItem->value : 0;
  // Fills the first slot still -1, so all three must be -1 before a new entry, as reads and writes
  // leave them; a missing can reads 0.
  if (coordinates[0] < 0)
    coordinates[0] = clampColumn(v);
  else if (coordinates[1] < 0)
    coordinates[1] = clampRow(v);
  else
    coordinates[2] = clampInstructionValue(v);
  if (carriedItem) carriedItem->lower();
  playAction(1);
}

void MonsterMag::startRuler(int which) {
  Asset& ruler = which == 0 ? *rulerX : *rulerY;
  const sf::Vector2f rest = which == 0 ? kMagRulerXRest : kMagRulerYRest;
  // For example column 3 moves the X ruler 5 half-tile widths right of rest; the Y ruler goes left
  // instead.
  const int steps = std::max(0, which == 0 ? coordinates[0] : coordinates[1]) + 2;
  rulerTargetX = which == 0 ? rest.x + steps * kTileHalfWidth : rest.x - steps * kTileHalfWidth;
  ruler.setPosition(rest);
  ruler.show();
  movingRuler = which;
}

void MonsterMag::resetRulers() {
  movingRuler = -1;
  for (Asset* ruler : {rulerX.get(), rulerY.get()}) {
    ruler->resetPosition();
    ruler->hide();
  }
}

void MonsterMag::onFrame() {
  // Only frame 8 acts: clip 4 swallows a coordinate or, with none carried, reads; clip 3 writes.
  if (!scene || frameIndex != 8) return;
  if (clipIndex == 4) {
    owner.playSound("mag");
    if (carriedItem) {  // a coordinate, swallowed
      delete carriedItem;
      carriedItem = nullptr;
      return;
    }
    int column = std::max(0, coordinates[0]), row = std::max(0, coordinates[1]);
    // A negative valueOfCharacter result reads as 0.
    int value = valueOfCharacter(scene->board().workCell(column, row, floorIndex));
    carriedItem = new ItemCan(owner, value < 0 ? 0 : value);
    carriedItem->setPosition(at(*this) + sf::Vector2f{140.f, 78.f});
    carriedItem->show();
    coordinates[0] = coordinates[1] = coordinates[2] = -1;
    resetRulers();
  } else if (clipIndex == 3) {
    owner.playSound("mag");
    if (coordinates[0] == cell.x && coordinates[1] == cell.y) {
      // The Mag replaces itself: write once its own update is over.
      unlockAchievement(owner, "specialMag");
      writePending = true;
      finish();
      return;
    }
    write();
  }
}

void MonsterMag::update(int64_t step) {
  // Checked before the base update, so the write is the last thing this monster does.
  if (writePending) {
    writePending = false;
    write();  // deletes this monster: nothing of it may be used after
    return;
  }
  SignedMonster::update(step);
  if (movingRuler < 0) return;
  Asset& ruler = movingRuler == 0 ? *rulerX : *rulerY;
  const sf::Vector2f rest = movingRuler == 0 ? kMagRulerXRest : kMagRulerYRest;
  // Whole pixels per second, then this step's share.
  const float d = std::trunc(500.f / timeScale) * seconds(step);
  const float dx = d * kTileHalfWidth / kTileHalfHeight;
  ruler.move({movingRuler == 0 ? dx : -dx, d});
  const float x = ruler.getSprite().getPosition().x;
  const bool arrived = movingRuler == 0 ? x >= rulerTargetX : x <= rulerTargetX;
  if (!arrived && !instantMode) return;
  // The snap uses the same half-tile count for y, so per-step rounding never accumulates.
  const float steps = movingRuler == 0 ? (rulerTargetX - rest.x) / kTileHalfWidth : (rest.x - rulerTargetX) / kTileHalfWidth;
  ruler.setPosition({rulerTargetX, rest.y + steps * kTileHalfHeight});
  movingRuler = -1;
  finish();
}

void MonsterMag::write() {
  // Everything is copied to locals first, as the board call may delete this Mag; unset coordinates
  // become 0.
  LevelScene* s = scene;
  int column = std::max(0, coordinates[0]), row = std::max(0, coordinates[1]);
  int value = std::max(0, coordinates[2]);
  int f = floorIndex;
  coordinates[0] = coordinates[1] = coordinates[2] = -1;
  // The language's own rule (a light level has no floor to go to).
  char c = magWrittenCharacter(value, s->isDark);
  char rep = representativeSymbol(c);
  int slot = attributeSlotOf(rep);
  // The attribute is stored in heldAttributes before the monster is placed.
  if (slot >= 0) s->board().heldAttributes[slot] = attributeOfCharacter(c);
  // After a write the Mag resets as after a read (unless it wrote over itself).
  if (column != cell.x || row != cell.y) resetRulers();
  // A space removes the monster at the cell; an Nb placed here is flagged for specialNb.
  if (rep == ' ') {
    s->board().removeMonster(column, row, f, true);
  } else {
    s->board().placeMonster(rep, column, row, f);
    if (auto* nb = dynamic_cast<MonsterNb*>(s->board().monsterOn(column, row, f))) nb->writtenByMag = true;
  }
  if (s->isDark) s->board().refreshVisibility();
}
