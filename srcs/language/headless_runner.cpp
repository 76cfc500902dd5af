/*
 * Runs boards without a display. A board is loaded from a live map or a packed solution into
 * loaded_, copied into board_ for each run, and stepped by a Machine until its outputs match the
 * expected cans, go wrong, leave the grid or hit the step limit. checkRobustness runs a level's
 * test sets in turn and stops at the first failure. scoreSolution runs one packed solution on one
 * set, and recordCans collects outputs without checking them. prepare must come first, because
 * loadSource reads dark_. Each entry point clears the loaded board when it finishes.
 */
#include "language/headless_runner.hpp"

#include <array>
#include <cstring>

#include "language/catalogue_level.hpp"
#include "language/level_index.hpp"
#include "language/machine.hpp"

namespace {
// The cells a run stood on, one flag a byte, padded to whole 64-bit words.
using Visited = std::array<bool, (kCells + 7) / 8 * 8>;

// Counts the flags eight at a time: a word of 0/1 bytes times 0x0101...01
// gathers their sum in its top byte.
int32_t countVisited(const Visited& visited) {
  // Each 8-byte word holds bytes of 0 or 1. Multiplying by 0x0101...01 adds every byte into the
  // top byte, and the sum is at most 8, so no carry spoils it. For example, bytes 1,0,1,1,0,0,0,0
  // give 3 after the shift by 56. The padding bytes are never set, so they add nothing.
  int32_t count = 0;
  for (size_t i = 0; i < visited.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, visited.data() + i, 8);
    count += static_cast<int32_t>((word * 0x0101010101010101ull) >> 56);
  }
  return count;
}

using Sets = std::vector<RobustnessSet>;

Sets level39Sets() {
  Sets sets;
  // Each a from 0 to 9 makes its own set of one can, followed by one longer set.
  for (int a = 0; a <= 9; ++a) sets.push_back({{a * a}, {a}});
  sets.push_back({{0, 1, 4, 9, 16, 25, 25, 16, 9, 4, 1, 0}, {0, 1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0}});
  return sets;
}

// One entry per level. Levels with no assignment keep an empty vector, so they have no robustness
// sets.
std::array<Sets, kLevelCount> makeAllSets() {
  std::array<Sets, kLevelCount> all;
  all[15] = {{{0, 0, 42, 0, 1, 27, 1, 0, 33, 1, 1, 99, 0, 0, 32, 0, 1, 12}, {27, 33, 33, 99, 99, 99, 12}}};
  all[20] = {{{12, 58, 99, 37, 77}, {1, 2, 5, 8, 9, 9, 3, 7, 7, 7}}};
  all[21] = {{{44}, {22, 11, 34, 17, 52, 26}}};
  all[22] = {{{99, 55, 0}, {2}},
             {{0, 0, 0}, {0, 0, 0}},
             {{1, 2, 3, 0, 0, 1, 2, 3, 4, 0, 1, 0, 1, 2, 0}, {3, 0, 4, 1, 2}}};
  all[23] = {{{2, 0, 1, 2, 3, 4, 5, 6, 0, 0, 1, 2, 3, 4, 6, 0}, {1, 7, 1, 5}}};
  all[24] = {{{32, 33, 55, 55, 99, 98, 12, 12, 23, 24, 77, 2}, {0, 1, 0, 1, 0, 0}}};
  all[25] = {{{11, 13, 17, 23, 42, 81, 49, 50}, {1, 1, 1, 1, 0, 0, 0, 0}}};
  all[26] = {{{2, 53, 42, 12, 0, 28, 1, 33, 57, 3, 98, 57, 23, 88, 2, 77, 68, 12}, {12, 28, 57, 88, 12}}};
  all[27] = {{{0, 1, 2, 5, 8, 15}, {0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1}}};
  all[28] = {{{5, -3, 4, 2, -3, -4, -5, 1, 3, 3, -1, -1}, {5, 3, 4, 2, 3, 4, 5, 1, 3, 3, 1, 1}}};
  all[29] = {{{1, 2, 4, 8, 16, 32, 64, 48, 3, 15}, {1, 2, 4, 8, 16, 32, 64, 32, 2, 8}}};
  all[30] = {{{5, -3, 4, 2, -3, -4, -5, 1, 3, 3, -1, -1}, {0, 1, 1, 0, 1, 1}}};
  all[31] = {{{5, 42, 77}, {0, 4, 5, 3, 7, 8, 6, 9, 3}}};
  all[32] = {{{55, 85}, {85}}, {{42, 23}, {42}}};
  all[33] = {{{2, 9, 0, 25, 25, 16, 0, 2, 4, 3, 0, 12, 37, 0, 1, 0}, {9, 25, 4, 37, 1}}};
  all[34] = {{{49, 75, 99}, {99}}, {{98, 63, 52}, {52}}};
  all[35] = {{{1, 65, 59, 53, 47, 41}, {0, 1, 4, 9, 2, 8, 8, 4, 2, 7, 5, 7, 6, 7, 1, 5, 8, 5}}};
  all[36] = {{{1, 25, 50, 75, 99}, {1, 1, 25, 25, 50, 50, 75, 75, 99, 99}}};
  all[37] = {{{29, 0, 0, 0, 0, 0, 17, 25}, {42}}, {{29, 0, 0, 0, 0, 0, 52, 42}, {94}}};
  all[38] = {{{7}, {7, 15, 24, 34}}, {{3}, {3, 7, 12, 18}}, {{5}, {5, 11, 18, 26}}};
  all[39] = level39Sets();
  all[40] = {{{5, 5}, {5, 5, 10, 15, 25}}, {{5, 1}, {5, 1, 6, 7, 13}}, {{1, 5}, {1, 5, 6, 11, 17}}};
  all[41] = {{{1, 2, 3, 4, 5, 6, 0, 4, 1, 3, 2, 0, 0, 5, 5, 5, 0, 6, 6, 1, 1, 2, 6, 0, 4, 0},
              {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 5, 5, 1, 1, 2, 6, 6, 6, 4}}};
  return all;
}
}  // namespace

