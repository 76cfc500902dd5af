// A run shown at one of its moments: every actor put as an uninterrupted run
// leaves it when the cursor has just entered the moment's cell, the run then
// waiting as after a step. Also the pause at a breakpoint and the marks.
#include <algorithm>

#include "frame/game.hpp"
#include "frame/monster_mouse.hpp"
#include "frame/program_state.hpp"
#include "menus/score_board.hpp"
#include "play/board_geometry.hpp"
#include "play/breakpoint_marks.hpp"
#include "play/level_controls.hpp"
#include "play/level_scene.hpp"
#include "play/monster_cursor.hpp"
#include "play/monster_final.hpp"
#include "play/monster_portal.hpp"
#include "play/monster_stack.hpp"
#include "play/monster_tower.hpp"
#include "play/run_rewind.hpp"

namespace {
// Where the stack keeps its cans at rest: the top held apart, the rest piled
// diagonally behind it.
const sf::Vector2f kStackTop{930.f, 178.f};
sf::Vector2f pileAt(int depth) { return {980.f + 50.f * depth, 208.f + 30.f * depth}; }
}  // namespace

void LevelScene::showRunMoment(const RunMoment& m) {
  // As a stop clears the run's pictures, then every actor at the moment.
  actionQueue_.clear();
  for (int layer : {2, 4, 5, 6, 7}) game.layers[static_cast<size_t>(layer)].clear();
  ++game.layerEpoch;
  canFlights_.clear();
  board_->showRunCells(m);
  const GridPos at = cellPosition(m.cell);
  const int height = isDark ? heightOfFloorIndex(at.floor) : 0;
  cursor_->standPaused({at.column, at.row}, height, m.direction, m.step);
  if (isDark) board_->setFloor(height);
  scorePanel_->showReceived(m.cansAccepted);
  tower_->showTaken(static_cast<int32_t>(std::min<size_t>(m.inputPosition, tower_->inputs.size())));
  stack_->showCans(m.stack);
  final_->reset();
  final_->nextExpected = m.cansAccepted;
  running = stepping = true;
  halted = false;
  instantMode = false;
  emptyOutputs = m.emptyOutputs;
  setMoves(m.step);
  setTiles(m.tiles());
}

void LevelScene::stepBack() { rewind_->stepBack(); }

bool LevelScene::moveRunBy(int cells) { return rewind_->moveTo(rewind_->shownMoment() + cells); }

bool LevelScene::pausesHere() {
  if (!running || stepping) return false;
  const MonsterCursor& c = *cursor_;
  int floorIndex = isDark ? floorIndexOfHeight(c.height) : 0;
  if (!breakpoints_->has(cellNumber({c.currentCell.x, c.currentCell.y, floorIndex}))) return false;
  // Waits there as after a step, at whatever speed it ran.
  stepping = true;
  cursor_->pause();
  cursor_->keepsSpeed = true;
  return true;
}

bool LevelScene::toggleBreakpointAt(sf::Vector2f point) {
  if (!isOnBoard(sf::Vector2i(point)) || optionsOpen() || controls_->helpOpen()) return false;
  sf::Vector2i cell = screenToGrid(point);
  breakpoints_->toggle(cellNumber({cell.x, cell.y, board_->currentFloorIndex()}));
  return true;
}

// ---- the actors ----

void Board::showRunCells(const RunMoment& m) {
  for (int f = 0; f < kFloors; ++f)
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        const int cell = cellNumber({c, r, f});
        monsterGrid[f][r][c].reset();
        workGrid[f][r][c] = characterOfOp(m.board[static_cast<size_t>(cell)]);
        visitedGrid[f][r][c] = m.wasVisited(cell) ? 1 : 0;
        createMonster(workGrid[f][r][c], c, r, f);
      }
  inTransit = nullptr;
  if (isDark) refreshVisibility();
}

void MonsterCursor::standPaused(sf::Vector2i at, int newHeight, Direction d, int32_t movesSoFar) {
  reset();
  static const char kArrows[] = {'>', '^', '<', 'v'};
  turn(kArrows[static_cast<int>(d)]);
  currentCell = at;
  cell = at;
  height = newHeight;
  nextCell = currentCell + direction;
  moveSpritesTo(currentCell);
  moves = movesSoFar;
  pause();
}

void MonsterCursor::pause() {
  keepsSpeed = false;
  stepPending = true;
  busy = true;
  actedOnMonster = moving = stuck = false;
  progress = -1;
  showCursor();
  ghost->setAlpha(85);
}

void MonsterStack::showCans(const std::vector<int32_t>& values) {
  reset();
  if (values.empty()) return;
  const int below = static_cast<int>(values.size()) - 1;
  for (int i = 0; i < below; ++i) {
    pile.push_back(std::make_unique<ItemCan>(owner, values[static_cast<size_t>(i)]));
    pile.back()->setPosition(pileAt(below - 1 - i));
    pile.back()->show();
  }
  carriedItem = new ItemCan(owner, values.back());
  carriedItem->setPosition(kStackTop);
  carriedItem->show();
}

void MonsterTower::showTaken(int32_t taken) {
  reset();
  nextInput = taken;
  for (int32_t i = 0; i < taken && i < static_cast<int32_t>(inputCans.size()); ++i)
    inputCans[static_cast<size_t>(i)]->hide();
  layOut();
}
