/*
 * Moves the program cursor over a 7 by 4 floor as two sprites, the cursor on layer 8 and a ghost
 * on layer 3 that shows while a monster is busy. During a run moveStep acts on the cell the cursor
 * stands on, entering its monster or turning on '>', then slides toward nextCell and acts again on
 * arrival. Single steps go through stepCursor, performStep and resumeCursor, which use stepPending
 * and instantMode to play a cell's queued actions through before moving on. A stuck cursor is
 * reported once through the final monster.
 */
#include "play/monster_cursor.hpp"

#include <cmath>

#include "frame/game.hpp"
#include "frame/program_state.hpp"
#include "play/achievements.hpp"
#include "play/board_geometry.hpp"
#include "play/level_scene.hpp"
#include "play/monster_final.hpp"
#include "localization/translation_table.hpp"
#include "play/monster_kinds.hpp"

namespace {
const sf::Vector2f kCursorOffset{-60.f, -50.f};
bool onFloor(sf::Vector2i c) { return c.x >= 0 && c.x < 7 && c.y >= 0 && c.y < 4; }
}  // namespace

MonsterCursor::MonsterCursor(LevelScene& s)
    : Monster(s.game, "cursor", gridToScreen(0, 0) + kCursorOffset, {1.f, 1.f}, 'C'), scene(s) {
  placementOffset = kCursorOffset;
  ghost = std::make_unique<Monster>(s.game, "cursor", gridToScreen(0, 0) + kCursorOffset, sf::Vector2f{1.f, 1.f}, 'C');
  ghost->placementOffset = kCursorOffset;
  s.game.pushToLayer(8, this);
  s.game.pushToLayer(3, ghost.get());
}

MonsterCursor::~MonsterCursor() {
  owner.removeFromLayers(this);
  owner.removeFromLayers(ghost.get());
}

void MonsterCursor::applyFacingTextures() {
  // Facings are 0 right, 1 up, 2 down and 3 left, so up and left use the back texture and up and
  // down are mirrored.
  const char* name = (facing == 1 || facing == 3) ? "cursorBack" : "cursor";
  bool mirror = facing == 1 || facing == 2;
  for (Monster* m : {static_cast<Monster*>(this), ghost.get()}) {
    if (m->texture && m->textureName != name) m->changeTexture(name);
    if (mirror)
      m->flip();
    else
      m->unflip();
    m->setFrame();
  }
}

void MonsterCursor::moveSpritesTo(sf::Vector2i c) {
  sf::Vector2f p = gridToScreen(c.x, c.y) + kCursorOffset;
  setPosition(p);
  ghost->setPosition(p);
}

void MonsterCursor::reset() {
  stuckReported = false;
  symbolHere = ' ';
  facing = 0;
  resetPosition();
  ghost->resetPosition();
  cell = {0, 0};
  // On a dark level the cursor starts at the entry's floor, on a light one at height 0.
  height = scene.isDark ? scene.board().entry().startfloor() : 0;
  progress = -1;
  moving = false;
  moves = 0;
  scene.setMoves(0);
  scene.setTiles(0);
  setIdle();
  stuck = actedOnMonster = stepPending = keepsSpeed = false;
  currentCell = startCell;
  direction = {1, 0};
  nextCell = currentCell + direction;
  applyFacingTextures();
}

void MonsterCursor::moveStep() {
  if (!scene.running) return;
  if (!busy) {
    if (!moving && !stuck) {
      if (scene.pausesHere()) return;
      act();
    }
    if (moving) {
      // At timeScale 1, v is 0.02 tile per call, about 50 calls a tile; arrival is when the
      // distance left drops under v / 2 = 0.01.
      double v = 0.02 / timeScale;
      sf::Vector2f base = basePosition;
      sf::Vector2f at = getSprite().getPosition();
      // fx and fy are the distance, in tiles, still to go to nextCell, taken from the x or the y
      // offset from basePosition; the axis of motion picks one.
      double fx = std::fabs((at.x - base.x) / kTileHalfWidth + nextCell.y - nextCell.x);
      double fy = std::fabs((at.y - base.y) / kTileHalfHeight - nextCell.x - nextCell.y);
      double f = direction.x != 0 ? fx : fy;
      // A move that has only begun has no previous fraction to overshoot.
      if (f < v / 2 || (progress >= 0 && f > progress)) {
        progress = -1;
        currentCell += direction;
        cell = currentCell;
        moveSpritesTo(currentCell);
        if (scene.pausesHere()) return;
        act();
      } else {
        // Each call moves v of a tile along the isometric axes, plus a sin(2 pi fx) lift that bobs
        // the cursor over the tile.
        sf::Vector2f d(static_cast<float>(v * kTileHalfWidth * direction.x - v * kTileHalfWidth * direction.y),
                       static_cast<float>(v * kTileHalfHeight * direction.x + v * kTileHalfHeight * direction.y +
                                          std::sin(2 * M_PI * fx)));
        move(d);
        ghost->move(d);
        progress = f;
      }
    }
  }
  if (owner.state == SCENE_VICTORY) stuckReported = true;
  // Reported once, only after the queue empties; specialDir is granted at most once per cursor, as
  // reset leaves specialDirGranted set.
  if (stuck && !moving && scene.actionQueue().empty() && !stuckReported) {
    if (scene.final().setErrorText(translate("errorStuck"))) {
      if (!specialDirGranted) {
        unlockAchievement(owner, "specialDir");
        specialDirGranted = true;
      }
      scene.final().becomeUnhappy();
    }
    stuckReported = true;
  }
}