const std::vector<RobustnessSet>& robustnessSets(int levelIndex) {
  static const std::array<Sets, kLevelCount> all = makeAllSets();
  static const Sets none;
  // An invalid index gets the shared empty vector rather than reading outside the array. Both
  // statics are built once, on first use.
  return isValidLevel(levelIndex) ? all[levelIndex] : none;
}

// Layout: word 0 holds the marker, then four cell types per word, low byte first, so cell i sits
// in word 1 + i / 4 at shift 8 * (i % 4). For example, cell 5 goes to bits 8 to 15 of word 2.
// Light levels pack only the first floor. Types are cut to 8 bits, and cells past the end of types
// pack as 0.
std::vector<int32_t> packSolution(const std::vector<int>& types, bool dark) {
  int cells = dark ? kCells : kCellsPerFloor;
  std::vector<int32_t> words(1 + (cells + 3) / 4, 0);
  words[0] = static_cast<int32_t>(kPackedSolutionMarker);
  for (int i = 0; i < cells; ++i) {
    uint32_t byte = i < static_cast<int>(types.size()) ? static_cast<uint32_t>(types[i]) & 0xFF : 0;
    uint32_t word = static_cast<uint32_t>(words[1 + i / 4]) | (byte << (8 * (i % 4)));
    words[1 + i / 4] = static_cast<int32_t>(word);
  }
  return words;
}

// Copies the start height and dark flag that run, recordCans and loadSource read. It must be
// called before loadSource for each new source.
void HeadlessRunner::prepare(const LevelSource& source) {
  startHeight_ = source.startHeight();
  dark_ = source.dark();
}

void HeadlessRunner::loadSource(const MapSource* liveMap, const std::vector<int32_t>* packed) {
  loaded_ = blankBoard();
  loadedMonsters_ = 0;
  // With neither source, the board stays blank with no monsters, which is how every entry point
  // clears it after use.
  if (!liveMap && !packed) return;
  // Floors a light level does not use stay blank, should a loaded 'l' lead the cursor there.
  int cells = dark_ ? kCells : kCellsPerFloor;
  int mapCells = liveMap ? liveMap->cellCount() : 0;
  for (int i = 0; i < cells; ++i) {
    int type = monster_type::None;
    // A live map takes precedence when both sources are given. Map cells past cellCount(), and
    // packed words past the vector's end, stay None and load as blank.
    if (liveMap) {
      if (i < mapCells) type = liveMap->monsterTypeAt(i);
    } else if (packed) {
      size_t word = 1 + static_cast<size_t>(i) / 4;
      if (word < packed->size()) type = (static_cast<uint32_t>((*packed)[word]) >> (8 * (i % 4))) & 0xFF;
    }
    loaded_[i] = opOfMonsterType(type);
    // Counts only cells that hold an instruction. This becomes monstersNb for every run on this
    // board.
    if (loaded_[i] != Op::Blank) ++loadedMonsters_;
  }
}

const CharGrid& HeadlessRunner::grid() const {
  // Until a run has written board_, the grid is returned as it stands. Afterwards it is redrawn
  // from board_ on each call.
  if (boardWritten_)
    for (int i = 0; i < kCells; ++i) grid_[i] = characterOfOp(board_[i]);
  return grid_;
}

