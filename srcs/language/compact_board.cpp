#include "language/compact_board.hpp"

namespace {
// The alphabet's order is the order of Op: a value is a position in it.
constexpr bool opsFollowTheAlphabet() {
  const char* expected = "0123456789&.>^<v$:?+-*/#_|`pghl";
  for (int i = 0; i < kInstructionCount; ++i)
    if (InstructionAlphabet[i] != expected[i]) return false;
  return static_cast<int>(Op::In) == 10 && static_cast<int>(Op::Jump) == 23 && static_cast<int>(Op::Put) == 27 &&
         static_cast<int>(Op::FloorDown) == 30 && static_cast<int>(Op::Blank) == kInstructionCount;
}
static_assert(opsFollowTheAlphabet(), "Op must number the instructions as the alphabet does");
}  // namespace

Op opOfCharacter(char c) {
  int value = valueOfCharacter(c);
  return value < 0 ? Op::Blank : static_cast<Op>(value);
}

char characterOfOp(Op op) { return characterOfValue(static_cast<int>(op)); }

Op opOfMonsterType(int type) {
  // Boards are loaded a cell at a time: look the type up rather than search the alphabet.
  static const std::array<Op, monster_type::Count> ops = [] {
    std::array<Op, monster_type::Count> table;
    for (int t = 0; t < monster_type::Count; ++t) table[t] = opOfCharacter(characterOfMonsterType(t));
    return table;
  }();
  return type >= 0 && type < monster_type::Count ? ops[type] : Op::Blank;
}
