#pragma once
// Runs a board at once, without animation: the robustness check after a
// level's last can, and the scoring of packed solutions.

#include <array>
#include <cstdint>
#include <vector>

#include "language/compact_board.hpp"
#include "language/grid.hpp"

struct CheckResult {
  int32_t monstersNb = 0;
  int32_t tilesNb = 0;
  int32_t movesNb = 0;
  bool failed = false;
  std::vector<int32_t> failingInputs;
  std::vector<int32_t> failingExpected;
};

// A board as stored in the save file: monster types in cell-number order.
// Cells beyond cellCount() read as empty.
class MapSource {
 public:
  virtual ~MapSource() = default;
  virtual int cellCount() const = 0;
  virtual int monsterTypeAt(int cell) const = 0;
};

// A MapSource over a plain array, for tools and tests.
class ArrayMapSource : public MapSource {
 public:
  std::array<int, kCells> cells{};
  int cellCount() const override { return kCells; }
  int monsterTypeAt(int cell) const override { return cells[cell]; }
};

struct RobustnessSet {
  std::vector<int32_t> inputs;
  std::vector<int32_t> expected;
};

// The level's fixed test sets, in the order they run (empty for most levels).
const std::vector<RobustnessSet>& robustnessSets(int levelIndex);

constexpr int kRunStepLimit = 50000;
// The packed solution's first word, written before the cells.
constexpr uint32_t kPackedSolutionMarker = 0x8badf00d;

// Packs a board (monster types in cell-number order) into words: the marker,
// then four cells per word, least significant byte first.
std::vector<int32_t> packSolution(const std::vector<int>& types, bool dark);

class HeadlessRunner {
 public:
  CheckResult checkRobustness(const MapSource& liveMap, int levelIndex);
  CheckResult scoreSolution(const std::vector<int32_t>& packed, int levelIndex,
                            const std::vector<int32_t>& inputs, const std::vector<int32_t>& expected);
  // One execution of the loaded source; fills the result and returns success.
  bool run(const std::vector<int32_t>& inputs, const std::vector<int32_t>& expected);

  const CheckResult& result() const { return result_; }
  // The grid as the last run left it ('p' writes included).
  const CharGrid& grid() const;

 private:
  void prepare(int levelIndex);
  // Turns the source into the compact board every run of the call starts from.
  void loadSource(const MapSource* liveMap, const std::vector<int32_t>* packed);

  int levelIndex_ = 0;
  int startHeight_ = 0;
  bool dark_ = false;
  CompactBoard loaded_ = blankBoard();  // the source as loaded, all blank outside a call
  int32_t loadedMonsters_ = 0;          // its non-blank cells
  CompactBoard board_{};                // the board of the last run
  bool boardWritten_ = false;           // whether a run has happened yet
  mutable CharGrid grid_{};
  std::vector<int32_t> stack_;          // the stack's storage, kept from run to run
  CheckResult result_;
};
