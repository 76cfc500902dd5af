#pragma once
// The rules of the puzzle language, defined once: what each instruction does
// to the stack, the cursor and the grid. The headless runner steps through this
// machine; the animated run's monsters use the same helpers.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "language/compact_board.hpp"
#include "language/grid.hpp"

// Popping an empty stack yields 0 and leaves it empty.
int32_t popOrZero(std::vector<int32_t>& stack);

// b op a for one of "+-*/", remainder 100 truncated toward zero. Returns false
// on a division by zero (result untouched).
inline bool applyMath(char op, int32_t b, int32_t a, int32_t& result) {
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

// 1 when a >= b, as the comparison instruction pushes it.
inline int32_t compareCans(int32_t a, int32_t b) { return a >= b ? 1 : 0; }

inline int clampColumn(int32_t v) { return std::clamp<int32_t>(v, 0, kColumns - 1); }
inline int clampRow(int32_t v) { return std::clamp<int32_t>(v, 0, kRows - 1); }
inline int clampInstructionValue(int32_t v) { return std::clamp<int32_t>(v, 0, kInstructionCount - 1); }

// The value a Mag put writes (clamped to 0..30). A light-world level has a
// single floor, so a floor change (29 'h', 30 'l') is written as a Mag get
// 'g' there; a dark level writes the value itself.
inline int magWrittenValue(int32_t value, bool darkWorld) {
  int v = clampInstructionValue(value);
  return !darkWorld && v >= static_cast<int>(Op::FloorUp) ? static_cast<int>(Op::Get) : v;
}
// The board character of that value. The animated Mag and the machine both
// write through this rule.
char magWrittenCharacter(int32_t value, bool darkWorld);

// The cell one step away in a direction (may lie off the grid).
GridPos stepFrom(const GridPos& from, Direction d);
// Whether a jump from here skips a cell: the cell after the next lies on the floor.
bool jumpSkips(const GridPos& from, Direction d);

// Kinds of move: a plain step in each direction (kStepMove + Direction), a
// jump in each direction (kJumpMove + Direction), one floor up, one floor down.
enum MoveKind : uint8_t {
  kStepMove = 0,
  kJumpMove = 4,
  kFloorUpMove = 8,
  kFloorDownMove = 9,
  kMoveKinds = 10,
};
// For every kind of move and every cell, the cell the move leads to or
// kOffGrid: the moving rules above, worked out once for the fixed grid.
constexpr uint8_t kOffGrid = 0xFF;
using MoveTable = std::array<std::array<uint8_t, kCells>, kMoveKinds>;
const MoveTable& moveTable();

enum class StepEvent { None, Output, DivideByZero };

struct StepOutcome {
  StepEvent event = StepEvent::None;
  int32_t value = 0;  // the can sent out on Output
};

// The cursor, the stack and the inputs over a compact board. It holds only
// pointers and counters, so a run keeps them all in registers; the board and
// the stack's storage belong to the caller and outlive the machine.
class Machine {
 public:
  // The stack grows in stackStorage (its contents are overwritten); the board
  // is changed by 'p'. The cursor starts on cell 0 heading right.
  Machine(Op* board, std::vector<int32_t>& stackStorage, const std::vector<int32_t>& inputs, bool darkWorld)
      : board_(board),
        moves_(&moveTable()),
        storage_(&stackStorage),
        base_(stackStorage.data()),
        top_(base_),
        end_(base_ + stackStorage.size()),
        inputs_(inputs.data()),
        inputCount_(inputs.size()),
        darkWorld_(darkWorld) {}

  void placeCursor(int cell, Direction direction = Direction::Right) {
    cell_ = static_cast<uint8_t>(cell);
    direction_ = direction;
  }
  // The cursor's cell, or kOffGrid once a move has left the grid.
  int cell() const { return cell_; }
  GridPos position() const { return cellPosition(cell_); }
  Direction direction() const { return direction_; }
  size_t inputPosition() const { return inputPosition_; }
  // Where a run taken back resumes: the cans already asked of the tower.
  void setInputPosition(size_t position) { inputPosition_ = position; }
  size_t stackSize() const { return static_cast<size_t>(top_ - base_); }

  // The stack, bottom first.
  std::vector<int32_t> stack() const { return std::vector<int32_t>(base_, top_); }
  void setStack(const std::vector<int32_t>& cans);

  // Executes the instruction under the cursor and decides where it moves.
  // Inlined into the run's loop, where the machine's fields stay in registers.
  [[gnu::always_inline]] inline StepOutcome execute();
  // Moves the cursor as the last execute decided: a floor change, else one
  // cell in its direction (two after a jump that skips). False when it leaves the grid.
  bool move() {
    cell_ = next_;
    return cell_ != kOffGrid;
  }

 private:
  void push(int32_t v) { *top_++ = v; }
  int32_t pop() { return top_ != base_ ? *--top_ : 0; }
  // pop a, pop b, push b op a; false on a division by zero.
  bool math(char sign) {
    int32_t a = pop();
    int32_t b = pop();
    int32_t r = 0;
    if (!applyMath(sign, b, a, r)) return false;
    push(r);
    return true;
  }
  struct StackBounds {
    int32_t* base;
    int32_t* end;
  };
  static StackBounds growStack(std::vector<int32_t>& storage, size_t needed);
  // Room for the two cans a step may push. The storage grows out of line and
  // hands back its new bounds, so that no pointer to the machine escapes and
  // its fields can live in registers.
  void makeRoom() {
    size_t used = static_cast<size_t>(top_ - base_);
    StackBounds grown = growStack(*storage_, used + 2);
    base_ = grown.base;
    top_ = base_ + used;
    end_ = grown.end;
  }

  Op* board_;
  const MoveTable* moves_;
  std::vector<int32_t>* storage_;
  int32_t* base_;
  int32_t* top_;
  int32_t* end_;
  const int32_t* inputs_;
  size_t inputCount_;
  size_t inputPosition_ = 0;
  bool darkWorld_;
  Direction direction_ = Direction::Right;
  uint8_t cell_ = 0;
  uint8_t next_ = 0;
};

inline StepOutcome Machine::execute() {
  if (end_ - top_ < 2) makeRoom();
  StepOutcome out;
  int move = static_cast<int>(direction_);
  Op op = board_[cell_];
  switch (op) {
    case Op::In: push(inputPosition_ < inputCount_ ? inputs_[inputPosition_] : 0); ++inputPosition_; break;
    case Op::Out:
      out.event = StepEvent::Output;
      out.value = pop();
      break;
    case Op::Right: direction_ = Direction::Right; move = kStepMove + 0; break;
    case Op::Up: direction_ = Direction::Up; move = kStepMove + 1; break;
    case Op::Left: direction_ = Direction::Left; move = kStepMove + 2; break;
    case Op::Down: direction_ = Direction::Down; move = kStepMove + 3; break;
    case Op::Pop: pop(); break;
    case Op::Dup: {
      int32_t a = pop();
      push(a);
      push(a);
      break;
    }
    case Op::Swap: {
      int32_t a = pop();
      int32_t b = pop();
      push(a);
      push(b);
      break;
    }
    case Op::Add: math('+'); break;
    case Op::Subtract: math('-'); break;
    case Op::Multiply: math('*'); break;
    case Op::Divide:
      if (!math('/')) out.event = StepEvent::DivideByZero;
      break;
    case Op::Jump: move = kJumpMove + static_cast<int>(direction_); break;
    case Op::IfLeftRight:
      direction_ = pop() != 0 ? Direction::Left : Direction::Right;
      move = static_cast<int>(direction_);
      break;
    case Op::IfUpDown:
      direction_ = pop() != 0 ? Direction::Up : Direction::Down;
      move = static_cast<int>(direction_);
      break;
    case Op::Compare: {
      int32_t a = pop();
      int32_t b = pop();
      push(compareCans(a, b));
      break;
    }
    case Op::Get: {
      int column = clampColumn(pop());
      int row = clampRow(pop());
      push(valueOfOp(board_[cell_ - cell_ % kCellsPerFloor + row * kColumns + column]));
      break;
    }
    case Op::Put: {
      int column = clampColumn(pop());
      int row = clampRow(pop());
      int value = magWrittenValue(pop(), darkWorld_);
      board_[cell_ - cell_ % kCellsPerFloor + row * kColumns + column] = static_cast<Op>(value);
      break;
    }
    case Op::FloorUp: move = kFloorUpMove; break;
    case Op::FloorDown: move = kFloorDownMove; break;
    case Op::Blank: break;
    default: push(static_cast<int32_t>(op)); break;  // a digit pushes its value
  }
  next_ = (*moves_)[move][cell_];
  return out;
}
