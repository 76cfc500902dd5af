#include "language/machine.hpp"

#include <algorithm>

int32_t popOrZero(std::vector<int32_t>& stack) {
  if (stack.empty()) return 0;
  int32_t v = stack.back();
  stack.pop_back();
  return v;
}

bool applyMath(char op, int32_t b, int32_t a, int32_t& result) {
  // Cans can hold any 32-bit value (inputs come from outside): compute wide.
  int64_t wb = b, wa = a, r = 0;
  switch (op) {
    case '+': r = wb + wa; break;
    case '-': r = wb - wa; break;
    case '*': r = wb * wa; break;
    case '/':
      if (wa == 0) return false;
      r = wb / wa;
      break;
    default: return false;
  }
  result = static_cast<int32_t>(r % 100);
  return true;
}

int32_t compareCans(int32_t a, int32_t b) { return a >= b ? 1 : 0; }

int clampColumn(int32_t v) { return std::clamp<int32_t>(v, 0, kColumns - 1); }
int clampRow(int32_t v) { return std::clamp<int32_t>(v, 0, kRows - 1); }
int clampInstructionValue(int32_t v) { return std::clamp<int32_t>(v, 0, kInstructionCount - 1); }

char magWrittenCharacter(int32_t value, bool darkWorld) {
  int v = clampInstructionValue(value);
  if (!darkWorld && (v == valueOfCharacter('h') || v == valueOfCharacter('l'))) v = valueOfCharacter('g');
  return characterOfValue(v);
}

GridPos stepFrom(const GridPos& from, Direction d) {
  return GridPos{from.column + directionDx(d), from.row + directionDy(d), from.floor};
}

bool jumpSkips(const GridPos& from, Direction d) {
  GridPos landing = stepFrom(stepFrom(from, d), d);
  return isOnGrid(landing);
}

Machine::Machine(CharGrid& grid, const std::vector<int32_t>& inputs, bool darkWorld)
    : grid_(grid), inputs_(inputs), darkWorld_(darkWorld) {}

StepOutcome Machine::execute() {
  StepOutcome out;
  const GridPos& at = cursor.pos;
  char c = grid_[cellNumber(at)];
  switch (c) {
    case '&': {
      int32_t v = inputPosition < inputs_.size() ? inputs_[inputPosition] : 0;
      ++inputPosition;
      stack.push_back(v);
      break;
    }
    case '.':
      out.event = StepEvent::Output;
      out.value = popOrZero(stack);
      break;
    case '>': cursor.direction = Direction::Right; break;
    case '^': cursor.direction = Direction::Up; break;
    case '<': cursor.direction = Direction::Left; break;
    case 'v': cursor.direction = Direction::Down; break;
    case '$': popOrZero(stack); break;
    case ':': {
      int32_t a = popOrZero(stack);
      stack.push_back(a);
      stack.push_back(a);
      break;
    }
    case '?': {
      int32_t a = popOrZero(stack);
      int32_t b = popOrZero(stack);
      stack.push_back(a);
      stack.push_back(b);
      break;
    }
    case '+':
    case '-':
    case '*':
    case '/': {
      int32_t a = popOrZero(stack);
      int32_t b = popOrZero(stack);
      int32_t r = 0;
      if (!applyMath(c, b, a, r)) {
        out.event = StepEvent::DivideByZero;
        break;
      }
      stack.push_back(r);
      break;
    }
    case '#': skipNext_ = jumpSkips(at, cursor.direction); break;
    case '_': cursor.direction = popOrZero(stack) != 0 ? Direction::Left : Direction::Right; break;
    case '|': cursor.direction = popOrZero(stack) != 0 ? Direction::Up : Direction::Down; break;
    case '`': {
      int32_t a = popOrZero(stack);
      int32_t b = popOrZero(stack);
      stack.push_back(compareCans(a, b));
      break;
    }
    case 'g': {
      int column = clampColumn(popOrZero(stack));
      int row = clampRow(popOrZero(stack));
      int value = valueOfCharacter(grid_[cellNumber(GridPos{column, row, at.floor})]);
      stack.push_back(value < 0 ? 0 : value);
      break;
    }
    case 'p': {
      int column = clampColumn(popOrZero(stack));
      int row = clampRow(popOrZero(stack));
      int value = clampInstructionValue(popOrZero(stack));
      grid_[cellNumber(GridPos{column, row, at.floor})] = magWrittenCharacter(value, darkWorld_);
      break;
    }
    case 'h': cursor.pendingFloor = -1; break;
    case 'l': cursor.pendingFloor = 1; break;
    default:
      if (c >= '0' && c <= '9') stack.push_back(c - '0');
      break;  // a blank does nothing
  }
  return out;
}

bool Machine::move() {
  if (cursor.pendingFloor != 0) {
    cursor.pos.floor += cursor.pendingFloor;
    cursor.pendingFloor = 0;
  } else {
    if (skipNext_) cursor.pos = stepFrom(cursor.pos, cursor.direction);
    cursor.pos = stepFrom(cursor.pos, cursor.direction);
  }
  skipNext_ = false;
  return isOnGrid(cursor.pos);
}
