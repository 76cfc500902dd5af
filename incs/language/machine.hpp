#pragma once
// The rules of the puzzle language, defined once: what each instruction does
// to the stack, the cursor and the grid. The headless runner and the animated
// run both step through this machine.

#include <cstdint>
#include <vector>

#include "language/grid.hpp"

// Popping an empty stack yields 0 and leaves it empty.
int32_t popOrZero(std::vector<int32_t>& stack);

// b op a for one of "+-*/", remainder 100 truncated toward zero. Returns false
// on a division by zero (result untouched).
bool applyMath(char op, int32_t b, int32_t a, int32_t& result);

// 1 when a >= b, as the comparison instruction pushes it.
int32_t compareCans(int32_t a, int32_t b);

int clampColumn(int32_t v);
int clampRow(int32_t v);
int clampInstructionValue(int32_t v);

// The board character a Mag put writes for a value (already clamped to 0..30).
// A light-world level has a single floor, so a floor change (29 'h', 30 'l')
// is written as a Mag get 'g' there; a dark level writes the value's own
// character. The animated Mag and the headless runner both write through this.
char magWrittenCharacter(int32_t value, bool darkWorld);

// The cell one step away in a direction (may lie off the grid).
GridPos stepFrom(const GridPos& from, Direction d);
// Whether a jump from here skips a cell: the cell after the next lies on the floor.
bool jumpSkips(const GridPos& from, Direction d);

struct Cursor {
  GridPos pos;
  Direction direction = Direction::Right;
  int pendingFloor = 0;  // -1 up, +1 down, taken by the next move
};

enum class StepEvent { None, Output, DivideByZero };

struct StepOutcome {
  StepEvent event = StepEvent::None;
  int32_t value = 0;  // the can sent out on Output
};

class Machine {
 public:
  // darkWorld: the level has seven floors (decides what a Mag put writes).
  Machine(CharGrid& grid, const std::vector<int32_t>& inputs, bool darkWorld);

  // Executes the instruction under the cursor.
  StepOutcome execute();
  // Moves the cursor: a pending floor change, else one cell in its direction
  // (two after a jump that skips). Returns false when it leaves the grid.
  bool move();

  Cursor cursor;
  std::vector<int32_t> stack;
  size_t inputPosition = 0;

 private:
  CharGrid& grid_;
  const std::vector<int32_t>& inputs_;
  bool darkWorld_;
  bool skipNext_ = false;
};
