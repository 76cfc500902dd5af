/*
 * Verifies a submitted solution packed as 32-bit words: word 0 is a marker, and after it come the
 * cells, one byte each, four to a word, low byte first. verifySolution checks in a fixed order:
 * word count, marker, cell bytes, the level's palette, each test set, the scoring inputs and then
 * each further instance. It returns a refusal at the first failure, with a readable reason. Only a
 * solution that passes every check is accepted, and it carries the monster, tile and move counts
 * of the scoring run.
 */
#include "language/solution_verdict.hpp"

#include <sstream>

#include "language/catalogue_level.hpp"
#include "language/grid.hpp"
#include "language/level_catalogue.hpp"
#include "language/level_index.hpp"
#include "language/palette_rule.hpp"

namespace {
int cellByte(const std::vector<int32_t>& words, int cell) {
  // For example, cell 6 sits in word 1 + 6/4 = 2, at bits 16–23, since 8 * (6 % 4) = 16. The
  // unsigned cast makes the shift logical.
  return static_cast<int>((static_cast<uint32_t>(words[1 + static_cast<size_t>(cell) / 4]) >> (8 * (cell % 4))) & 0xFF);
}

std::string listOf(const std::vector<int32_t>& values) {
  std::ostringstream out;
  // For example, {1, 2, 3} gives "1, 2, 3", and an empty list gives an empty string.
  for (size_t i = 0; i < values.size(); ++i) out << (i ? ", " : "") << values[i];
  return out.str();
}

// The verdict carries only the reason, and its other fields keep their defaults.
SolutionVerdict refused(std::string reason) {
  SolutionVerdict v;
  v.reason = std::move(reason);
  return v;
}
}  // namespace

void buildScoringLevel(int levelIndex, LevelDefinition& definition) {
  LevelCatalogue::buildSeededLevel(levelIndex, kScoringSeed, definition);
}

std::vector<std::string> rowsOfPackedSolution(const std::vector<int32_t>& words, bool dark) {
  int cells = dark ? kCells : kCellsPerFloor;
  std::vector<std::string> rows(static_cast<size_t>(cells / kColumns), std::string(kColumns, ' '));
  // A light level fills only its one floor. If the words run out early, the remaining cells stay
  // as spaces.
  for (int i = 0; i < cells && 1 + static_cast<size_t>(i) / 4 < words.size(); ++i)
    rows[static_cast<size_t>(i / kColumns)][static_cast<size_t>(i % kColumns)] = characterOfMonsterType(cellByte(words, i));
  return rows;
}

SolutionVerdict verifySolution(HeadlessRunner& runner, const LevelSource& source, const std::vector<int32_t>& words) {
  const std::string noun = source.noun();
  bool dark = source.dark();
  int cells = dark ? kCells : kCellsPerFloor;
  // One marker word plus four cells per word; 36 cells, for instance, would need 1 + 9 = 10 words.
  size_t wanted = 1 + static_cast<size_t>(cells) / 4;
  if (words.size() != wanted)
    return refused("the solution has " + std::to_string(words.size()) + " words; a " +
                   (dark ? "dark" : "light") + "-world " + noun + " takes " + std::to_string(wanted));
  if (static_cast<uint32_t>(words[0]) != kPackedSolutionMarker)
    return refused("the first word is not the packed-solution marker");
  for (int i = 0; i < cells; ++i) {
    int type = cellByte(words, i);
    if (type < 0 || type >= monster_type::Count)
      return refused("cell " + std::to_string(i) + " holds " + std::to_string(type) + ", which is no monster");
  }

  LevelDefinition level;
  source.buildScoringLevel(level);
  std::vector<std::string> rows = rowsOfPackedSolution(words, dark);
  // The palette is checked on the rows rebuilt from the words, against the limits in the freshly
  // built scoring level.
  if (auto violation = firstPaletteViolation(level.rows, level.unlimitedKinds, rows)) {
    std::ostringstream out;
    out << "the board uses " << violation->used << " " << kindName(violation->kind) << " on floor "
        << (dark ? floorName(heightOfFloorIndex(violation->floor)) : std::string("4F")) << " where the " << noun
        << " offers " << violation->offered;
    return refused(out.str());
  }

  const std::vector<RobustnessSet>& sets = source.testSets();
  // Test sets run before the scoring inputs, so a solution failing both is refused for its test
  // set.
  for (size_t i = 0; i < sets.size(); ++i) {
    if (runner.scoreSolution(words, source, sets[i].inputs, sets[i].expected).failed)
      return refused("the solution fails the " + noun + "'s test set " + std::to_string(i + 1) + " (inputs " +
                     listOf(sets[i].inputs) + ")");
  }
  CheckResult scored = runner.scoreSolution(words, source, level.inputs, level.expected);
  if (scored.failed)
    return refused("the solution fails on the " + noun + "'s scoring inputs (" + listOf(level.inputs) + ")");
  // Further instances are numbered from 1 through furtherInstanceCount() inclusive.
  for (unsigned k = 1; k <= source.furtherInstanceCount(); ++k) {
    RobustnessSet other = source.furtherInstance(k);
    if (runner.scoreSolution(words, source, other.inputs, other.expected).failed)
      return refused("the solution fails on another instance of the " + noun + " (inputs " + listOf(other.inputs) +
                     ")");
  }
  SolutionVerdict v;
  v.accepted = true;
  v.monsters = scored.monstersNb;
  v.tiles = scored.tilesNb;
  v.moves = scored.movesNb;
  return v;
}

SolutionVerdict verifySolution(HeadlessRunner& runner, int levelIndex, const std::vector<int32_t>& words) {
  // The index is validated before a CatalogueLevel is built from it.
  if (!isValidLevel(levelIndex)) return refused("there is no level " + std::to_string(levelIndex));
  return verifySolution(runner, CatalogueLevel(levelIndex), words);
}
