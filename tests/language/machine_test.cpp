// What each instruction does to the stack, the cursor and the grid.
#include <gtest/gtest.h>

#include "language/machine.hpp"

namespace {
// Bundles a blank board, the stack and input vectors and the Machine built over them. The members
// are declared in this order so that board, stackStorage and inputs already exist when machine's
// constructor receives them.
struct MachineFixture {
  CompactBoard board = blankBoard();
  std::vector<int32_t> stackStorage;
  std::vector<int32_t> inputs;
  Machine machine;

  // darkWorld defaults to true, so every test that does not pass it runs on a board of several
  // floors. Only the MagPut table passes false, to get the single-floor way of writing values.
  explicit MachineFixture(std::vector<int32_t> in = {}, bool darkWorld = true)
      : inputs(std::move(in)), machine(board.data(), stackStorage, inputs, darkWorld) {}
  // Executes one instruction placed under the cursor.
  StepOutcome exec(char c) {
    // The op is written into the cursor's own cell before execute runs, so the instruction under
    // test really stands on the board. The clamped 'g' at the end of MagReads reads this cell back
    // as 28.
    board[machine.cell()] = opOfCharacter(c);
    return machine.execute();
  }
  // Converts the stored op back to its character, so expectations compare characters and not op
  // codes.
  char at(const GridPos& pos) const { return characterOfOp(board[cellNumber(pos)]); }
  void place(const GridPos& pos, Direction d = Direction::Right) { machine.placeCursor(cellNumber(pos), d); }
};
}  // namespace

TEST(Instructions, StackEffects) {
  struct Case {
    const char* what;
    char instruction;
    std::vector<int32_t> before;  // bottom first
    std::vector<int32_t> after;
  };
  // The top of the stack is a and the value under it is b, so {3, 5} subtracts 3 - 5 = -2. Results
  // keep the remainder of 100 with the dividend's sign: 60 + 70 = 130 gives 30, 99 * 99 = 9801
  // gives 1, -7 - 100 = -107 gives -7, and 2147483647 squared ends in 09, so 9. Missing values
  // read as 0, so ':' on an empty stack pushes two zeros.
  const Case cases[] = {
      {"digit", '7', {1}, {1, 7}},
      {"pop", '$', {1, 2}, {1}},
      {"pop on empty", '$', {}, {}},
      {"dup", ':', {4}, {4, 4}},
      {"dup on empty gives two zeros", ':', {}, {0, 0}},
      {"swap", '?', {1, 2}, {2, 1}},
      {"swap with one value leaves it under 0", '?', {5}, {5, 0}},
      {"add keeps the remainder", '+', {60, 70}, {30}},
      {"subtract b - a", '-', {3, 5}, {-2}},
      {"remainder takes the dividend's sign", '-', {-7, 100}, {-7}},
      {"multiply", '*', {-7, 3}, {-21}},
      {"multiply large", '*', {99, 99}, {1}},
      {"divide truncates toward zero", '/', {-7, 2}, {-3}},
      {"divide then remainder", '/', {99, 1}, {99}},
      {"compare a >= b pushes 1", '`', {3, 5}, {1}},
      {"compare a < b pushes 0", '`', {5, 3}, {0}},
      {"compare equal pushes 1", '`', {4, 4}, {1}},
      {"wide values never overflow", '*', {2147483647, 2147483647}, {9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MachineFixture f;
    // setStack takes the values bottom first, so the last value in the list is the one popped
    // first.
    f.machine.setStack(c.before);
    StepOutcome out = f.exec(c.instruction);
    // No pure stack instruction reports an event, even when it pops from an empty stack.
    EXPECT_EQ(out.event, StepEvent::None);
    EXPECT_EQ(f.machine.stack(), c.after);
  }
}

TEST(Instructions, DivisionByZeroIsAnError) {
  MachineFixture f;
  // The 0 is on top, so it is the divisor. An empty stack pops two zeros and fails the same way.
  f.machine.setStack({5, 0});
  EXPECT_EQ(f.exec('/').event, StepEvent::DivideByZero);
  MachineFixture empty;
  EXPECT_EQ(empty.exec('/').event, StepEvent::DivideByZero);
}

TEST(Instructions, InputsAndOutputs) {
  MachineFixture f({11, 22});
  // There are two inputs and four reads. The two reads past the end push 0, while inputPosition
  // still counts all four.
  for (int i = 0; i < 4; ++i) f.exec('&');
  EXPECT_EQ(f.machine.stack(), (std::vector<int32_t>{11, 22, 0, 0}));
  EXPECT_EQ(f.machine.inputPosition(), 4u);
  // '.' pops the top 0 and reports it as the Output event's value.
  StepOutcome out = f.exec('.');
  EXPECT_EQ(out.event, StepEvent::Output);
  EXPECT_EQ(out.value, 0);
  f.machine.setStack({});
  EXPECT_EQ(f.exec('.').value, 0);  // an empty stack sends a 0 can
}

TEST(Instructions, DirectionsAndConditions) {
  struct Case {
    char instruction;
    std::vector<int32_t> stack;
    Direction direction;
  };
  // '_' turns Left on a nonzero top and Right on zero, '|' turns Up on nonzero and Down on zero.
  // An empty stack counts as zero, and -1 counts as nonzero.
  const Case cases[] = {{'>', {}, Direction::Right}, {'^', {}, Direction::Up},    {'<', {}, Direction::Left},
                        {'v', {}, Direction::Down},  {'_', {3}, Direction::Left}, {'_', {0}, Direction::Right},
                        {'_', {}, Direction::Right}, {'_', {-1}, Direction::Left}, {'|', {7}, Direction::Up},
                        {'|', {0}, Direction::Down}, {'|', {}, Direction::Down}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.instruction) + " with " + std::to_string(c.stack.size()) + " cans");
    MachineFixture f;
    // The cursor starts facing Up, or facing Down when Up is expected, so the direction checked
    // can only have come from the instruction.
    f.place(GridPos{0, 0, 0}, c.direction == Direction::Up ? Direction::Down : Direction::Up);
    f.machine.setStack(c.stack);
    f.exec(c.instruction);
    EXPECT_EQ(f.machine.direction(), c.direction);
    // The conditions pop the value they test, and the arrows leave the already empty stack as it
    // is.
    EXPECT_TRUE(f.machine.stack().empty());
  }
}

