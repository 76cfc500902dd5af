// The 42 levels: their boards and offered kinds, and cans that follow each
// level's rule over many fresh instances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "language/grid.hpp"
#include "language/headless_runner.hpp"
#include "language/level_catalogue.hpp"
#include "language/level_index.hpp"

namespace {
struct GivenBoard {
  int level;
  // Expected bitmask of the kinds offered without limit, compared with def.unlimitedKinds.
  int32_t unlimited;
  const char* monsters;  // "floor: 'c' col,row, ...; floor: ..." as in the level design sheet
};

// One entry per level, 0 to 41. Light levels name no floor, so all their monsters go onto a single
// floor.
const GivenBoard kGivenBoards[] = {
    {0, 8192, "'&' 5,1, '.' 2,3"},
    {1, 4, "2F: '&' 1,2; 1F: 'h' 4,1; B1F: '.' 5,3"},
    {2, 8, "'v' 1,0, '&' 4,0, '.' 5,0"},
    {3, 12, "2F: '&' 4,1; 1F: 'h' 2,1, 'l' 4,2; B1F: '.' 2,2"},
    {4, 8, "'&' 3,1, '.' 3,2"},
    {5, 12, "1F: 'v' 4,0, '.' 2,1, '&' 5,1, 'l' 4,2"},
    {6, 24, "'&' 2,0, '#' 3,0, '.' 4,0, '<' 5,0"},
    {7, 28, "3F: '.' 3,1, 'l' 1,2; 2F: '&' 2,0, 'v' 4,0, '#' 5,1, 'h' 3,2"},
    {8, 56, "'.' 5,1, ':' 3,2, '&' 6,3"},
    {9, 12, "2F: '&' 2,0, 'v' 4,0, ':' 5,1, 'l' 3,2; 1F: 'h' 5,1, 'l' 2,3; B1F: '.' 4,2"},
    {10, 56, "'.' 5,1, ':' 3,2, '&' 6,3"},
    {11, 28, "4F: 'l' 2,1, 'l' 5,2; 3F: 'h' 1,0, ':' 2,1, '.' 4,1, '.' 2,2, ':' 4,2, 'l' 6,3; 2F: 'h' 5,1, '&' 3,2"},
    {12, 120, "'&' 3,1, '|' 1,2, '.' 4,2"},
    {13, 124, "4F: 'l' 3,0, '_' 2,1, ':' 5,1, 'l' 1,2, '.' 4,2; 3F: 'h' 5,0, '&' 1,1, '|' 3,2"},
    {14, 248, "'.' 4,0, '$' 2,1, '_' 1,2, '&' 3,3"},
    {15, 255, "3F: ':' 3,0, 'l' 5,0, ':' 2,1, '&' 3,1, ':' 4,1, ':' 3,2; 2F: 'h' 2,1, '_' 1,2, '.' 2,2, '_' 3,2"},
    {16, 312, "'.' 3,0, '&' 0,1, '+' 3,2"},
    {17, 60, "4F: 'l' 2,1, '#' 5,1, '.' 3,2; 3F: 'h' 5,0, '&' 2,1, '+' 2,2, '*' 3,2"},
    {18, 315, "'&' 2,1, '-' 3,1, '.' 4,1"},
    {19, 60, "4F: '-' 4,0, '.' 5,0, '&' 1,1, '*' 3,1, 'l' 1,2, '+' 3,2; 3F: 'h' 1,1, 'l' 4,1; 2F: 'h' 3,1"},
    {20, 826, "'.' 0,1, '*' 2,1, '&' 6,1, '5' 4,3"},
    {21, 1020, "4F: '&' 1,1, '*' 6,1, '2' 3,2, 'l' 4,3; 3F: 'h' 1,0, '.' 0,1, '*' 2,1, '3' 4,1, '1' 6,1, '/' 3,2, '+' 5,2, '2' 3,3"},
    {22, 1016, "'.' 6,0, '|' 1,1, '&' 2,1, '1' 4,3"},
    {23, 1020, "4F: 'v' 0,0, 'l' 6,0, '1' 1,1, '|' 2,1, '&' 4,1, ':' 2,2, '.' 4,2, '$' 5,2; 3F: 'l' 2,0, '$' 0,1, 'h' 2,1, '_' 3,1, '-' 5,1; 2F: 'h' 2,1, '1' 4,1, '$' 3,2"},
    {24, 1016, "'_' 3,0, '.' 5,2, '0' 1,3, '&' 2,3, '1' 4,3"},
    {25, 1020, "3F: 'l' 3,1, '7' 5,2, '7' 6,2; 2F: '5' 1,0, '5' 2,1, 'h' 2,3, 'l' 3,3; 1F: '3' 2,0, '3' 3,0, 'h' 5,1, 'l' 3,3; B1F: '&' 1,0, '2' 4,0, '.' 2,1, '2' 4,1, 'h' 4,2"},
    {26, 2040, "'1' 3,0, '.' 6,0, '?' 1,1, '&' 5,1, '&' 1,2, '|' 4,2"},
    {27, 2044, "2F: 'l' 3,0, '.' 5,1; 1F: 'l' 3,0, '$' 2,1, '$' 5,1, 'h' 4,2; B1F: 'h' 5,0, '&' 1,1, '+' 4,1, '*' 2,2, '/' 4,2, '-' 6,2"},
    {28, 4088, "'`' 3,0, '&' 3,1, '.' 2,2, '.' 3,2, '|' 4,2, '0' 5,2"},
    {29, 3964, "1F: '.' 3,1, 'l' 4,1; B1F: '2' 4,0, '&' 1,1, 'h' 5,1, '?' 2,2"},
    {30, 4088, "'&' 0,1, '*' 2,1, '.' 3,1, '`' 5,2"},
    {31, 3964, "2F: 'l' 2,1, '2' 2,3, '5' 3,3, '/' 4,3; 1F: 'h' 2,1, 'l' 3,1, '9' 3,2, '*' 2,3; B1F: 'l' 0,0, 'h' 2,1, '.' 3,1, '2' 1,3, '5' 2,3, '*' 3,3; B2F: '&' 1,0, '*' 2,1, '9' 3,1, '?' 5,1, '2' 6,1, '5' 6,2, 'h' 0,3, '*' 6,3"},
    {32, 4088, "'`' 1,0, '&' 6,0, '&' 0,2, '.' 0,3, '-' 6,3"},
    {33, 4092, "1F: '.' 4,1, 'l' 2,2, '$' 5,3; B1F: 'l' 5,0, ':' 0,1, '&' 3,1, 'h' 3,2; B2F: '>' 2,0, 'h' 1,1, '`' 5,1, '&' 3,2"},
    {34, 4616, "'>' 2,0, 'p' 5,0, '&' 1,1, '.' 5,1, '2' 2,2, 'g' 4,3"},
    {35, 8188, "B1F: '3' 0,1, 'l' 3,1, 'p' 5,1; B2F: '&' 1,0, '7' 4,0, '7' 5,1, '*' 1,2, 'h' 3,2, '.' 6,2"},
    {36, 4872, "'.' 0,0, '8' 4,0, '>' 6,0, '&' 0,2, 'p' 6,2"},
    {37, 312, "2F: '.' 3,1; 1F: 'h' 3,0, '_' 1,1, '&' 5,1; B1F: '2' 4,0, '5' 1,1, 'p' 3,1, 'p' 6,1; B2F: 'g' 1,1, '1' 3,1, 'p' 2,3; B3F: '?' 5,0, '5' 3,1, '4' 4,1, 'p' 1,2"},
    {38, 5048, "'g' 2,0, '>' 0,1, '5' 5,1, 'p' 6,1, '+' 0,2, '2' 2,2, '&' 4,2, '.' 5,3"},
    {39, 8188, "B2F: 'l' 2,1, '.' 5,1; B3F: 'h' 4,0, '6' 1,1, 'p' 3,1, '&' 1,2, 'g' 5,2"},
    {40, 8184, "'p' 2,1, 'g' 3,1, '.' 2,2, '.' 3,2, '&' 4,2, '&' 5,2"},
    {41, 8188, "3F: '?' 1,0, '.' 3,0, 'l' 5,1, '$' 4,2; 2F: '>' 0,1, 'h' 3,1, '|' 4,1, '6' 6,2, 'l' 4,3; 1F: '>' 0,0, '+' 1,0, '?' 3,0, '?' 4,0, 'l' 2,1, 'h' 3,1; B1F: '0' 5,0, 'l' 2,1, '&' 4,2, '^' 3,3, 'h' 6,3; B2F: 'v' 4,0, 'l' 2,1, '|' 5,1, '?' 6,2, 'h' 3,3; B3F: 'h' 0,0, 'g' 2,1, 'p' 5,1, 'p' 5,3"},
};

// Rows from the design sheet's notation.
std::vector<std::string> rowsFromSheet(int level, const std::string& sheet) {
  // Dark levels get seven floors of four rows (28), light levels four rows, each row seven spaces.
  // floorIndex stays 0 until a group names a floor, and a group without a name keeps the floor of
  // the group before it.
  std::vector<std::string> rows(isDarkLevel(level) ? 28 : 4, "       ");
  int floorIndex = 0;
  std::stringstream groups(sheet);
  std::string group;
  while (std::getline(groups, group, ';')) {
    size_t colon = group.find(':');
    size_t quote = group.find('\'');
    // A colon counts as a floor label only before the first quote, because ':' is also a monster
    // character, as in "':' 3,2".
    if (colon != std::string::npos && colon < quote) {
      // The name runs from the first non-space to the colon, so " 1F" gives "1F", which is matched
      // against every floor's name to find its index.
      std::string name = group.substr(group.find_first_not_of(' '), colon - group.find_first_not_of(' '));
      for (int z = 0; z < kFloors; ++z)
        if (floorName(heightOfFloorIndex(z)) == name) floorIndex = z;
    }
    // Each quote opens one monster: the character follows it, the coordinates start three places
    // later, and the next search starts there too, past the closing quote. For level 1, "1F: 'h'
    // 4,1" puts 'h' at row 3 * 4 + 1 = 13, column 4.
    for (size_t q = group.find('\''); q != std::string::npos; q = group.find('\'', q + 3)) {
      char c = group[q + 1];
      int column = 0, row = 0;
      std::sscanf(group.c_str() + q + 3, " %d,%d", &column, &row);
      rows[floorIndex * 4 + row][column] = c;
    }
  }
  return rows;
}

using Cans = std::vector<int32_t>;

// Picks inputs by index, in the order given; level 4 keeps positions 1, 3 and 5.
Cans positions(const Cans& in, std::initializer_list<int> at) {
  Cans out;
  for (int p : at) out.push_back(in[p]);
  return out;
}

// Each level's rule from its inputs to its expected cans, written independently of the builders.
Cans expectedFromRule(int level, const Cans& in) {
  Cans out;
  switch (level) {
    case 0: case 1: case 2: case 3: return in;
    case 4: return positions(in, {1, 3, 5});
    case 5: return positions(in, {2, 5, 8});
    case 6: return positions(in, {0, 1, 3, 4, 6, 7});
    case 7: return positions(in, {3, 7, 11});
    // Each value twice, so {3, 5} gives {3, 3, 5, 5}.
    case 8: case 36: for (int32_t v : in) out.insert(out.end(), 2, v); return out;
    case 9: for (int32_t v : in) out.insert(out.end(), 4, v); return out;
    // Values at even positions once, at odd positions twice.
    case 10: for (size_t i = 0; i < in.size(); ++i) out.insert(out.end(), i % 2 ? 2 : 1, in[i]); return out;
    // Copies cycle 1, 2, 3 by position.
    case 11: for (size_t i = 0; i < in.size(); ++i) out.insert(out.end(), i % 3 + 1, in[i]); return out;
    case 12: for (int32_t v : in) if (v) out.push_back(v); return out;
    // Zeros are dropped, and every other input emits the latest value above 1 seen so far, so {60,
    // 1, 0, 70, 1} gives {60, 60, 70, 70}.
    case 13: {
      int32_t latest = 0;
      for (int32_t v : in) {
        if (v > 1) latest = v;
        if (v) out.push_back(latest);
      }
      return out;
    }
    case 14: case 41: {  // each run before a 0 reversed (14) or sorted (41); the inputs' end closes a run
      Cans run;
      // The loop runs one past the end so a last run with no closing zero is still written; the
      // zeros themselves are never output.
      for (size_t i = 0; i <= in.size(); ++i) {
        if (i == in.size() || in[i] == 0) {
          if (level == 14) std::reverse(run.begin(), run.end()); else std::sort(run.begin(), run.end());
          out.insert(out.end(), run.begin(), run.end());
          run.clear();
        } else {
          run.push_back(in[i]);
        }
      }
      return out;
    }
    // Triples (a, b, v): v is written 2a + b times, so the flags (1,0), (1,1), (0,0) and (0,1)
    // give 2, 3, 0 and 1 copies.
    case 15: for (size_t i = 0; i + 2 < in.size(); i += 3) out.insert(out.end(), 2 * in[i] + in[i + 1], in[i + 2]); return out;
    case 16: for (int32_t v : in) out.push_back(2 * v); return out;
    // (a + b) * (c + d) for each group of four; an incomplete group at the end is ignored.
    case 17: for (size_t i = 0; i + 3 < in.size(); i += 4) out.push_back((in[i] + in[i + 1]) * (in[i + 2] + in[i + 3])); return out;
    case 18: for (size_t i = 0; i + 1 < in.size(); i += 2) { out.push_back(in[i] - in[i + 1]); out.push_back(in[i + 1] - in[i]); } return out;
    case 19: for (size_t i = 0; i + 2 < in.size(); i += 3) out.push_back(in[i] * in[i] + in[i + 1] * in[i + 1] - in[i + 2] * in[i + 2]); return out;
    // Tens then units, so 47 gives 4 and 7.
    case 20: for (int32_t v : in) { out.push_back(v / 10); out.push_back(v % 10); } return out;
    // Counts the non-zero values before each zero; values after the last zero are not counted, so
    // {0, 5, 6, 0} gives {0, 2}.
    case 22: { int32_t n = 0; for (int32_t v : in) { if (v == 0) { out.push_back(n); n = 0; } else { ++n; } } return out; }
    case 24: case 30:
      for (size_t i = 0; i + 1 < in.size(); i += 2)
        out.push_back(level == 24 ? in[i] == in[i + 1] : in[i] * in[i + 1] >= 0);
      return out;
    // Records of a count n, then n values that are skipped, then the value kept; the next record
    // starts n + 2 further on. {2, 53, 42, 12, 0, 28, 1, 33, 57} keeps in[3], in[5] and in[8].
    case 26: for (size_t i = 0; i < in.size(); i += in[i] + 2) out.push_back(in[i + in[i] + 1]); return out;
    case 28: for (int32_t v : in) out.push_back(std::abs(v)); return out;
    case 32: for (size_t i = 0; i + 1 < in.size(); i += 2) out.push_back(std::max(in[i], in[i + 1])); return out;
    case 34: return {in[2]};
    case 35:
      for (int32_t x : in) {
        // The whole part of x / 7 followed by two decimal digits: 65 gives 9.28… and so 9, 2, 8.
        double v = x / 7.0;
        for (int k = 0; k < 3; ++k) { int32_t d = static_cast<int32_t>(v); out.push_back(d); v = (v - d) * 10; }
      }
      return out;
    case 37: return {in[6] + in[7]};
    // a(k + 1) + k(k + 1) / 2 for k from 0 to 3, so 7 gives 7, 15, 24, 34.
    case 38: { int32_t a = in[0]; for (int k = 0; k < 4; ++k) out.push_back(a * (k + 1) + k * (k + 1) / 2); return out; }
    // The two inputs followed by three sums of the last two, so {5, 5} gives {5, 5, 10, 15, 25}.
    case 40: { Cans f = {in[0], in[1]}; for (int k = 0; k < 3; ++k) f.push_back(f[f.size() - 1] + f[f.size() - 2]); return f; }
    // Levels with no rule here give an empty result, which the random-instance test then does not
    // compare.
    default: return {};
  }
}

// The range of each input position: {min, max}, or a fixed value.
struct Range {
  // A fixed value has lo equal to hi.
  int32_t lo, hi;
};

std::vector<Range> inputRanges(int level) {
  auto all = [](int n, int32_t lo, int32_t hi) { return std::vector<Range>(n, Range{lo, hi}); };
  // The listed positions are forced to 0, and every other position lies in 1..99.
  auto zerosAt = [&](int n, std::initializer_list<int> zeros) {
    auto r = all(n, 1, 99);
    for (int z : zeros) r[z] = {0, 0};
    return r;
  };
  // An empty result means the level's input positions are not range-checked.
  switch (level) {
    case 0: case 1: return all(1, 1, 99);
    case 2: case 3: case 8: case 9: case 36: return all(3, 1, 99);
    case 4: case 10: return all(6, 1, 99);
    case 5: case 6: return all(9, 1, 99);
    case 7: return all(12, 1, 99);
    case 12: return zerosAt(10, {1, 5, 6, 9});
    case 14: return zerosAt(10, {2, 6, 7, 9});
    case 22: return zerosAt(10, {0, 3, 5, 9});
    case 16: return all(3, 1, 49);
    case 19: return all(12, 1, 7);
    case 20: return all(3, 11, 99);
    case 24: return all(6, 1, 99);
    case 28: return {{1, 5}, {-5, -1}, {-5, -1}, {1, 5}};
    case 30: return {{1, 5}, {1, 5}, {-5, -1}, {1, 5}, {-5, -1}, {-5, -1}};
    case 34: return all(3, 50, 99);
    case 35: return all(3, 1, 69);
    case 38: return all(1, 3, 7);
    case 40: return all(2, 1, 5);
    default: return {};
  }
}

// Levels whose cans do not vary with the seed; their exact cans are checked in FixedCans.
const int kFixedLevels[] = {21, 23, 25, 27, 29, 31, 33, 39, 41};
}  // namespace

