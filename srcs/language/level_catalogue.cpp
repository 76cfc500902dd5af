/*
 * Builds each level's definition by index. A definition holds the board laid out as text rows, a
 * bitmask of kinds given without limit, input cans drawn from the C random generator, and the
 * expected outputs worked out from those cans. build fills the layout and cans through the helpers
 * above it, buildLevel adds the texts, and buildSeededLevel pins the seed so one index and seed
 * always yield the same cans. Each case draws in a fixed order, so reordering the draws changes
 * every seeded instance.
 */
#include "language/level_catalogue.hpp"

#include <cstdlib>
#include <initializer_list>
#include <mutex>

#include "language/grid.hpp"
#include "language/level_index.hpp"
#include "language/level_texts.hpp"

namespace {
// One draw of the C generator, modulo n: a value 0..n-1.
int32_t R(int n) { return static_cast<int32_t>(std::rand() % n); }

struct Placement {
  // Column and row are positions within the named floor, as in the text rows.
  const char* floor;  // floor name; "" for the only floor of a light level
  char character;
  int column;
  int row;
};

// Matches the name against floorName for each floor index. A name that matches none, including "",
// gives index 0, the top floor.
int floorIndexOfName(const std::string& name) {
  for (int z = 0; z < kFloors; ++z)
    if (floorName(heightOfFloorIndex(z)) == name) return z;
  return 0;
}

void placeMonsters(LevelDefinition& def, bool dark, std::initializer_list<Placement> monsters) {
  // Resets the rows to blanks: kRows rows for a light level, or kRows for each floor stacked for a
  // dark one. Placements are then written in order, so a later one on the same cell overwrites an
  // earlier one.
  def.rows.assign(dark ? kRows * kFloors : kRows, std::string(kColumns, ' '));
  for (const Placement& m : monsters) {
    int z = dark ? floorIndexOfName(m.floor) : 0;
    // The stacked row index is z * kRows + row, for example floor index 2, row 1 gives 2 * kRows +
    // 1. A light level puts every placement on floor 0, whatever its floor name.
    def.rows[z * kRows + m.row][m.column] = m.character;
  }
}

void light(LevelDefinition& def, int32_t unlimited, std::initializer_list<Placement> monsters) {
  placeMonsters(def, false, monsters);
  // unlimited is a bitwise OR of kinds, KIND_EMPTY for none.
  def.unlimitedKinds = unlimited;
}

void dark(LevelDefinition& def, int32_t unlimited, std::initializer_list<Placement> monsters) {
  placeMonsters(def, true, monsters);
  def.unlimitedKinds = unlimited;
}

// Each can lies in offset to offset + range - 1, for example drawCans(3, 99, 1) gives three cans
// from 1 to 99.
std::vector<int32_t> drawCans(int count, int range, int offset) {
  std::vector<int32_t> cans;
  for (int i = 0; i < count; ++i) cans.push_back(R(range) + offset);
  return cans;
}

// count cans R(99) + 1, with a 0 at each of the given positions.
std::vector<int32_t> drawWithZeros(int count, std::initializer_list<int> zeros) {
  std::vector<int32_t> cans;
  for (int i = 0; i < count; ++i) {
    bool zero = false;
    for (int z : zeros) zero = zero || z == i;
    // The conditional calls R only for positions that are not zero, so zeros use up no draw and
    // the positions of the zeros shift which values later cans receive.
    cans.push_back(zero ? 0 : R(99) + 1);
  }
  return cans;
}

std::vector<int32_t> pick(const std::vector<int32_t>& from, std::initializer_list<int> positions) {
  std::vector<int32_t> out;
  // Every position must index into from. The output follows the order of positions, repeats
  // included.
  for (int p : positions) out.push_back(from[p]);
  return out;
}

// Each can repeated times times in place, for example {4, 7} with 2 gives {4, 4, 7, 7}.
std::vector<int32_t> repeatEach(const std::vector<int32_t>& from, int times) {
  std::vector<int32_t> out;
  for (int32_t v : from)
    for (int i = 0; i < times; ++i) out.push_back(v);
  return out;
}

void signedCans(LevelDefinition& def, std::initializer_list<int> signs) {
  // Appends one can per sign, with a magnitude from 1 to 5 times the sign.
  for (int s : signs) def.inputs.push_back(s * (R(5) + 1));
}

// Many cases push_back onto inputs and expected, so the definition passed in must start with both
// empty. An index with no case gets the blank dark board of the default.
void build(int n, LevelDefinition& d) {
  switch (n) {
    case 0:
      light(d, KIND_EMPTY, {{"", '&', 5, 1}, {"", '.', 2, 3}});
      d.inputs = drawCans(1, 99, 1);
      d.expected = d.inputs;
      break;
    case 1:
      dark(d, KIND_FLOOR, {{"2F", '&', 1, 2}, {"1F", 'h', 4, 1}, {"B1F", '.', 5, 3}});
      d.inputs = drawCans(1, 99, 1);
      d.expected = d.inputs;
      break;
    case 2:
      light(d, KIND_DIRECTION, {{"", 'v', 1, 0}, {"", '&', 4, 0}, {"", '.', 5, 0}});
      d.inputs = drawCans(3, 99, 1);
      d.expected = d.inputs;
      break;
    case 3:
      dark(d, KIND_FLOOR | KIND_DIRECTION,
           {{"2F", '&', 4, 1}, {"1F", 'h', 2, 1}, {"1F", 'l', 4, 2}, {"B1F", '.', 2, 2}});
      d.inputs = drawCans(3, 99, 1);
      d.expected = d.inputs;
      break;
    case 4:
      light(d, KIND_DIRECTION, {{"", '&', 3, 1}, {"", '.', 3, 2}});
      d.inputs = drawCans(6, 99, 1);
      // Every second can, positions 1, 3 and 5 of six.
      d.expected = pick(d.inputs, {1, 3, 5});
      break;
    case 5:
      dark(d, KIND_FLOOR | KIND_DIRECTION, {{"1F", 'v', 4, 0}, {"1F", '.', 2, 1}, {"1F", '&', 5, 1}, {"1F", 'l', 4, 2}});
      d.inputs = drawCans(9, 99, 1);
      // Every third can, positions 2, 5 and 8 of nine.
      d.expected = pick(d.inputs, {2, 5, 8});
      break;
    case 6:
      light(d, KIND_DIRECTION | KIND_JUMP, {{"", '&', 2, 0}, {"", '#', 3, 0}, {"", '.', 4, 0}, {"", '<', 5, 0}});
      d.inputs = drawCans(9, 99, 1);
      // Of every three cans the first two are kept and the third dropped, across nine cans.
      d.expected = pick(d.inputs, {0, 1, 3, 4, 6, 7});
      break;
    case 7:
      dark(d, KIND_FLOOR | KIND_DIRECTION | KIND_JUMP,
           {{"3F", '.', 3, 1}, {"3F", 'l', 1, 2}, {"2F", '&', 2, 0}, {"2F", 'v', 4, 0}, {"2F", '#', 5, 1},
            {"2F", 'h', 3, 2}});
      d.inputs = drawCans(12, 99, 1);
      // Every fourth can, positions 3, 7 and 11 of twelve.
      d.expected = pick(d.inputs, {3, 7, 11});
      break;
    case 8:
      light(d, KIND_DIRECTION | KIND_JUMP | KIND_DUP, {{"", '.', 5, 1}, {"", ':', 3, 2}, {"", '&', 6, 3}});
      d.inputs = drawCans(3, 99, 1);
      d.expected = repeatEach(d.inputs, 2);
      break;
    case 9:
      dark(d, KIND_FLOOR | KIND_DIRECTION,
           {{"2F", '&', 2, 0}, {"2F", 'v', 4, 0}, {"2F", ':', 5, 1}, {"2F", 'l', 3, 2}, {"1F", 'h', 5, 1},
            {"1F", 'l', 2, 3}, {"B1F", '.', 4, 2}});
      d.inputs = drawCans(3, 99, 1);
      d.expected = repeatEach(d.inputs, 4);
      break;
    case 10:
      light(d, KIND_DIRECTION | KIND_JUMP | KIND_DUP, {{"", '.', 5, 1}, {"", ':', 3, 2}, {"", '&', 6, 3}});
      d.inputs = drawCans(6, 99, 1);
      // Every can once, and those at odd positions a second time: a, b, c, d gives a, b, b, c, d,
      // d.
      for (size_t i = 0; i < d.inputs.size(); ++i) {
        d.expected.push_back(d.inputs[i]);
        if (i % 2 == 1) d.expected.push_back(d.inputs[i]);
      }
      break;
    case 11:
      dark(d, KIND_FLOOR | KIND_DIRECTION | KIND_JUMP,
           {{"4F", 'l', 2, 1}, {"4F", 'l', 5, 2}, {"3F", 'h', 1, 0}, {"3F", ':', 2, 1}, {"3F", '.', 4, 1},
            {"3F", '.', 2, 2}, {"3F", ':', 4, 2}, {"3F", 'l', 6, 3}, {"2F", 'h', 5, 1}, {"2F", '&', 3, 2}});
      d.inputs = drawCans(9, 99, 1);
      // Can i appears i % 3 + 1 times, so repeats run 1, 2, 3, 1, 2, 3 and so on.
      for (size_t i = 0; i < d.inputs.size(); ++i)
        for (size_t k = 0; k <= i % 3; ++k) d.expected.push_back(d.inputs[i]);
      break;
    case 12:
      light(d, KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF, {{"", '&', 3, 1}, {"", '|', 1, 2}, {"", '.', 4, 2}});
      // Zeros sit at positions 1, 5, 6 and 9, and the expected output is the six non-zero cans in
      // order.
      d.inputs = drawWithZeros(10, {1, 5, 6, 9});
      for (int32_t v : d.inputs)
        if (v != 0) d.expected.push_back(v);
      break;
    case 13: {
      dark(d, KIND_FLOOR | KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF,
           {{"4F", 'l', 3, 0}, {"4F", '_', 2, 1}, {"4F", ':', 5, 1}, {"4F", 'l', 1, 2}, {"4F", '.', 4, 2},
            {"3F", 'h', 5, 0}, {"3F", '&', 1, 1}, {"3F", '|', 3, 2}});
      // Traced: position 0 draws r0 (50 to 98), 1 is 0, 2 follows a zero and draws r2, 3 and 4
      // follow non-zeros and are 1, 5 is 0, 6 draws r6, 7 is 1, 8 is 0. Each non-zero can outputs
      // the latest draw, giving r0, r2, r2, r2, r6, r6. The check on d.inputs[i - 1] is valid
      // because a can is pushed every iteration.
      int32_t latest = 0;
      for (int i = 0; i < 9; ++i) {
        int32_t v;
        if (i == 1 || i == 5 || i == 8) {
          v = 0;
        } else if (i > 0 && d.inputs[i - 1] != 0) {
          v = 1;
        } else {
          v = R(49) + 50;
          latest = v;
        }
        d.inputs.push_back(v);
        if (v != 0) d.expected.push_back(latest);
      }
      break;
    }
    case 14:
      light(d, KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_POP,
            {{"", '.', 4, 0}, {"", '$', 2, 1}, {"", '_', 1, 2}, {"", '&', 3, 3}});
      d.inputs = drawWithZeros(10, {2, 6, 7, 9});
      // With zeros at 2, 6, 7 and 9, the runs between zeros are [0, 1], [3, 4, 5] and [8]. Each
      // run comes out reversed: 1, 0, 5, 4, 3, 8.
      d.expected = pick(d.inputs, {1, 0, 5, 4, 3, 8});
      break;
    case 15: {
      dark(d, KIND_IN | KIND_OUT | KIND_FLOOR | KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_POP,
           {{"3F", ':', 3, 0}, {"3F", 'l', 5, 0}, {"3F", ':', 2, 1}, {"3F", '&', 3, 1}, {"3F", ':', 4, 1},
            {"3F", ':', 3, 2}, {"2F", 'h', 2, 1}, {"2F", '_', 1, 2}, {"2F", '.', 2, 2}, {"2F", '_', 3, 2}});
      // Each pair of flags is followed by a can v from 50 to 99, and v is expected 2 * f0 + f1
      // times. The four pairs give 2, 3, 0 and 1 copies.
      const int flags[4][2] = {{1, 0}, {1, 1}, {0, 0}, {0, 1}};
      for (const auto& fs : flags) {
        int32_t v = R(50) + 50;
        d.inputs.insert(d.inputs.end(), {fs[0], fs[1], v});
        for (int k = 0; k < 2 * fs[0] + fs[1]; ++k) d.expected.push_back(v);
      }
      break;
    }
    case 16:
      light(d, KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_MATH, {{"", '.', 3, 0}, {"", '&', 0, 1}, {"", '+', 3, 2}});
      // Cans from 1 to 49, each expected doubled.
      d.inputs = drawCans(3, 49, 1);
      for (int32_t v : d.inputs) d.expected.push_back(v * 2);
      break;
    case 17:
      dark(d, KIND_FLOOR | KIND_DIRECTION | KIND_JUMP | KIND_DUP,
           {{"4F", 'l', 2, 1}, {"4F", '#', 5, 1}, {"4F", '.', 3, 2}, {"3F", 'h', 5, 0}, {"3F", '&', 2, 1},
            {"3F", '+', 2, 2}, {"3F", '*', 3, 2}});
      for (int g = 0; g < 3; ++g) {
        int32_t a = R(8) + 1;
        // b is drawn from 1 to 9 - a, so a + b never exceeds 9, and the same holds for c + e. The
        // argument of R stays positive because a is at most 8.
        int32_t b = R(9 - a) + 1;
        int32_t c = R(8) + 1;
        int32_t e = R(9 - c) + 1;
        d.inputs.insert(d.inputs.end(), {a, b, c, e});
        d.expected.push_back((a + b) * (c + e));
      }
      break;
    case 18:
      light(d, KIND_IN | KIND_OUT | KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_MATH,
            {{"", '&', 2, 1}, {"", '-', 3, 1}, {"", '.', 4, 1}});
      for (int p = 0; p < 3; ++p) {
        int32_t a = R(9) + 1;
        int32_t b = R(100);
        while (b == a) b = R(100);
        d.inputs.insert(d.inputs.end(), {a, b});
        d.expected.insert(d.expected.end(), {a - b, b - a});
      }
      break;
    case 19:
      dark(d, KIND_FLOOR | KIND_DIRECTION | KIND_JUMP | KIND_DUP,
           {{"4F", '-', 4, 0}, {"4F", '.', 5, 0}, {"4F", '&', 1, 1}, {"4F", '*', 3, 1}, {"4F", 'l', 1, 2},
            {"4F", '+', 3, 2}, {"3F", 'h', 1, 1}, {"3F", 'l', 4, 1}, {"2F", 'h', 3, 1}});
      // Twelve cans from 1 to 7 read as four triples a, b, c, each expected as a² + b² - c².
      d.inputs = drawCans(12, 7, 1);
      for (int t = 0; t < 4; ++t) {
        int32_t a = d.inputs[3 * t], b = d.inputs[3 * t + 1], c = d.inputs[3 * t + 2];
        d.expected.push_back(a * a + b * b - c * c);
      }
      break;
    case 20:
      light(d, KIND_OUT | KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_MATH | KIND_NB,
            {{"", '.', 0, 1}, {"", '*', 2, 1}, {"", '&', 6, 1}, {"", '5', 4, 3}});
      for (int i = 0; i < 3; ++i) {
        // Both digits lie in 1 to 9, so every can is a two-digit number with no zero digit,
        // expected as tens and then units.
        int32_t tens = R(9) + 1;
        int32_t units = R(9) + 1;
        d.inputs.push_back(10 * tens + units);
        d.expected.insert(d.expected.end(), {tens, units});
      }
      break;
    case 21:
      dark(d, KIND_FLOOR | KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_POP | KIND_MATH | KIND_NB,
           {{"4F", '&', 1, 1}, {"4F", '*', 6, 1}, {"4F", '2', 3, 2}, {"4F", 'l', 4, 3}, {"3F", 'h', 1, 0},
            {"3F", '.', 0, 1}, {"3F", '*', 2, 1}, {"3F", '3', 4, 1}, {"3F", '1', 6, 1}, {"3F", '/', 3, 2},
            {"3F", '+', 5, 2}, {"3F", '2', 3, 3}});
      // Fixed cans with no draw, so every seed gives this same instance.
      d.inputs = {28};
      d.expected = {14, 7, 22, 11, 34, 17};
      break;
    case 22: {
      light(d, KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_POP | KIND_MATH | KIND_NB,
            {{"", '.', 6, 0}, {"", '|', 1, 1}, {"", '&', 2, 1}, {"", '1', 4, 3}});
      d.inputs = drawWithZeros(10, {0, 3, 5, 9});
      // Counts the non-zero cans between zeros. With zeros at 0, 3, 5 and 9 the expected output is
      // 0, 2, 1 and 3, one count per zero.
      int32_t count = 0;
      for (int32_t v : d.inputs) {
        if (v == 0) {
          d.expected.push_back(count);
          count = 0;
        } else {
          ++count;
        }
      }
      break;
    }
    case 23:
      dark(d, KIND_FLOOR | KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_POP | KIND_MATH | KIND_NB,
           {{"4F", 'v', 0, 0}, {"4F", 'l', 6, 0}, {"4F", '1', 1, 1}, {"4F", '|', 2, 1}, {"4F", '&', 4, 1},
            {"4F", ':', 2, 2}, {"4F", '.', 4, 2}, {"4F", '$', 5, 2}, {"3F", 'l', 2, 0}, {"3F", '$', 0, 1},
            {"3F", 'h', 2, 1}, {"3F", '_', 3, 1}, {"3F", '-', 5, 1}, {"2F", 'h', 2, 1}, {"2F", '1', 4, 1},
            {"2F", '$', 3, 2}});
      d.inputs = {1, 2, 4, 0, 2, 0, 1, 2, 3, 0, 0};
      d.expected = {3, 1, 4, 1};
      break;
    case 24:
      light(d, KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_POP | KIND_MATH | KIND_NB,
            {{"", '_', 3, 0}, {"", '.', 5, 2}, {"", '0', 1, 3}, {"", '&', 2, 3}, {"", '1', 4, 3}});
      // The can at position 3 copies the one at 2, so the second pair always compares equal. The
      // other pairs are equal only by chance.
      for (int i = 0; i < 6; ++i) d.inputs.push_back(i == 3 ? d.inputs[2] : R(99) + 1);
      for (int p = 0; p < 3; ++p) d.expected.push_back(d.inputs[2 * p] == d.inputs[2 * p + 1] ? 1 : 0);
      break;
    case 25:
      dark(d, KIND_FLOOR | KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_POP | KIND_MATH | KIND_NB,
           {{"3F", 'l', 3, 1}, {"3F", '7', 5, 2}, {"3F", '7', 6, 2}, {"2F", '5', 1, 0}, {"2F", '5', 2, 1},
            {"2F", 'h', 2, 3}, {"2F", 'l', 3, 3}, {"1F", '3', 2, 0}, {"1F", '3', 3, 0}, {"1F", 'h', 5, 1},
            {"1F", 'l', 3, 3}, {"B1F", '&', 1, 0}, {"B1F", '2', 4, 0}, {"B1F", '.', 2, 1}, {"B1F", '2', 4, 1},
            {"B1F", 'h', 4, 2}});
      d.inputs = {42, 97, 27, 49};
      d.expected = {0, 1, 0, 0};
      break;
    case 26:
      light(d, KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_POP | KIND_MATH | KIND_NB | KIND_SWAP,
            {{"", '1', 3, 0}, {"", '.', 6, 0}, {"", '?', 1, 1}, {"", '&', 5, 1}, {"", '&', 1, 2}, {"", '|', 4, 2}});
      // For k = 2, 0, 1 the can k is followed by k + 1 cans, and the last of those is expected. 2,
      // a, b, c, 0, d, 1, e, f gives c, d, f.
      for (int k : {2, 0, 1}) {
        d.inputs.push_back(k);
        for (int i = 0; i <= k; ++i) d.inputs.push_back(R(99) + 1);
        d.expected.push_back(d.inputs.back());
      }
      break;
    case 27:
      dark(d, KIND_FLOOR | KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_POP | KIND_MATH | KIND_NB | KIND_SWAP,
           {{"2F", 'l', 3, 0}, {"2F", '.', 5, 1}, {"1F", 'l', 3, 0}, {"1F", '$', 2, 1}, {"1F", '$', 5, 1},
            {"1F", 'h', 4, 2}, {"B1F", 'h', 5, 0}, {"B1F", '&', 1, 1}, {"B1F", '+', 4, 1}, {"B1F", '*', 2, 2},
            {"B1F", '/', 4, 2}, {"B1F", '-', 6, 2}});
      d.inputs = {8, 1, 5, 0};
      d.expected = {1, 0, 0, 0, 1, 1, 0, 1, 0};
      break;
    case 28:
      light(d, KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_POP | KIND_MATH | KIND_NB | KIND_SWAP | KIND_COMP,
            {{"", '`', 3, 0}, {"", '&', 3, 1}, {"", '.', 2, 2}, {"", '.', 3, 2}, {"", '|', 4, 2}, {"", '0', 5, 2}});
      signedCans(d, {1, -1, -1, 1});
      // The absolute value of each signed can.
      for (int32_t v : d.inputs) d.expected.push_back(v < 0 ? -v : v);
      break;
    case 29:
      dark(d, KIND_FLOOR | KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_MATH | KIND_NB | KIND_SWAP | KIND_COMP,
           {{"1F", '.', 3, 1}, {"1F", 'l', 4, 1}, {"B1F", '2', 4, 0}, {"B1F", '&', 1, 1}, {"B1F", 'h', 5, 1},
            {"B1F", '?', 2, 2}});
      d.inputs = {7, 31, 1, 8};
      d.expected = {4, 16, 1, 8};
      break;
    case 30:
      light(d, KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_POP | KIND_MATH | KIND_NB | KIND_SWAP | KIND_COMP,
            {{"", '&', 0, 1}, {"", '*', 2, 1}, {"", '.', 3, 1}, {"", '`', 5, 2}});
      signedCans(d, {1, 1, -1, 1, -1, -1});
      // The cans are non-zero, so with these signs the pairs are (+, +), (-, +) and (-, -), which
      // always gives 1, 0, 1.
      for (int p = 0; p < 3; ++p) d.expected.push_back(d.inputs[2 * p] * d.inputs[2 * p + 1] >= 0 ? 1 : 0);
      break;
    case 31:
      dark(d, KIND_FLOOR | KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_MATH | KIND_NB | KIND_SWAP | KIND_COMP,
           {{"2F", 'l', 2, 1},  {"2F", '2', 2, 3},  {"2F", '5', 3, 3},  {"2F", '/', 4, 3},  {"1F", 'h', 2, 1},
            {"1F", 'l', 3, 1},  {"1F", '9', 3, 2},  {"1F", '*', 2, 3},  {"B1F", 'l', 0, 0}, {"B1F", 'h', 2, 1},
            {"B1F", '.', 3, 1}, {"B1F", '2', 1, 3}, {"B1F", '5', 2, 3}, {"B1F", '*', 3, 3}, {"B2F", '&', 1, 0},
            {"B2F", '*', 2, 1}, {"B2F", '9', 3, 1}, {"B2F", '?', 5, 1}, {"B2F", '2', 6, 1}, {"B2F", '5', 6, 2},
            {"B2F", 'h', 0, 3}, {"B2F", '*', 6, 3}});
      d.inputs = {8, 99, 27};
      d.expected = {0, 7, 2, 8, 9, 1, 2, 4, 3};
      break;
    case 32:
      light(d, KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_POP | KIND_MATH | KIND_NB | KIND_SWAP | KIND_COMP,
            {{"", '`', 1, 0}, {"", '&', 6, 0}, {"", '&', 0, 2}, {"", '.', 0, 3}, {"", '-', 6, 3}});
      for (int p = 0; p < 3; ++p) {
        int32_t a = R(50) + 20;
        // In the middle pair b lies in 1 to a - 18, which is below a. In the others b lies in a +
        // 1 to a + 30, which is above a. The larger can is therefore b, then a, then b.
        int32_t b = p == 1 ? R(a - 18) + 1 : a + 1 + R(30);
        d.inputs.insert(d.inputs.end(), {a, b});
        d.expected.push_back(b >= a ? b : a);
      }
      break;
    case 33:
      dark(d,
           KIND_FLOOR | KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_POP | KIND_MATH | KIND_NB | KIND_SWAP |
               KIND_COMP,
           {{"1F", '.', 4, 1}, {"1F", 'l', 2, 2}, {"1F", '$', 5, 3}, {"B1F", 'l', 5, 0}, {"B1F", ':', 0, 1},
            {"B1F", '&', 3, 1}, {"B1F", 'h', 3, 2}, {"B2F", '>', 2, 0}, {"B2F", 'h', 1, 1}, {"B2F", '`', 5, 1},
            {"B2F", '&', 3, 2}});
      d.inputs = {1, 36, 23, 0, 12, 0, 76, 47, 0};
      d.expected = {36, 12, 76};
      break;
    case 34:
      light(d, KIND_DIRECTION | KIND_NB | KIND_MAG,
            {{"", '>', 2, 0}, {"", 'p', 5, 0}, {"", '&', 1, 1}, {"", '.', 5, 1}, {"", '2', 2, 2}, {"", 'g', 4, 3}});
      // Three cans from 50 to 99, and only the third is expected.
      d.inputs = drawCans(3, 50, 50);
      d.expected = {d.inputs[2]};
      break;
    case 35:
      dark(d,
           KIND_FLOOR | KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_POP | KIND_MATH | KIND_NB | KIND_SWAP |
               KIND_COMP | KIND_MAG,
           {{"B1F", '3', 0, 1}, {"B1F", 'l', 3, 1}, {"B1F", 'p', 5, 1}, {"B2F", '&', 1, 0}, {"B2F", '7', 4, 0},
            {"B2F", '7', 5, 1}, {"B2F", '*', 1, 2}, {"B2F", 'h', 3, 2}, {"B2F", '.', 6, 2}});
      for (int i = 0; i < 3; ++i) {
        int32_t x = R(69) + 1;
        while (x % 7 == 0) x = R(69) + 1;
        d.inputs.push_back(x);
        // The integer part of x / 7 and its first two decimals, for example x = 10 gives 1.428...
        // and outputs 1, 4, 2.
        double v = x / 7.0;
        for (int k = 0; k < 3; ++k) {
          int32_t digit = static_cast<int32_t>(v);
          d.expected.push_back(digit);
          v = (v - digit) * 10;
        }
      }
      break;
    case 36:
      light(d, KIND_DIRECTION | KIND_MATH | KIND_NB | KIND_MAG,
            {{"", '.', 0, 0}, {"", '8', 4, 0}, {"", '>', 6, 0}, {"", '&', 0, 2}, {"", 'p', 6, 2}});
      d.inputs = drawCans(3, 99, 1);
      d.expected = repeatEach(d.inputs, 2);
      break;
    case 37: {
      dark(d, KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_MATH,
           {{"2F", '.', 3, 1}, {"1F", 'h', 3, 0}, {"1F", '_', 1, 1}, {"1F", '&', 5, 1}, {"B1F", '2', 4, 0},
            {"B1F", '5', 1, 1}, {"B1F", 'p', 3, 1}, {"B1F", 'p', 6, 1}, {"B2F", 'g', 1, 1}, {"B2F", '1', 3, 1},
            {"B2F", 'p', 2, 3}, {"B3F", '?', 5, 0}, {"B3F", '5', 3, 1}, {"B3F", '4', 4, 1}, {"B3F", 'p', 1, 2}});
      int32_t a = R(98) + 1;
      // b lies in 1 to 99 - a, so the expected sum a + b stays at most 99.
      int32_t b = R(99 - a) + 1;
      d.inputs = {29, 0, 0, 0, 0, 0, a, b};
      d.expected = {a + b};
      break;
    }
    case 38: {
      light(d, KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_POP | KIND_MATH | KIND_NB | KIND_MAG,
            {{"", 'g', 2, 0}, {"", '>', 0, 1}, {"", '5', 5, 1}, {"", 'p', 6, 1}, {"", '+', 0, 2}, {"", '2', 2, 2},
             {"", '&', 4, 2}, {"", '.', 5, 3}});
      int32_t a = R(5) + 3;
      d.inputs = {a};
      // Outputs a, then adds a + 1, a + 2 and a + 3 in turn, giving a, 2a + 1, 3a + 3 and 4a + 6.
      // For a = 3 that is 3, 7, 12, 18.
      int32_t v = a, step = a + 1;
      for (int k = 0; k < 4; ++k) {
        d.expected.push_back(v);
        v += step;
        ++step;
      }
      break;
    }
    case 39:
      dark(d,
           KIND_FLOOR | KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_POP | KIND_MATH | KIND_NB | KIND_SWAP |
               KIND_COMP | KIND_MAG,
           {{"B2F", 'l', 2, 1}, {"B2F", '.', 5, 1}, {"B3F", 'h', 4, 0}, {"B3F", '6', 1, 1}, {"B3F", 'p', 3, 1},
            {"B3F", '&', 1, 2}, {"B3F", 'g', 5, 2}});
      d.inputs = {4, 16, 9, 81};
      d.expected = {2, 4, 3, 9};
      break;
    case 40: {
      light(d,
            KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_POP | KIND_MATH | KIND_NB | KIND_SWAP | KIND_COMP |
                KIND_MAG,
            {{"", 'p', 2, 1}, {"", 'g', 3, 1}, {"", '.', 2, 2}, {"", '.', 3, 2}, {"", '&', 4, 2}, {"", '&', 5, 2}});
      int32_t a = R(5) + 1;
      int32_t b = R(5) + 1;
      d.inputs = {a, b};
      d.expected = {a, b};
      int32_t x = a, y = b;
      // Each step outputs x + y, then replaces x, then y, then x with that sum. For a = 5 and b =
      // 1 the output is 5, 1, 6, 7, 13.
      for (int k = 0; k < 3; ++k) {
        d.expected.push_back(x + y);
        if (k == 1)
          y = x + y;
        else
          x = x + y;
      }
      break;
    }
    case 41:
      dark(d,
           KIND_FLOOR | KIND_DIRECTION | KIND_JUMP | KIND_DUP | KIND_IF | KIND_POP | KIND_MATH | KIND_NB | KIND_SWAP |
               KIND_COMP | KIND_MAG,
           {{"3F", '?', 1, 0},  {"3F", '.', 3, 0},  {"3F", 'l', 5, 1},  {"3F", '$', 4, 2},  {"2F", '>', 0, 1},
            {"2F", 'h', 3, 1},  {"2F", '|', 4, 1},  {"2F", '6', 6, 2},  {"2F", 'l', 4, 3},  {"1F", '>', 0, 0},
            {"1F", '+', 1, 0},  {"1F", '?', 3, 0},  {"1F", '?', 4, 0},  {"1F", 'l', 2, 1},  {"1F", 'h', 3, 1},
            {"B1F", '0', 5, 0}, {"B1F", 'l', 2, 1}, {"B1F", '&', 4, 2}, {"B1F", '^', 3, 3}, {"B1F", 'h', 6, 3},
            {"B2F", 'v', 4, 0}, {"B2F", 'l', 2, 1}, {"B2F", '|', 5, 1}, {"B2F", '?', 6, 2}, {"B2F", 'h', 3, 3},
            {"B3F", 'h', 0, 0}, {"B3F", 'g', 2, 1}, {"B3F", 'p', 5, 1}, {"B3F", 'p', 5, 3}});
      d.inputs = {3, 4, 2, 3, 0, 6, 6, 1};
      d.expected = {2, 3, 3, 4, 1, 6, 6};
      break;
    default:
      // An index with no level gets a blank dark board with floors and directions unlimited, and
      // one can of 0 expected back.
      d.rows.assign(kRows * kFloors, std::string(kColumns, ' '));
      d.unlimitedKinds = KIND_FLOOR | KIND_DIRECTION;
      d.inputs = {0};
      d.expected = {0};
      break;
  }
}
}  // namespace

void LevelCatalogue::buildLevel(int levelIndex, LevelDefinition& definition) {
  build(levelIndex, definition);
  // The texts are filled after the layout and cans, so they may read either.
  fillLevelTexts(levelIndex, definition);
}

void LevelCatalogue::buildSeededLevel(int levelIndex, unsigned seed, LevelDefinition& definition) {
  // rand() has one stream per process: the draws of one seeded build must not
  // interleave with another's.
  static std::mutex streamLock;
  std::lock_guard<std::mutex> hold(streamLock);
  // One value is taken from the current stream before reseeding, and that value reseeds the stream
  // afterwards, so later unseeded draws do not restart from seed. The lock orders only calls that
  // pass through this function.
  unsigned next = static_cast<unsigned>(std::rand());
  std::srand(seed);
  buildLevel(levelIndex, definition);
  std::srand(next);
}