TEST(Instructions, MagReadsAndWritesTheCurrentFloorWithClamping) {
  MachineFixture f;
  f.place(GridPos{0, 0, 2});
  // 'p' pops column, row, value: push value, row, column.
  f.machine.setStack({-5, -1, 9});
  // The top 9 is the column and clamps to 6, and the row -1 clamps to 0. The write lands on the
  // cursor's floor 2.
  f.exec('p');
  EXPECT_EQ(f.at(GridPos{6, 0, 2}), '0');  // value -5 writes '0', never a blank
  f.machine.setStack({99, 3, 2});
  // Column 2, row 3, value 99. The fixture is dark, so the value is written as 'l'.
  f.exec('p');
  EXPECT_EQ(f.at(GridPos{2, 3, 2}), 'l');
  EXPECT_EQ(f.at(GridPos{2, 3, 0}), ' ');  // other floors untouched

  f.machine.setStack({3, 2});
  // 'g' pops column 2, then row 3, and pushes 30, the value of the 'l' written just before.
  f.exec('g');
  EXPECT_EQ(f.machine.stack(), std::vector<int32_t>{30});  // reads 'l'
  f.machine.setStack({1, 1});
  f.exec('g');
  EXPECT_EQ(f.machine.stack(), std::vector<int32_t>{0});  // a blank reads as 0
  f.machine.setStack({0, 6});
  f.exec('g');
  EXPECT_EQ(f.machine.stack(), std::vector<int32_t>{0});  // '0' reads 0 too
  f.machine.setStack({-4, -9});
  f.exec('g');  // clamps to column 0, row 0, where the 'g' itself stands
  EXPECT_EQ(f.machine.stack(), std::vector<int32_t>{28});
}

