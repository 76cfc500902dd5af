// Programs as text: the printed form, what the reader accepts, and every
// refusal with the line or kind and floor it names.
#include <gtest/gtest.h>

#include "language/level_catalogue.hpp"
#include "language/program_refusal.hpp"
#include "language/program_text.hpp"
#include "localization/translation_table.hpp"

namespace {
// One full row is seven blanks, the width every row must have once it is padded. An
// eight-character row is refused.
const std::string kBlank = "       ";

std::vector<std::string> blankRows(size_t n) { return std::vector<std::string>(n, kBlank); }

std::string joined(const std::vector<std::string>& rows) {
  std::string text;
  // Each row gets its own newline, the last one included, so the text ends with a newline as
  // printed files do.
  for (const auto& r : rows) text += r + "\n";
  return text;
}
}  // namespace

TEST(ProgramText, PrintsTheHeaderThenTheRows) {
  // The header "zarbolt level" and the level number come first, then each row followed by a
  // newline.
  EXPECT_EQ(printProgramText(7, {" &.    ", kBlank, kBlank, "     v "}),
            "zarbolt level 7\n &.    \n       \n       \n     v \n");
}

TEST(ProgramText, ReadsWithOrWithoutHeader) {
  std::vector<std::string> rows = {" &.    ", kBlank, "`pghl|_", "0123456"};
  struct Case {
    const char* what;
    std::string text;
    int level;
  };
  // A bare board parses with level -1. The reader accepts blanks after the level number, CRLF line
  // ends, a missing final newline, and empty lines after the rows.
  const Case cases[] = {
      {"printed", printProgramText(12, rows), 12},
      {"bare board", joined(rows), -1},
      {"windows line ends, no final newline", "zarbolt level 4\r\n &.    \r\n       \r\n`pghl|_\r\n0123456", 4},
      {"empty lines after the rows", joined(rows) + "\n\n", -1},
      {"blanks after the level", "zarbolt level 40  \n" + joined(rows), 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParsedProgram p = parseProgramText(c.text);
    ASSERT_TRUE(p.ok()) << static_cast<int>(p.problem.error);
    EXPECT_EQ(p.level, c.level);
    EXPECT_EQ(p.rows, rows);
  }
  // 28 rows make seven floors of four rows, the size of a dark board.
  ParsedProgram dark = parseProgramText(printProgramText(1, blankRows(28)));
  ASSERT_TRUE(dark.ok());
  EXPECT_EQ(dark.rows.size(), 28u);
}

// Chats and forums cut the blanks at the ends of lines: a short row is padded
// with blanks, and with the level named the blank rows cut off at the end
// come back.
TEST(ProgramText, ReadsRowsWhoseTrailingBlanksWereCut) {
  std::vector<std::string> darkRows = blankRows(28);
  darkRows[1] = "  &    ";
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> rows;
  };
  // Short rows are padded with blanks to seven. With a header, light levels (0, 2) get blank rows
  // added up to 4 and dark levels (1, 3) up to 28. So level 3 with four full rows still ends up
  // with 28 rows.
  const Case cases[] = {
      {"short rows", "zarbolt level 0\n &\n       \n  v\n     .\n", {" &     ", kBlank, "  v    ", "     . "}},
      {"a blank row cut to nothing", " &.\n\n       \n`\n", {" &.    ", kBlank, kBlank, "`      "}},
      {"windows line ends", "zarbolt level 0\r\n &\r\n\r\n\r\n.\r\n", {" &     ", kBlank, kBlank, ".      "}},
      {"light level, last rows cut", "zarbolt level 0\n &.\n", {" &.    ", kBlank, kBlank, kBlank}},
      {"light level, every row cut", "zarbolt level 2\n", blankRows(4)},
      {"dark level, last rows cut", "zarbolt level 1\n\n  &\n", darkRows},
      {"dark level, four rows", "zarbolt level 3\n" + joined(blankRows(4)), blankRows(28)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParsedProgram p = parseProgramText(c.text);
    ASSERT_TRUE(p.ok()) << static_cast<int>(p.problem.error) << " line " << p.problem.line;
    EXPECT_EQ(p.rows, c.rows);
  }
}

TEST(ProgramText, RefusesWithTheReasonAndTheLine) {
  struct Case {
    const char* what;
    std::string text;
    ProgramTextError error;
    int line, column, rows, length;
  };
  const std::string header = "zarbolt level 0\n";
  const Case cases[] = {
      {"empty", "", ProgramTextError::NotAProgram, 0, 0, 0, 0},
      {"prose", "Hello there,\nhow are you?\n", ProgramTextError::NotAProgram, 0, 0, 0, 0},
      {"level out of range", "zarbolt level 42\n" + joined(blankRows(4)), ProgramTextError::BadHeader, 1, 0, 0, 0},
      {"level not a number", "zarbolt level x\n" + joined(blankRows(4)), ProgramTextError::BadHeader, 1, 0, 0, 0},
      {"negative level", "zarbolt level -1\n" + joined(blankRows(4)), ProgramTextError::BadHeader, 1, 0, 0, 0},
      // Without the level's name the rows cut off at the end cannot be known.
      {"three rows without a level", joined(blankRows(3)), ProgramTextError::RowCount, 0, 0, 3, 0},
      {"29 rows", joined(blankRows(29)), ProgramTextError::RowCount, 0, 0, 29, 0},
      {"a light level with five rows", header + joined(blankRows(5)), ProgramTextError::RowCount, 0, 0, 5, 0},
      {"a dark level with 29 rows", "zarbolt level 1\n" + joined(blankRows(29)), ProgramTextError::RowCount, 0, 0, 29,
       0},
      {"row too long", header + kBlank + "\n" + kBlank + " \n" + joined(blankRows(2)), ProgramTextError::RowLength, 3,
       0, 4, 8},
      {"bad character", header + joined(blankRows(3)) + "  x    \n", ProgramTextError::BadCharacter, 5, 3, 4, 0},
      {"bad character in a short row", header + "  &x\n", ProgramTextError::BadCharacter, 2, 4, 4, 0},
      {"tab", joined(blankRows(1)) + "\t      \n" + joined(blankRows(2)), ProgramTextError::BadCharacter, 2, 1, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParsedProgram p = parseProgramText(c.text);
    EXPECT_EQ(p.problem.error, c.error);
    EXPECT_EQ(p.problem.line, c.line);
    // A zero in column or rows means this case does not check that field. length is checked only
    // for RowLength.
    if (c.column) {
      EXPECT_EQ(p.problem.column, c.column);
    }
    if (c.rows) {
      EXPECT_EQ(p.problem.rows, c.rows);
    }
    if (c.error == ProgramTextError::RowLength) {
      EXPECT_EQ(p.problem.length, c.length);
    }
    // Every refusal leaves rows empty, so a caller cannot use half-read rows.
    EXPECT_TRUE(p.rows.empty());
  }
  // The refusal keeps the raw offending byte, here the tab.
  EXPECT_EQ(parseProgramText(joined(blankRows(1)) + "\t      \n" + joined(blankRows(2))).problem.byte, '\t');
}

// Level 0 offers one In and one Out; level 1 (dark) its own counts per floor.
TEST(ProgramText, ALevelTakesOnlyItsOwnLegalPrograms) {
  LevelDefinition light, dark;
  LevelCatalogue::buildLevel(0, light);
  LevelCatalogue::buildLevel(1, dark);
  // The level's own board rows and its unlimitedKinds mask together make up what the level offers.
  auto check = [&](const std::string& text, int level) {
    const LevelDefinition& d = level == 0 ? light : dark;
    return checkProgramForLevel(text, level, d.rows, d.unlimitedKinds);
  };

  EXPECT_TRUE(check(printProgramText(0, {" &.    ", kBlank, kBlank, kBlank}), 0).ok());
  EXPECT_TRUE(check(joined({" &.    ", kBlank, kBlank, kBlank}), 0).ok());  // a board file without header

  // A program that names level 2 is refused for level 0, and the refusal carries the level it
  // named.
  ParsedProgram other = check(printProgramText(2, blankRows(4)), 0);
  EXPECT_EQ(other.problem.error, ProgramTextError::OtherLevel);
  EXPECT_EQ(other.problem.level, 2);

  // Four rows for the dark level: with its name they are its top floor, without
  // it they are a light board.
  EXPECT_TRUE(check(printProgramText(1, blankRows(4)), 1).ok());
  // Four rows without a header are read as a light board, so the dark level refuses them with 4
  // found and 28 expected. The opposite case, 28 rows for level 0, is refused the same way.
  ParsedProgram small = check(joined(blankRows(4)), 1);
  EXPECT_EQ(small.problem.error, ProgramTextError::WorldSize);
  EXPECT_EQ(small.problem.rows, 4);
  EXPECT_EQ(small.problem.expected, 28);
  EXPECT_EQ(check(joined(blankRows(28)), 0).problem.error, ProgramTextError::WorldSize);

  // Two '&' in the row against the single In that level 0 offers, counted on floor 0.
  ParsedProgram twoIns = check(printProgramText(0, {"&&.    ", kBlank, kBlank, kBlank}), 0);
  EXPECT_EQ(twoIns.problem.error, ProgramTextError::TooManyOfKind);
  EXPECT_EQ(twoIns.problem.violation.kind, KIND_IN);
  EXPECT_EQ(twoIns.problem.violation.floor, 0);
  EXPECT_EQ(twoIns.problem.violation.used, 2);
  EXPECT_EQ(twoIns.problem.violation.offered, 1);

  // The '?' swap is not offered at all in level 0.
  ParsedProgram swap = check(printProgramText(0, {" &.?   ", kBlank, kBlank, kBlank}), 0);
  EXPECT_EQ(swap.problem.error, ProgramTextError::KindNotOffered);
  EXPECT_EQ(swap.problem.violation.kind, KIND_SWAP);
  EXPECT_TRUE(swap.rows.empty());

  // In the dark level the floor of the fault is named: an In on a floor that
  // has none in the level's own board.
  std::vector<std::string> rows = blankRows(28);
  int floorWithoutIn = -1;
  KindFloorCounts counts = countKindsPerFloor(dark.rows);
  // Finds the first floor, counting from the top, whose board has no In and where In is not
  // unlimited. Row floor * 4 + 2 is the third row of that floor in the 28-row list.
  for (int f = 0; f < kFloors && floorWithoutIn < 0; ++f)
    if (counts[f][paletteSlotOfKind(KIND_IN)] == 0 && !(dark.unlimitedKinds & KIND_IN)) floorWithoutIn = f;
  ASSERT_GE(floorWithoutIn, 0);
  rows[static_cast<size_t>(floorWithoutIn * 4 + 2)] = "   &   ";
  ParsedProgram misplaced = check(printProgramText(1, rows), 1);
  EXPECT_EQ(misplaced.problem.error, ProgramTextError::KindNotOffered);
  EXPECT_EQ(misplaced.problem.violation.kind, KIND_IN);
  EXPECT_EQ(misplaced.problem.violation.floor, floorWithoutIn);
}

TEST(ProgramText, KindsAreNamedByTheirCharacters) {
  EXPECT_EQ(kindCharacters(KIND_IN), "&");
  EXPECT_EQ(kindCharacters(KIND_COMP), "`");
  EXPECT_EQ(kindCharacters(KIND_DIRECTION), "> ^ < v");
  EXPECT_EQ(kindCharacters(KIND_NB), "0-9");
  EXPECT_EQ(kindCharacters(KIND_EMPTY), "");
}

// What the eater says for each refusal, in English, and that no language
// leaves a placeholder unfilled.
TEST(ProgramText, EveryRefusalSaysWhy) {
  LevelDefinition light, dark;
  LevelCatalogue::buildLevel(0, light);
  LevelCatalogue::buildLevel(1, dark);
  std::vector<std::string> darkRows = blankRows(28);
  // Row 10 is the third row of floor index 2, which the refusal names 2F.
  darkRows[10] = "   &&& ";  // three Ins on 2F, which offers one
  struct Case {
    std::string text;
    int level;
    const char* said;
  };
  // Each text must be refused by checkProgramForLevel before refusalText is asked why. A byte that
  // cannot be shown, such as the tab, is printed as 0x09.
  const Case cases[] = {
      {"Dear diary,\n", 0, "That is not a program!"},
      {"zarbolt level 99\n" + joined(blankRows(4)), 0, "Line 1 must read: zarbolt level N"},
      {printProgramText(3, blankRows(28)), 0, "That program is for level B, DARK WORLD!"},
      {joined(blankRows(5)), 0, "This level needs 4 rows, not 5!"},
      {joined(blankRows(4)), 1, "This level needs 28 rows, not 4!"},
      {printProgramText(0, {kBlank, " &.    .", kBlank, kBlank}), 0, "Line 3 has 8 characters, not 7!"},
      {printProgramText(0, {kBlank, kBlank, "  &.  x", kBlank}), 0, "Line 4, column 7: \"x\" is no monster!"},
      {printProgramText(0, {kBlank, kBlank, "\t&.    ", kBlank}), 0, "Line 4, column 1: 0x09 is no monster!"},
      {printProgramText(0, {" &.>   ", kBlank, kBlank, kBlank}), 0, "No \"> ^ < v\" offered here!"},
      {printProgramText(0, {" &.... ", kBlank, kBlank, kBlank}), 0, "Too many \".\": 4, only 1 offered!"},
      {printProgramText(1, darkRows), 1, "Too many \"&\" on 2F: 3, only 1 offered!"},
  };
  // currentLanguage is global, so it is saved here and put back after the loop.
  const std::string saved = currentLanguage;
  for (const Case& c : cases) {
    const LevelDefinition& d = c.level == 0 ? light : dark;
    ParsedProgram p = checkProgramForLevel(c.text, c.level, d.rows, d.unlimitedKinds);
    ASSERT_FALSE(p.ok()) << c.said;
    currentLanguage = "english";
    EXPECT_EQ(refusalText(p.problem, c.level), c.said);
    for (const char* language : {"french", "german", "russian", "brazilian", "schinese", "japanese"}) {
      currentLanguage = language;
      std::string said = refusalText(p.problem, c.level);
      // Every other language must fill in all its placeholders, keep the message on one line, and
      // not fall back to the English text.
      EXPECT_EQ(said.find('{'), std::string::npos) << language << ": " << said;
      EXPECT_EQ(said.find('\n'), std::string::npos) << language << ": " << said;
      EXPECT_NE(said, c.said) << language << " says it in English";
    }
  }
  currentLanguage = saved;
  ParsedProgram fine = checkProgramForLevel(printProgramText(0, blankRows(4)), 0, light.rows, light.unlimitedKinds);
  // An accepted program has no problem to report, so its refusal text is empty.
  EXPECT_EQ(refusalText(fine.problem, 0), "");
}

// A puzzle's programs name it by its identity; its world is not in the
// header, so the blank rows cut off at the end come back to the puzzle's size.
TEST(ProgramText, PuzzleHeadersNameTheirPuzzle) {
  // A puzzle identity is 16 lowercase hex characters. Upper case, or one character fewer, is
  // refused as BadHeader.
  const std::string id = "0123456789abcdef";
  const ProgramHome light = ProgramHome::ofPuzzle(id, false), dark = ProgramHome::ofPuzzle(id, true);
  // Twenty-eight blank rows stand in as the puzzle's board, passed as offer together with a 0 last
  // argument.
  const std::vector<std::string> offer(28, kBlank);
  struct Case {
    const char* what;
    std::string text;
    ProgramHome home;
    ProgramTextError error;
    size_t rows;
  };
  // A puzzle header carries no world, so the ProgramHome's dark flag decides whether rows are
  // padded to 4 or to 28. A bare four-row board in a dark puzzle gets WorldSize, and a level
  // header gets OtherLevel.
  const Case cases[] = {
      {"printed", printProgramText(light, blankRows(4)), light, ProgramTextError::None, 4},
      {"two rows of four", "zarbolt puzzle " + id + "\n  \n \n", light, ProgramTextError::None, 4},
      {"dark, lower floors cut", "zarbolt puzzle " + id + "\n \n \n \n \n \n", dark, ProgramTextError::None, 28},
      {"dark, first floor only", "zarbolt puzzle " + id + "\n \n", dark, ProgramTextError::None, 28},
      {"light program in a dark puzzle", joined(blankRows(4)), dark, ProgramTextError::WorldSize, 0},
      {"another puzzle", "zarbolt puzzle fedcba9876543210\n \n", light, ProgramTextError::OtherPuzzle, 0},
      {"a level's program", printProgramText(0, blankRows(4)), light, ProgramTextError::OtherLevel, 0},
      {"upper-case identity", "zarbolt puzzle 0123456789ABCDEF\n \n", light, ProgramTextError::BadHeader, 0},
      {"short identity", "zarbolt puzzle 0123456789abcde\n \n", light, ProgramTextError::BadHeader, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParsedProgram p = checkProgramFor(c.text, c.home, offer, 0);
    EXPECT_EQ(p.problem.error, c.error);
    EXPECT_EQ(p.rows.size(), c.rows);
  }
  // This refusalText overload takes the ProgramHome, so the message can speak of another puzzle
  // instead of a level.
  EXPECT_EQ(refusalText(checkProgramFor("zarbolt puzzle fedcba9876543210\n \n", light, offer, 0).problem, light),
            "That program is for another puzzle!");
}
