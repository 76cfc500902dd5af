// The palette's counting rule: what a level offers per floor and kind, and the
// first place where a board takes more than that.
#include <gtest/gtest.h>

#include "language/palette_rule.hpp"

namespace {
// Pads the rows out to the four of a light board with blank rows of seven.
std::vector<std::string> lightBoard(std::vector<std::string> rows) {
  rows.resize(4, "       ");
  return rows;
}

// Places rows on a blank 28-row board starting at row floor*4; floor 2, for instance, starts at
// row 8.
std::vector<std::string> darkBoard(int floor, std::vector<std::string> rows) {
  std::vector<std::string> board(28, "       ");
  for (size_t r = 0; r < rows.size(); ++r) board[floor * 4 + r] = rows[r];
  return board;
}

// unlimited is a set of kind bits. For legal cases the last four fields are not compared.
struct RuleCase {
  const char* name;
  std::vector<std::string> level;
  int32_t unlimited;
  std::vector<std::string> board;
  bool legal;
  MonsterKind kind;
  int floor, used, offered;
};

class PaletteRuleCases : public testing::TestWithParam<RuleCase> {};

TEST_P(PaletteRuleCases, ReportsTheFirstOffence) {
  const RuleCase& c = GetParam();
  // The ASSERT stops a case whose legality is wrong before the fields of a violation that may not
  // exist are read.
  std::optional<PaletteViolation> v = firstPaletteViolation(c.level, c.unlimited, c.board);
  ASSERT_EQ(!v.has_value(), c.legal) << c.name;
  if (!v) return;
  EXPECT_EQ(v->kind, c.kind) << c.name;
  EXPECT_EQ(v->floor, c.floor) << c.name;
  EXPECT_EQ(v->used, c.used) << c.name;
  EXPECT_EQ(v->offered, c.offered) << c.name;
}

// One In and one Out on the top row, used both as a level and as a board.
const std::vector<std::string> kInOut = lightBoard({"&     .", "", "", ""});

INSTANTIATE_TEST_SUITE_P(
    Rule, PaletteRuleCases,
    testing::Values(
        RuleCase{"the level's own board", kInOut, KIND_DIRECTION, kInOut, true, KIND_EMPTY, 0, 0, 0},
        RuleCase{"an empty board", kInOut, 0, lightBoard({}), true, KIND_EMPTY, 0, 0, 0},
        RuleCase{"limited kinds may move anywhere on their floor", kInOut, 0, lightBoard({"", "", ". ", "    &"}), true,
                 KIND_EMPTY, 0, 0, 0},
        RuleCase{"an unlimited kind in any number", kInOut, KIND_DIRECTION,
                 lightBoard({">>>>>>>", "vvvvvvv", "^^^^^^^", "<<<<<<<"}), true, KIND_EMPTY, 0, 0, 0},
        RuleCase{"one more than the level holds", kInOut, KIND_DIRECTION, lightBoard({"&&", ".", "", ""}), false,
                 KIND_IN, 0, 2, 1},
        RuleCase{"a kind neither given nor unlimited", kInOut, KIND_DIRECTION, lightBoard({"&.#", "", "", ""}), false,
                 KIND_JUMP, 0, 1, 0},
        RuleCase{"attributes are free: any direction, any digit",
                 lightBoard({">5", "+_", "pg", ""}), 0, lightBoard({"v9", "/|", "gp", ""}), true, KIND_EMPTY, 0, 0, 0},
        RuleCase{"two of a kind given as two attributes", lightBoard({"+-", "", "", ""}), 0,
                 lightBoard({"***", "", "", ""}), false, KIND_MATH, 0, 3, 2},
        RuleCase{"the Empty bit frees nothing", kInOut, KIND_EMPTY, lightBoard({"&.>", "", "", ""}), false,
                 KIND_DIRECTION, 0, 1, 0},
        RuleCase{"counts are per floor", darkBoard(2, {"&"}), KIND_FLOOR, darkBoard(3, {"&"}), false, KIND_IN, 3, 1, 0},
        RuleCase{"unlimited kinds are free on every floor", darkBoard(2, {"&"}), KIND_FLOOR,
                 darkBoard(6, {"hhhhhhh", "lllllll"}), true, KIND_EMPTY, 0, 0, 0},
        RuleCase{"the first floor is reported first", darkBoard(0, {".."}), 0,
                 [] {
                   // Floor 0 of the level offers two Outs, but this board puts three there in row
                   // 1. It also puts an unoffered In on floor 5, yet floor 0 is the one reported:
                   // used 3, offered 2.
                   std::vector<std::string> b = darkBoard(5, {"&"});
                   b[1] = "...";
                   return b;
                 }(),
                 false, KIND_OUT, 0, 3, 2},
        RuleCase{"on one floor, palette order decides", kInOut, 0, lightBoard({"p&&", "", "", ""}), false, KIND_IN, 0,
                 2, 1},
        RuleCase{"short rows hold blanks", lightBoard({"&", "", "", ""}), 0, lightBoard({"&", "", "", ""}), true,
                 KIND_EMPTY, 0, 0, 0}));

// Two Dups on floor 4 give an offer of 2 there and 0 on floor 3. KIND_FLOOR is in the unlimited
// set, so any floor gives kOfferUnlimited. Empty, and floors 7 or -1 that lie outside the seven
// floors, give 0.
TEST(PaletteRule, OffersPerFloorAndKind) {
  KindFloorCounts counts = countKindsPerFloor(darkBoard(4, {"&  :", ":"}));
  EXPECT_EQ(offeredCount(counts, KIND_FLOOR, KIND_DUP, 4), 2);
  EXPECT_EQ(offeredCount(counts, KIND_FLOOR, KIND_DUP, 3), 0);
  EXPECT_EQ(offeredCount(counts, KIND_FLOOR, KIND_FLOOR, 0), kOfferUnlimited);
  EXPECT_EQ(offeredCount(counts, KIND_FLOOR, KIND_EMPTY, 4), 0);
  EXPECT_EQ(offeredCount(counts, KIND_FLOOR, KIND_IN, 7), 0);
  EXPECT_EQ(offeredCount(counts, KIND_FLOOR, KIND_IN, -1), 0);
}

TEST(PaletteRule, CountsIgnoreWhatIsNotAMonster) {
  // Only columns 0 to 6 count: the '&' at column 6 is an In, 'x' and '!' are not monsters, and the
  // '&' after "beyond seven" lies past column 6. The total is therefore 1.
  KindFloorCounts counts = countKindsPerFloor({"  x!  &  beyond seven &", "", "", ""});
  EXPECT_EQ(counts[0][paletteSlotOfKind(KIND_IN)], 1);
  int total = 0;
  for (const auto& floor : counts)
    for (int n : floor) total += n;
  EXPECT_EQ(total, 1);
}

TEST(PaletteRule, KindNames) {
  EXPECT_STREQ(kindName(KIND_IN), "In");
  EXPECT_STREQ(kindName(KIND_MATH), "Math");
  EXPECT_STREQ(kindName(KIND_MAG), "Mag");
  EXPECT_STREQ(kindName(KIND_EMPTY), "Empty");
}
}  // namespace