TEST(Instructions, MagPutWritesNoFloorChangeInALightLevel) {
  struct Case {
    int32_t value;
    bool darkWorld;
    char written;
  };
  const Case cases[] = {
      {29, false, 'g'}, {30, false, 'g'}, {99, false, 'g'},  // a single floor: 'h' / 'l' become a Mag get
      {29, true, 'h'},  {30, true, 'l'},  {99, true, 'l'},   {28, false, 'g'}, {27, false, 'p'},
      {-5, false, '0'}, {-5, true, '0'},  {10, false, '&'},  {26, true, '`'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + (c.darkWorld ? " dark" : " light"));
    // The table gives values and the characters written for them. 29, 30 and 99 become 'h' or 'l'
    // in a dark world but 'g' in a light one. Negative values write '0' in both.
    EXPECT_EQ(magWrittenCharacter(c.value, c.darkWorld), c.written);
    // The machine's 'p' writes the same character.
    MachineFixture f({}, c.darkWorld);
    // Column 4, row 1, on floor 0, the floor where a fresh fixture's cursor stands.
    f.machine.setStack({c.value, 1, 4});
    f.exec('p');
    EXPECT_EQ(f.at(GridPos{4, 1, 0}), c.written);
  }
}

TEST(Moves, JumpsAndPlainMoves) {
  struct Case {
    GridPos from;
    Direction direction;
    bool jump;
    GridPos to;
    bool onGrid;
  };
  // Each floor is 7 columns by 4 rows. '#' jumps over one cell, but stops on the next cell when
  // that cell is the last on the grid, as from column 5. From column 6, or going Up from row 0,
  // the move leaves the grid and move() returns false.
  const Case cases[] = {
      {{0, 0, 0}, Direction::Right, false, {1, 0, 0}, true},
      {{4, 1, 0}, Direction::Right, true, {6, 1, 0}, true},
      {{5, 1, 0}, Direction::Right, true, {6, 1, 0}, true},   // nothing after the next cell: one move
      {{6, 1, 0}, Direction::Right, true, {7, 1, 0}, false},  // leaves the grid
      {{2, 0, 0}, Direction::Left, true, {0, 0, 0}, true},
      {{1, 0, 0}, Direction::Left, true, {0, 0, 0}, true},
      {{0, 1, 0}, Direction::Down, true, {0, 3, 0}, true},
      {{0, 2, 0}, Direction::Down, true, {0, 3, 0}, true},
      {{0, 2, 0}, Direction::Up, true, {0, 0, 0}, true},
      {{0, 1, 0}, Direction::Up, true, {0, 0, 0}, true},
      {{0, 0, 0}, Direction::Up, false, {0, -1, 0}, false},
  };
  for (const Case& c : cases) {
    MachineFixture f;
    f.place(c.from, c.direction);
    // ' ' does nothing, so only move() acts here. It either steps one cell or, after '#', jumps.
    f.exec(c.jump ? '#' : ' ');
    EXPECT_EQ(f.machine.move(), c.onGrid);
    if (c.onGrid) {
      EXPECT_EQ(f.machine.position(), c.to) << c.from.column << "," << c.from.row;
    }
  }
}

TEST(Moves, FloorChangesReplaceTheMove) {
  MachineFixture f;
  f.place(GridPos{3, 2, 3});
  // On floor 3, 'h' goes to floor 2 and 'l' then goes back to floor 3. Lower floor numbers are
  // higher up, so floor 0 has nothing above it and floor 6 has nothing below it.
  f.exec('h');
  EXPECT_TRUE(f.machine.move());
  EXPECT_EQ(f.machine.position(), (GridPos{3, 2, 2}));
  f.exec('l');
  EXPECT_TRUE(f.machine.move());
  EXPECT_EQ(f.machine.position(), (GridPos{3, 2, 3}));
  f.exec(' ');
  EXPECT_TRUE(f.machine.move());  // the change was used up: a plain move now
  EXPECT_EQ(f.machine.position(), (GridPos{4, 2, 3}));

  MachineFixture top;
  top.exec('h');
  EXPECT_FALSE(top.machine.move());  // no floor above 4F
  MachineFixture bottom;
  bottom.place(GridPos{0, 0, 6});
  bottom.exec('l');
  EXPECT_FALSE(bottom.machine.move());  // no floor under B3F
}
