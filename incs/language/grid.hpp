#pragma once
// The puzzle's grid model and its instruction alphabet: cells, floors, the
// three forms of an instruction (character, stored monster type, palette kind)
// and the conversions between them. Pure functions only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kColumns = 7;
constexpr int kRows = 4;
constexpr int kFloors = 7;
constexpr int kCellsPerFloor = kColumns * kRows;  // 28
constexpr int kCells = kCellsPerFloor * kFloors;  // 196

// The 31 instruction characters; a character's value is its position here.
constexpr const char* InstructionAlphabet = "0123456789&.>^<v$:?+-*/#_|`pghl";
constexpr int kInstructionCount = 31;

// A cell: column 0..6, row 0..3, floor index 0..6 (0 is the top floor, 4F).
struct GridPos {
  int column = 0;
  int row = 0;
  int floor = 0;
  bool operator==(const GridPos& o) const { return column == o.column && row == o.row && floor == o.floor; }
  bool operator!=(const GridPos& o) const { return !(*this == o); }
};

// One character per cell in cell-number order; a blank is an empty cell.
using CharGrid = std::array<char, kCells>;
// The cells of board rows (4 a floor, from the top floor down); blanks elsewhere.
CharGrid gridOfRows(const std::vector<std::string>& rows);

int cellNumber(const GridPos& pos);
GridPos cellPosition(int cell);
bool isOnGrid(const GridPos& pos);

// Stored monster types: the numbers of the save file's MonsterType enum.
namespace monster_type {
constexpr int None = 0;
constexpr int In = 1;
constexpr int Out = 2;
constexpr int Dir = 3;
constexpr int DirUp = 4;
constexpr int DirLeft = 5;
constexpr int DirDown = 6;
constexpr int Pop = 7;
constexpr int Dup = 8;
constexpr int Swap = 9;
constexpr int Math = 10;
constexpr int MathMinus = 11;
constexpr int MathProd = 12;
constexpr int MathDiv = 13;
constexpr int Nb = 14;    // digit 0; digits 1..9 are Nb + 1 .. Nb + 9
constexpr int Nb9 = 23;
constexpr int Jump = 24;
constexpr int If = 25;
constexpr int IfUpDown = 26;
constexpr int Comp = 27;
constexpr int Mag = 28;
constexpr int MagGet = 29;
constexpr int Floor = 30;
constexpr int FloorLow = 31;
constexpr int Count = 32;
}  // namespace monster_type

// Palette kinds, one bit each; the first 13 are the palette's slots in bit order.
enum MonsterKind : int32_t {
  KIND_IN = 1,
  KIND_OUT = 2,
  KIND_FLOOR = 4,
  KIND_DIRECTION = 8,
  KIND_JUMP = 16,
  KIND_DUP = 32,
  KIND_IF = 64,
  KIND_POP = 128,
  KIND_MATH = 256,
  KIND_NB = 512,
  KIND_SWAP = 1024,
  KIND_COMP = 2048,
  KIND_MAG = 4096,
  KIND_EMPTY = 8192,
};
constexpr int kPaletteKinds = 13;
// The kind of palette slot i (0..12), In first and Mag last.
MonsterKind paletteKind(int slot);

char characterOfMonsterType(int type);
int monsterTypeOfCharacter(char c);
MonsterKind kindOfCharacter(char c);
char characterOfKind(MonsterKind kind);

// Position of c in the alphabet (0..30), or -1 for any other character.
int valueOfCharacter(char c);
// The character of a value 0..30; other values give a blank.
char characterOfValue(int value);

// Attribute variants of a kind, indexed by the monster's attribute.
constexpr const char* kDirectionVariants = ">^<v";
constexpr const char* kMathVariants = "+-*/";
constexpr const char* kIfVariants = "_|";
constexpr const char* kMagVariants = "pg";
constexpr const char* kFloorVariants = "hl";
constexpr const char* kNbVariants = "0123456789";

enum class Direction { Right = 0, Up = 1, Left = 2, Down = 3 };
int directionDx(Direction d);
int directionDy(Direction d);

// Floors by height: 3 (4F) down to -3 (B3F).
std::string floorName(int height);
int floorIndexOfHeight(int height);
int heightOfFloorIndex(int floorIndex);
