#pragma once
// The board in the form the machine steps over: one byte per cell holding the
// instruction's value (0..30, the numbering 'g' reads and 'p' writes) or a
// blank, turned from characters or monster types once before a run.

#include <array>
#include <cstdint>

#include "language/grid.hpp"

// An instruction by its value. A distinct type, so that writing the board
// never makes the compiler reload the machine's counters.
enum class Op : uint8_t {
  Digit0 = 0, Digit9 = 9,
  In = 10, Out, Right, Up, Left, Down, Pop, Dup, Swap,
  Add, Subtract, Multiply, Divide, Jump, IfLeftRight, IfUpDown, Compare,
  Put, Get, FloorUp, FloorDown,
  Blank,  // an empty cell
};

using CompactBoard = std::array<Op, kCells>;

inline CompactBoard blankBoard() {
  CompactBoard board;
  board.fill(Op::Blank);
  return board;
}

Op opOfCharacter(char c);
char characterOfOp(Op op);
// What 'g' reads from a cell: the instruction's value, 0 for a blank.
inline int32_t valueOfOp(Op op) { return op == Op::Blank ? 0 : static_cast<int32_t>(op); }

// The op of a stored monster type (the save file's numbers); any other number is a blank.
Op opOfMonsterType(int type);
