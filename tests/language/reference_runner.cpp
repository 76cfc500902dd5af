/*
 * Scores a run of a character-grid machine against the cans it should send. `HeadlessRunner` fills
 * its grid from either a live map or a packed vector: `prepare` sets the start height and
 * darkness, then `loadGrid` builds the grid. `run` then drives a `Machine` through execute, output
 * check and move until it succeeds, faults, leaves the grid or reaches the step limit. The
 * `Machine` edits the runner's grid by reference, so 'p' writes remain visible in `grid()`
 * afterwards.
 */
#include "reference_runner.hpp"

#include <algorithm>

#include "language/level_index.hpp"
#include "language/machine.hpp"

namespace reference {
namespace {
// Popping an empty stack yields 0 rather than failing, so every instruction works on an empty
// stack.
int32_t takeTop(std::vector<int32_t>& stack) {
  if (stack.empty()) return 0;
  int32_t v = stack.back();
  stack.pop_back();
  return v;
}

GridPos oneCellOn(const GridPos& from, Direction d) {
  return GridPos{from.column + directionDx(d), from.row + directionDy(d), from.floor};
}
}  // namespace

Machine::Machine(CharGrid& grid, const std::vector<int32_t>& inputs, bool darkWorld)
    : grid_(grid), inputs_(inputs), darkWorld_(darkWorld) {}

Machine::Event Machine::execute(int32_t& out) {
  char c = grid_[cellNumber(pos)];
  switch (c) {
    case '&': {
      // Inputs past the end read as 0 but still advance the position.
      int32_t v = inputPosition_ < inputs_.size() ? inputs_[inputPosition_] : 0;
      ++inputPosition_;
      stack.push_back(v);
      break;
    }
    case '.': out = takeTop(stack); return Event::Output;
    case '>': direction = Direction::Right; break;
    case '^': direction = Direction::Up; break;
    case '<': direction = Direction::Left; break;
    case 'v': direction = Direction::Down; break;
    case '$': takeTop(stack); break;
    case ':': {
      int32_t a = takeTop(stack);
      stack.push_back(a);
      stack.push_back(a);
      break;
    }
    // Swaps the top two: on [1, 2] with 2 on top, it pops a=2 and b=1 and pushes 2 then 1, leaving
    // 1 on top.
    case '?': {
      int32_t a = takeTop(stack);
      int32_t b = takeTop(stack);
      stack.push_back(a);
      stack.push_back(b);
      break;
    }
    case '+':
    case '-':
    case '*':
    case '/': {
      // 64-bit operands keep INT32_MAX * INT32_MAX exact before the remainder. `%` keeps the sign,
      // so 9 * 12 = 108 gives 8 and 3 - 15 = -12 stays -12.
      int64_t a = takeTop(stack);
      int64_t b = takeTop(stack);
      int64_t r = 0;
      if (c == '+') r = b + a;
      if (c == '-') r = b - a;
      if (c == '*') r = b * a;
      if (c == '/') {
        // Both operands are already popped and nothing is pushed.
        if (a == 0) return Event::DivideByZero;
        r = b / a;
      }
      stack.push_back(static_cast<int32_t>(r % 100));
      break;
    }
    // Skipping is armed only when the cell two ahead is on the grid; otherwise the next move is a
    // single cell.
    case '#': skipNext_ = isOnGrid(oneCellOn(oneCellOn(pos, direction), direction)); break;
    case '_': direction = takeTop(stack) != 0 ? Direction::Left : Direction::Right; break;
    case '|': direction = takeTop(stack) != 0 ? Direction::Up : Direction::Down; break;
    case '`': {
      int32_t a = takeTop(stack);
      int32_t b = takeTop(stack);
      // Pushes 1 when the former top is at least the value beneath it.
      stack.push_back(a >= b ? 1 : 0);
      break;
    }
    case 'g': {
      // The column is popped before the row, and both are clamped onto the current floor.
      int column = std::clamp<int32_t>(takeTop(stack), 0, kColumns - 1);
      int row = std::clamp<int32_t>(takeTop(stack), 0, kRows - 1);
      int value = valueOfCharacter(grid_[cellNumber(GridPos{column, row, pos.floor})]);
      stack.push_back(value < 0 ? 0 : value);
      break;
    }
    case 'p': {
      int column = std::clamp<int32_t>(takeTop(stack), 0, kColumns - 1);
      int row = std::clamp<int32_t>(takeTop(stack), 0, kRows - 1);
      // The value is clamped to the instruction range before being turned into a character.
      int value = std::clamp<int32_t>(takeTop(stack), 0, kInstructionCount - 1);
      grid_[cellNumber(GridPos{column, row, pos.floor})] = magWrittenCharacter(value, darkWorld_);
      break;
    }
    case 'h': pendingFloor_ = -1; break;
    case 'l': pendingFloor_ = 1; break;
    default:
      if (c >= '0' && c <= '9') stack.push_back(c - '0');
      break;
  }
  return Event::None;
}

bool Machine::move() {
  // A floor change replaces the cell move for this step, keeping column and row, and also cancels
  // any pending skip.
  if (pendingFloor_ != 0) {
    pos.floor += pendingFloor_;
    pendingFloor_ = 0;
  } else {
    if (skipNext_) pos = oneCellOn(pos, direction);
    pos = oneCellOn(pos, direction);
  }
  skipNext_ = false;
  return isOnGrid(pos);
}

void HeadlessRunner::prepare(int levelIndex) {
  startHeight_ = startHeightOfLevel(levelIndex);
  dark_ = isDarkLevel(levelIndex);
}

void HeadlessRunner::loadGrid() {
  result_.monstersNb = 0;
  // Light levels load only the first floor. The loop that follows blanks the rest, so a previous
  // dark run leaves nothing behind.
  int cells = dark_ ? kCells : kCellsPerFloor;
  for (int i = 0; i < cells; ++i) {
    int type = monster_type::None;
    if (liveMap_) {
      if (i < liveMap_->cellCount()) type = liveMap_->monsterTypeAt(i);
    } else if (packed_) {
      // Word 0 is skipped. Each following word holds four cells, least significant byte first, so
      // cell 5 sits in word 2, bits 8–15. Words past the end read as no monster.
      size_t word = 1 + static_cast<size_t>(i) / 4;
      if (word < packed_->size()) type = (static_cast<uint32_t>((*packed_)[word]) >> (8 * (i % 4))) & 0xFF;
    }
    char c = characterOfMonsterType(type);
    grid_[i] = c;
    // The count is taken at load, so later 'p' writes never change it.
    if (c != ' ') ++result_.monstersNb;
  }
  for (int i = cells; i < kCells; ++i) grid_[i] = ' ';
}

bool HeadlessRunner::run(const std::vector<int32_t>& inputs, const std::vector<int32_t>& expected) {
  loadGrid();
  result_.tilesNb = 0;
  result_.movesNb = 0;
  result_.failingInputs.clear();
  result_.failingExpected.clear();

  Machine machine(grid_, inputs, dark_);
  machine.pos = GridPos{0, 0, dark_ ? floorIndexOfHeight(startHeight_) : 0};
  std::array<bool, kCells> visited{};
  int visitedCount = 0;
  size_t outputPosition = 0;
  bool success = false;

  for (int step = 0; step < kRunStepLimit; ++step) {
    int cell = cellNumber(machine.pos);
    if (!visited[cell]) {
      visited[cell] = true;
      ++visitedCount;
    }
    int32_t out = 0;
    Machine::Event event = machine.execute(out);
    if (event == Machine::Event::DivideByZero) break;
    if (event == Machine::Event::Output) {
      // A can beyond the expected list, or one that differs, ends the run as a failure.
      if (outputPosition >= expected.size() || out != expected[outputPosition]) break;
      ++outputPosition;
      if (outputPosition == expected.size()) {
        result_.tilesNb = visitedCount;
        // `step + 1` counts the sending step. Success breaks before `move`, so finishing on the
        // edge still counts.
        result_.movesNb = step + 1;
        success = true;
        break;
      }
    }
    if (!machine.move()) break;
  }

  result_.failed = !success;
  if (!success) {
    result_.failingInputs = inputs;
    result_.failingExpected = expected;
  }
  return success;
}

CheckResult HeadlessRunner::checkRobustness(const MapSource& liveMap, int levelIndex) {
  liveMap_ = &liveMap;
  packed_ = nullptr;
  prepare(levelIndex);
  // Cleared so that a level without sets passes. On failure, the result of the failing set is
  // kept.
  result_.failed = false;
  for (const RobustnessSet& set : robustnessSets(levelIndex)) {
    if (!run(set.inputs, set.expected)) break;
  }
  liveMap_ = nullptr;
  return result_;
}

CheckResult HeadlessRunner::scoreSolution(const std::vector<int32_t>& packed, int levelIndex,
                                          const std::vector<int32_t>& inputs, const std::vector<int32_t>& expected) {
  packed_ = &packed;
  liveMap_ = nullptr;
  prepare(levelIndex);
  std::vector<int32_t> in = inputs, out = expected;
  // The success flag is also stored in `result_`, which is what gets returned.
  run(in, out);
  packed_ = nullptr;
  return result_;
}

}  // namespace reference