bool HeadlessRunner::run(const std::vector<int32_t>& inputs, const std::vector<int32_t>& expected) {
  // Each run starts from the loaded board, whatever an earlier run left in board_.
  board_ = loaded_;
  boardWritten_ = true;
  result_.monstersNb = loadedMonsters_;
  result_.tilesNb = 0;
  result_.movesNb = 0;
  result_.failingInputs.clear();
  result_.failingExpected.clear();
  // Two cans at most a step: the stack never needs to grow during a run.
  if (stack_.size() < 2 * static_cast<size_t>(kRunStepLimit) + 2) stack_.resize(2 * kRunStepLimit + 2);

  Machine machine(board_.data(), stack_, inputs, dark_);
  // The cursor starts at column 0, row 0. On a dark level the floor comes from the start height,
  // for example height 1 ("2F") gives floor index 2. A light level starts on floor 0.
  machine.placeCursor(cellNumber(GridPos{0, 0, dark_ ? floorIndexOfHeight(startHeight_) : 0}));
  Visited visited{};
  const int32_t* wanted = expected.data();
  const size_t wantedCount = expected.size();
  size_t outputPosition = 0;
  bool success = false;

  for (int step = 0; step < kRunStepLimit; ++step) {
    // The cell is marked before executing, so the cell of the last, matching step is counted in
    // tilesNb.
    visited[machine.cell()] = true;
    StepOutcome outcome = machine.execute();
    if (outcome.event != StepEvent::None) {
      if (outcome.event == StepEvent::DivideByZero) break;
      // Any event other than None and DivideByZero counts as an output here. An output beyond the
      // expected cans, or one that differs from the next expected can, ends the run as a failure.
      if (outputPosition >= wantedCount || outcome.value != wanted[outputPosition]) break;
      // Success comes only when the last expected can is matched. With an empty expected list a
      // run can never succeed.
      if (++outputPosition == wantedCount) {
        result_.tilesNb = countVisited(visited);
        result_.movesNb = step + 1;
        success = true;
        break;
      }
    }
    // Leaving the grid ends the run as a failure. Running out of steps does too, because success
    // is never set.
    if (!machine.move()) break;
  }

  result_.failed = !success;
  if (!success) {
    // The failing set is kept only on failure, so it shows which set broke a robustness check.
    result_.failingInputs = inputs;
    result_.failingExpected = expected;
  }
  return success;
}

CheckResult HeadlessRunner::checkRobustness(const MapSource& liveMap, const LevelSource& source) {
  prepare(source);
  loadSource(&liveMap, nullptr);
  result_.failed = false;
  // Sets run in order and stop at the first failure, so result_ describes that failing run, or the
  // last run if all succeed. With no sets, no run happens and failed stays false.
  for (const RobustnessSet& set : source.testSets()) {
    if (!run(set.inputs, set.expected)) break;
  }
  loadSource(nullptr, nullptr);
  return result_;
}

CheckResult HeadlessRunner::checkRobustness(const MapSource& liveMap, int levelIndex) {
  return checkRobustness(liveMap, CatalogueLevel(levelIndex));
}

CheckResult HeadlessRunner::scoreSolution(const std::vector<int32_t>& packed, const LevelSource& source,
                                          const std::vector<int32_t>& inputs, const std::vector<int32_t>& expected) {
  prepare(source);
  loadSource(nullptr, &packed);
  // run takes the cans by reference, so local copies are handed to it.
  std::vector<int32_t> in = inputs, out = expected;
  run(in, out);
  loadSource(nullptr, nullptr);
  return result_;
}

CheckResult HeadlessRunner::scoreSolution(const std::vector<int32_t>& packed, int levelIndex,
                                          const std::vector<int32_t>& inputs, const std::vector<int32_t>& expected) {
  return scoreSolution(packed, CatalogueLevel(levelIndex), inputs, expected);
}

// Steps the same way as run but checks nothing. It appends each Output event's value and ends on
// the first of: an empty tower (only when wanted is 0), a division by zero, wanted outputs, or
// leaving the grid. If the step limit passes first, end keeps the value RecordedCans starts with.
// result_ and the visited cells are left untouched.
RecordedCans HeadlessRunner::recordCans(const std::vector<int32_t>& packed, const LevelSource& source,
                                        const std::vector<int32_t>& inputs, size_t wanted) {
  prepare(source);
  loadSource(nullptr, &packed);
  board_ = loaded_;
  boardWritten_ = true;
  if (stack_.size() < 2 * static_cast<size_t>(kRunStepLimit) + 2) stack_.resize(2 * kRunStepLimit + 2);

  // The same machine as a run; only what ends the loop differs.
  Machine machine(board_.data(), stack_, inputs, dark_);
  machine.placeCursor(cellNumber(GridPos{0, 0, dark_ ? floorIndexOfHeight(startHeight_) : 0}));
  RecordedCans recorded;
  for (int step = 0; step < kRunStepLimit; ++step) {
    // steps counts the step that ended the recording, including one that read the empty tower.
    recorded.steps = step + 1;
    StepOutcome outcome = machine.execute();
    // An In past the last can has just read the empty tower.
    if (wanted == 0 && machine.inputPosition() > inputs.size()) {
      recorded.end = RecordingEnd::EmptyTower;
      break;
    }
    if (outcome.event == StepEvent::DivideByZero) {
      recorded.end = RecordingEnd::DivideByZero;
      break;
    }
    if (outcome.event == StepEvent::Output) {
      recorded.cans.push_back(outcome.value);
      if (wanted > 0 && recorded.cans.size() == wanted) {
        recorded.end = RecordingEnd::Enough;
        break;
      }
    }
    if (!machine.move()) {
      recorded.end = RecordingEnd::OffGrid;
      break;
    }
  }
  loadSource(nullptr, nullptr);
  return recorded;
}