void MonsterCursor::act() {
  nextCell = currentCell;
  moves += 1;
  stuck = false;
  int f = scene.isDark ? floorIndexOfHeight(height) : 0;
  scene.board().markVisited(currentCell.x, currentCell.y, f);
  InstructionMonster* m = scene.board().monsterOn(currentCell.x, currentCell.y, f);
  char kind = m ? static_cast<char>(m->symbol) : ' ';
  if (m) {
    // '>' turns the cursor by the work cell's character without making it busy; any other monster
    // is entered and makes it busy.
    if (kind != '>') setBusy();
    if (kind == '>')
      turn(scene.board().workCell(currentCell.x, currentCell.y, f));
    else
      m->enter(scene);
  }
  scene.setMoves(moves);
  scene.setTiles(scene.board().countVisited());
  // '#' and 'h' keep the cursor on their cell, so no slide starts after them.
  moving = kind != '#' && kind != 'h';
  nextCell = currentCell + direction;
  // Leaving the floor or reaching kMaxMoves makes the cursor stuck; only the move limit shows its
  // error here.
  if (onFloor(nextCell) && moves != kMaxMoves) return;
  moving = false;
  stuck = true;
  if (moves == kMaxMoves) {
    if (scene.final().setErrorText(translate("errorBigMoves"))) scene.final().becomeUnhappy();
    unlockAchievement(owner, "specialCursor");
  }
}

void MonsterCursor::turn(char c, bool fromIf) {
  switch (c) {
    case '<': facing = 3; direction = {-1, 0}; break;
    case '>': facing = 0; direction = {1, 0}; break;
    case '^': facing = 1; direction = {0, -1}; break;
    case 'v': facing = 2; direction = {0, 1}; break;
    default: return;
  }
  applyFacingTextures();
  if (!fromIf) return;
  // From an If the cursor moves on at once; in instantMode it lands on the next cell in this call.
  moving = true;
  stuck = false;
  nextCell = currentCell + direction;
  if (!onFloor(nextCell)) {
    moving = false;
    stuck = true;
  } else if (instantMode) {
    currentCell = nextCell;
    cell = currentCell;
    moveSpritesTo(currentCell);
  }
}

void MonsterCursor::placeOnCell(int column, int row, int newHeight) {
  sf::Vector2i target{column, row};
  // The same cell at the same height leaves the cursor stuck.
  if (target != currentCell || newHeight != height) {
    nextCell = target + direction;
    stuck = false;
  } else {
    stuck = true;
  }
  currentCell = target;
  cell = target;
  height = newHeight;
  moveSpritesTo(target);
  if (!stuck) moving = false;
}

void MonsterCursor::jumpToNext() {
  if (stuck) return;
  progress = -1;
  if (symbolHere != ' ' && symbolHere != '>') actedOnMonster = true;
  if (symbolHere == '#' || symbolHere == '_' || symbolHere == 'h') return;
  currentCell += direction;
  cell = currentCell;
  moveSpritesTo(currentCell);
}

void MonsterCursor::performStep() {
  int f = scene.isDark ? floorIndexOfHeight(height) : 0;
  InstructionMonster* m = onFloor(currentCell) ? scene.board().monsterOn(currentCell.x, currentCell.y, f) : nullptr;
  symbolHere = m ? m->symbol : ' ';
  if (stuck || instantMode) return;
  auto finishCell = [this] {
    jumpToNext();
    actionFinished = true;
  };
  // Stepping with nothing queued acts on the cell unless a slide is under way; if that queues
  // nothing the cursor moves on now, else instantMode plays the queue through and finishCell moves
  // it on.
  if (stepPending && scene.actionQueue().empty()) {
    if (progress == -1) act();
    if (scene.actionQueue().empty()) {
      jumpToNext();
      return;
    }
    instantMode = true;
    scene.actionQueue().push_back(finishCell);
    return;
  }
  if (!scene.actionQueue().empty()) {
    instantMode = true;
    scene.actionQueue().push_back(finishCell);
  }
  scene.requestStep();
}

void MonsterCursor::stepCursor() {
  scene.setSpeedLevel(0);
  keepsSpeed = false;
  // Taken before busy is set: a monster already acting counts as acted on, and no new step starts.
  actedOnMonster = busy;
  stepPending = true;
  showCursor();
  ghost->setAlpha(85);
  busy = true;
  if (!actedOnMonster && !stuck) performStep();
}

void MonsterCursor::resumeCursor() {
  if (stepPending) {
    stepPending = false;
    // A run paused on a breakpoint goes on at its speed; after steps, at x1.
    if (!keepsSpeed) scene.setSpeedLevel(0);
    keepsSpeed = false;
    // A monster still acting after steps keeps the cursor busy.
    if (actedOnMonster && !scene.actionQueue().empty()) {
      setBusy();
      return;
    }
  }
  setIdle();
}

void MonsterCursor::setBusy() {
  busy = true;
  hide();
  ghost->show();
}

void MonsterCursor::setIdle() {
  busy = false;
  show();
  ghost->setAlpha(85);
  ghost->hide();
  scene.clearFlights();
}

void MonsterCursor::showCursor() {
  show();
  ghost->hide();
}

void MonsterCursor::hideCursor() {
  hide();
  ghost->hide();
}
