/*
 * Maps between cell numbers, grid positions and instruction characters, and lays text rows onto
 * the three-dimensional grid. Cells are numbered floor first, then row, then column. The
 * instruction table links each character to its stored monster type and its palette kind, and the
 * lookups here search that table or the instruction alphabet.
 */
#include "language/grid.hpp"

#include <cstring>

// Floor-major numbering, for example floor 1, row 2, column 3 gives kCellsPerFloor + 2 * kColumns
// + 3. cellPosition inverts this for cells 0 to kCells - 1.
int cellNumber(const GridPos& pos) { return pos.floor * kCellsPerFloor + pos.row * kColumns + pos.column; }

GridPos cellPosition(int cell) {
  GridPos pos;
  pos.floor = cell / kCellsPerFloor;
  // The row comes from the remainder within the floor. The column is the same remainder modulo
  // kColumns, because kCellsPerFloor is a whole number of rows.
  pos.row = (cell % kCellsPerFloor) / kColumns;
  pos.column = cell % kColumns;
  return pos;
}

bool isOnGrid(const GridPos& pos) {
  return pos.column >= 0 && pos.column < kColumns && pos.row >= 0 && pos.row < kRows && pos.floor >= 0 &&
         pos.floor < kFloors;
}

namespace {
struct Instruction {
  char character;
  int type;
  MonsterKind kind;
};

// Every instruction character with its stored type and palette kind.
constexpr Instruction kInstructions[] = {
    {'0', monster_type::Nb, KIND_NB},          {'1', monster_type::Nb + 1, KIND_NB},
    {'2', monster_type::Nb + 2, KIND_NB},      {'3', monster_type::Nb + 3, KIND_NB},
    {'4', monster_type::Nb + 4, KIND_NB},      {'5', monster_type::Nb + 5, KIND_NB},
    {'6', monster_type::Nb + 6, KIND_NB},      {'7', monster_type::Nb + 7, KIND_NB},
    {'8', monster_type::Nb + 8, KIND_NB},      {'9', monster_type::Nb + 9, KIND_NB},
    {'&', monster_type::In, KIND_IN},          {'.', monster_type::Out, KIND_OUT},
    {'>', monster_type::Dir, KIND_DIRECTION},  {'^', monster_type::DirUp, KIND_DIRECTION},
    {'<', monster_type::DirLeft, KIND_DIRECTION}, {'v', monster_type::DirDown, KIND_DIRECTION},
    {'$', monster_type::Pop, KIND_POP},        {':', monster_type::Dup, KIND_DUP},
    {'?', monster_type::Swap, KIND_SWAP},      {'+', monster_type::Math, KIND_MATH},
    {'-', monster_type::MathMinus, KIND_MATH}, {'*', monster_type::MathProd, KIND_MATH},
    {'/', monster_type::MathDiv, KIND_MATH},   {'#', monster_type::Jump, KIND_JUMP},
    {'_', monster_type::If, KIND_IF},          {'|', monster_type::IfUpDown, KIND_IF},
    {'`', monster_type::Comp, KIND_COMP},      {'p', monster_type::Mag, KIND_MAG},
    {'g', monster_type::MagGet, KIND_MAG},     {'h', monster_type::Floor, KIND_FLOOR},
    {'l', monster_type::FloorLow, KIND_FLOOR},
};

// A linear search of the table, which returns nullptr for a character that is not an instruction.
// Callers then fall back to monster_type::None or KIND_EMPTY.
const Instruction* findByCharacter(char c) {
  for (const auto& ins : kInstructions)
    if (ins.character == c) return &ins;
  return nullptr;
}
}  // namespace

// Palette slot s is the kind with bit s set, for example slot 3 gives 1 << 3. A slot outside 0 to
// kPaletteKinds - 1 gives KIND_EMPTY.
MonsterKind paletteKind(int slot) {
  if (slot < 0 || slot >= kPaletteKinds) return KIND_EMPTY;
  return static_cast<MonsterKind>(1 << slot);
}

// Returns the first character whose type matches, and a space for a type with no instruction.
char characterOfMonsterType(int type) {
  for (const auto& ins : kInstructions)
    if (ins.type == type) return ins.character;
  return ' ';
}

int monsterTypeOfCharacter(char c) {
  const Instruction* ins = findByCharacter(c);
  return ins ? ins->type : monster_type::None;
}

MonsterKind kindOfCharacter(char c) {
  const Instruction* ins = findByCharacter(c);
  return ins ? ins->kind : KIND_EMPTY;
}

// One representative character per kind, such as '+' for all four math instructions and '>' for
// the four directions. A combined or unknown kind gives a space.
char characterOfKind(MonsterKind kind) {
  switch (kind) {
    case KIND_IN: return '&';
    case KIND_OUT: return '.';
    case KIND_FLOOR: return 'h';
    case KIND_DIRECTION: return '>';
    case KIND_JUMP: return '#';
    case KIND_DUP: return ':';
    case KIND_IF: return '_';
    case KIND_POP: return '$';
    case KIND_MATH: return '+';
    case KIND_NB: return '0';
    case KIND_SWAP: return '?';
    case KIND_COMP: return '`';
    case KIND_MAG: return 'p';
    default: return ' ';
  }
}

int valueOfCharacter(char c) {
  // strchr matches the terminating null for '\0', which would report kInstructionCount as a valid
  // value. The explicit test keeps '\0' at -1 like any other unknown character.
  if (c == '\0') return -1;
  const char* at = std::strchr(InstructionAlphabet, c);
  return at ? static_cast<int>(at - InstructionAlphabet) : -1;
}

char characterOfValue(int value) {
  if (value < 0 || value >= kInstructionCount) return ' ';
  return InstructionAlphabet[value];
}

// Rows grow downward, so Down is +1 on y and Up is -1.
int directionDx(Direction d) { return d == Direction::Right ? 1 : d == Direction::Left ? -1 : 0; }
int directionDy(Direction d) { return d == Direction::Down ? 1 : d == Direction::Up ? -1 : 0; }

// Height 0 is "1F" and height 2 is "3F". Heights below zero count basements, so -1 is "B1F" and -2
// is "B2F".
std::string floorName(int height) {
  if (height >= 0) return std::to_string(height + 1) + "F";
  return "B" + std::to_string(-height) + "F";
}

// Floor index 0 is height 3 ("4F"), so indices run from the top floor down. The mapping is its own
// inverse: 3 - (3 - h) = h.
int floorIndexOfHeight(int height) { return 3 - height; }
int heightOfFloorIndex(int floorIndex) { return 3 - floorIndex; }

// Row r of the text lands on floor r / kRows at row r % kRows, so floors are stacked one block of
// kRows rows after another. Rows or columns past the grid are dropped, and anything missing stays
// blank.
CharGrid gridOfRows(const std::vector<std::string>& rows) {
  CharGrid cells;
  cells.fill(' ');
  for (size_t r = 0; r < rows.size() && r < static_cast<size_t>(kRows * kFloors); ++r)
    for (size_t c = 0; c < rows[r].size() && c < static_cast<size_t>(kColumns); ++c)
      cells[static_cast<size_t>(cellNumber({static_cast<int>(c), static_cast<int>(r % kRows), static_cast<int>(r / kRows)}))] =
          rows[r][c];
  return cells;
}