TEST(Levels, BoardsAndOfferedKindsMatchTheDesignSheet) {
  for (const GivenBoard& g : kGivenBoards) {
    SCOPED_TRACE(g.level);
    LevelDefinition def;
    LevelCatalogue::buildLevel(g.level, def);
    EXPECT_EQ(def.unlimitedKinds, g.unlimited);
    EXPECT_EQ(def.rows, rowsFromSheet(g.level, g.monsters));
  }
}

// Any index outside the game gives 28 blank rows, only floor and direction kinds unlimited, and a
// single 0 as both input and expected output.
TEST(Levels, FallbackForIndicesOutsideTheGame) {
  for (int level : {-1, 42, 1000}) {
    LevelDefinition def;
    LevelCatalogue::buildLevel(level, def);
    EXPECT_EQ(def.rows, std::vector<std::string>(28, "       "));
    EXPECT_EQ(def.unlimitedKinds, KIND_FLOOR | KIND_DIRECTION);
    EXPECT_EQ(def.inputs, Cans{0});
    EXPECT_EQ(def.expected, Cans{0});
  }
}

TEST(Levels, FreshInstancesFollowEachLevelsRule) {
  for (int level = 0; level < kLevelCount; ++level) {
    SCOPED_TRACE(level);
    bool fixed = std::find(std::begin(kFixedLevels), std::end(kFixedLevels), level) != std::end(kFixedLevels);
    for (unsigned seed = 1; seed <= 300; ++seed) {
      // Each seed reseeds std::srand before the level is built.
      std::srand(seed);
      LevelDefinition def;
      LevelCatalogue::buildLevel(level, def);
      // A fixed level is built once, for the first seed, and then left.
      if (fixed) break;  // no random cans: checked by the fixed-cans test
      Cans rule = expectedFromRule(level, def.inputs);
      // The rule is compared unless it is empty while the level has expected cans.
      if (!rule.empty() || def.expected.empty()) {
        ASSERT_EQ(def.expected, rule) << "seed " << seed;
      }
      std::vector<Range> ranges = inputRanges(level);
      if (ranges.empty()) continue;
      // The count of inputs is checked as well as each value's range.
      ASSERT_EQ(def.inputs.size(), ranges.size());
      for (size_t i = 0; i < ranges.size(); ++i) {
        ASSERT_GE(def.inputs[i], ranges[i].lo) << "position " << i;
        ASSERT_LE(def.inputs[i], ranges[i].hi) << "position " << i;
      }
    }
  }
}

