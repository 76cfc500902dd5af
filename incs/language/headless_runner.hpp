#pragma once
// Runs a board at once, without animation: the robustness check after a
// level's last can, the scoring of packed solutions, and the recording of
// what a puzzle's own solution sends. Each call takes the level source it
// runs for; the forms with a level index stand for that catalogue level.

#include <array>
#include <cstdint>
#include <vector>

#include "language/compact_board.hpp"
#include "language/grid.hpp"
#include "language/level_source.hpp"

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

// The level's fixed test sets, in the order they run (empty for most levels).
const std::vector<RobustnessSet>& robustnessSets(int levelIndex);

constexpr int kRunStepLimit = 50000;
// The packed solution's first word, written before the cells.
constexpr uint32_t kPackedSolutionMarker = 0x8badf00d;

// Packs a board (monster types in cell-number order) into words: the marker,
// then four cells per word, least significant byte first.
std::vector<int32_t> packSolution(const std::vector<int>& types, bool dark);

// Why a recording stopped (HeadlessRunner::recordCans).
enum class RecordingEnd {
  EmptyTower,    // the program took a can from the empty tower
  OffGrid,       // the cursor left the grid
  Enough,        // the wanted count of cans was sent
  DivideByZero,  // a failure: the cans so far are not an answer
  StepLimit,     // kRunStepLimit steps without any of the above
};

struct RecordedCans {
  std::vector<int32_t> cans;  // in the order sent
  RecordingEnd end = RecordingEnd::StepLimit;
  int32_t steps = 0;
};

class HeadlessRunner {
 public:
  // The source's test sets, in order, up to the first that fails.
  CheckResult checkRobustness(const MapSource& liveMap, const LevelSource& source);
  CheckResult checkRobustness(const MapSource& liveMap, int levelIndex);
  CheckResult scoreSolution(const std::vector<int32_t>& packed, const LevelSource& source,
                            const std::vector<int32_t>& inputs, const std::vector<int32_t>& expected);
  CheckResult scoreSolution(const std::vector<int32_t>& packed, int levelIndex,
                            const std::vector<int32_t>& inputs, const std::vector<int32_t>& expected);
  // Runs the board with no can expected and notes every can it sends. With
  // wanted 0 the recording stops when the program takes a can from the empty
  // tower or leaves the grid; with wanted > 0 it stops once that many cans
  // are sent (an empty tower then gives its 0 cans, as in a run).
  RecordedCans recordCans(const std::vector<int32_t>& packed, const LevelSource& source,
                          const std::vector<int32_t>& inputs, size_t wanted);
  // One execution of the loaded source; fills the result and returns success.
  bool run(const std::vector<int32_t>& inputs, const std::vector<int32_t>& expected);

  const CheckResult& result() const { return result_; }
  // The grid as the last run left it ('p' writes included).
  const CharGrid& grid() const;

 private:
  void prepare(const LevelSource& source);
  // Turns the source into the compact board every run of the call starts from.
  void loadSource(const MapSource* liveMap, const std::vector<int32_t>* packed);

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