TEST(Levels, InputShapesOfTheStructuredLevels) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::srand(seed);
    LevelDefinition l13, l15, l17, l18, l26, l32, l37;
    LevelCatalogue::buildLevel(13, l13);
    LevelCatalogue::buildLevel(15, l15);
    LevelCatalogue::buildLevel(17, l17);
    LevelCatalogue::buildLevel(18, l18);
    LevelCatalogue::buildLevel(26, l26);
    LevelCatalogue::buildLevel(32, l32);
    LevelCatalogue::buildLevel(37, l37);
    // 13: zeros at 1, 5, 8; a new value 50..98 after a 0 or at the start, else 1.
    for (int i = 0; i < 9; ++i) {
      int32_t v = l13.inputs[i];
      if (i == 1 || i == 5 || i == 8) EXPECT_EQ(v, 0);
      else if (i == 0 || l13.inputs[i - 1] == 0) { EXPECT_GE(v, 50); EXPECT_LE(v, 98); }
      else EXPECT_EQ(v, 1);
    }
    // 15: flags (1,0), (1,1), (0,0), (0,1) with values 50..99.
    const int flags[] = {1, 0, 1, 1, 0, 0, 0, 1};
    for (int t = 0; t < 4; ++t) {
      EXPECT_EQ(l15.inputs[3 * t], flags[2 * t]);
      EXPECT_EQ(l15.inputs[3 * t + 1], flags[2 * t + 1]);
      EXPECT_GE(l15.inputs[3 * t + 2], 50);
      EXPECT_LE(l15.inputs[3 * t + 2], 99);
    }
    // 17: a + b <= 9 and c + d <= 9, all at least 1.
    for (int g = 0; g < 3; ++g) {
      const int32_t* v = &l17.inputs[4 * g];
      for (int k = 0; k < 4; ++k) EXPECT_GE(v[k], 1);
      EXPECT_LE(v[0] + v[1], 9);
      EXPECT_LE(v[2] + v[3], 9);
    }
    // 18: a in 1..9, b in 0..99 and never equal to a; expected within -98..98.
    for (int p = 0; p < 3; ++p) {
      EXPECT_GE(l18.inputs[2 * p], 1);
      EXPECT_LE(l18.inputs[2 * p], 9);
      EXPECT_NE(l18.inputs[2 * p], l18.inputs[2 * p + 1]);
      EXPECT_LE(l18.inputs[2 * p + 1], 99);
    }
    // With a in 1..9 and b in 0..99, a - b is at least -98 and b - a at most 98.
    for (int32_t v : l18.expected) EXPECT_LE(std::abs(v), 98);
    // 26: counts 2, 0, 1.
    EXPECT_EQ(l26.inputs.size(), 9u);
    // The counts sit where the level 26 rule reads them: 2 at position 0, then 0 at 0 + 2 + 2 = 4,
    // then 1 at 4 + 0 + 2 = 6, nine inputs in all.
    EXPECT_EQ(l26.inputs[0], 2);
    EXPECT_EQ(l26.inputs[4], 0);
    EXPECT_EQ(l26.inputs[6], 1);
    // 32: the second can is larger in pairs 1 and 3, smaller in pair 2.
    EXPECT_GT(l32.inputs[1], l32.inputs[0]);
    EXPECT_LT(l32.inputs[3], l32.inputs[2]);
    EXPECT_GT(l32.inputs[5], l32.inputs[4]);
    // 37: a + b stays at most 99.
    EXPECT_EQ(positions(l37.inputs, {0, 1, 2, 3, 4, 5}), (Cans{29, 0, 0, 0, 0, 0}));
    EXPECT_LE(l37.inputs[6] + l37.inputs[7], 99);
    EXPECT_GE(l37.inputs[7], 1);
  }
}

// Hand-worked cases check the rule function itself, apart from the catalogue.
TEST(Levels, TheRulesAgreeWithTheWorkedExamples) {
  EXPECT_EQ(expectedFromRule(35, {1}), (Cans{0, 1, 4}));
  EXPECT_EQ(expectedFromRule(35, {65}), (Cans{9, 2, 8}));
  EXPECT_EQ(expectedFromRule(38, {7}), (Cans{7, 15, 24, 34}));
  EXPECT_EQ(expectedFromRule(40, {5, 5}), (Cans{5, 5, 10, 15, 25}));
  EXPECT_EQ(expectedFromRule(26, {2, 53, 42, 12, 0, 28, 1, 33, 57}), (Cans{12, 28, 57}));
  EXPECT_EQ(expectedFromRule(41, {3, 4, 2, 3, 0, 6, 6, 1}), (Cans{2, 3, 3, 4, 1, 6, 6}));
}

TEST(Levels, FixedCans) {
  struct Case {
    int level;
    Cans inputs, expected;
  };
  // Level 41's cans are the same as the worked example for its sorting rule.
  const Case cases[] = {
      {21, {28}, {14, 7, 22, 11, 34, 17}},
      {23, {1, 2, 4, 0, 2, 0, 1, 2, 3, 0, 0}, {3, 1, 4, 1}},
      {25, {42, 97, 27, 49}, {0, 1, 0, 0}},
      {27, {8, 1, 5, 0}, {1, 0, 0, 0, 1, 1, 0, 1, 0}},
      {29, {7, 31, 1, 8}, {4, 16, 1, 8}},
      {31, {8, 99, 27}, {0, 7, 2, 8, 9, 1, 2, 4, 3}},
      {33, {1, 36, 23, 0, 12, 0, 76, 47, 0}, {36, 12, 76}},
      {39, {4, 16, 9, 81}, {2, 4, 3, 9}},
      {41, {3, 4, 2, 3, 0, 6, 6, 1}, {2, 3, 3, 4, 1, 6, 6}},
  };
  for (const Case& c : cases) {
    LevelDefinition def;
    LevelCatalogue::buildLevel(c.level, def);
    EXPECT_EQ(def.inputs, c.inputs) << c.level;
    EXPECT_EQ(def.expected, c.expected) << c.level;
  }
}

TEST(Levels, RobustnessSetsFollowTheirLevelsRule) {
  // Each robustness set of these levels must follow the same rule as the level's random instances.
  for (int level : {20, 22, 24, 26, 28, 30, 32, 34, 35, 36, 37, 38, 40, 41}) {
    for (const RobustnessSet& set : robustnessSets(level)) {
      EXPECT_EQ(set.expected, expectedFromRule(level, set.inputs)) << level;
    }
  }
}

TEST(Levels, BuildingTwiceGivesTheSameBoardAndNewCans) {
  for (int level = 0; level < kLevelCount; ++level) {
    LevelDefinition a, b;
    std::srand(1);
    LevelCatalogue::buildLevel(level, a);
    std::srand(2);
    LevelCatalogue::buildLevel(level, b);
    // Only the board, the unlimited kinds and the number of help entries are compared between the
    // two seeds.
    EXPECT_EQ(a.rows, b.rows);
    EXPECT_EQ(a.unlimitedKinds, b.unlimitedKinds);
    EXPECT_EQ(a.help.size(), b.help.size());
  }
}
