#pragma once
// A run that can be taken back. The machine steps forward as in every other
// run; every so many steps a copy of the whole state is kept, and going to an
// earlier moment restores the nearest copy before it and steps forward from
// there with the same machine. The copies share a memory budget: when they
// outgrow it, every other one is dropped and the spacing doubles.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "language/compact_board.hpp"
#include "language/grid.hpp"
#include "language/machine.hpp"

// The state of a run when the cursor has entered a cell and not yet run it.
struct RunMoment {
  CompactBoard board{};  // 'p' writes included
  uint8_t cell = 0;      // the cell the cursor stands on
  Direction direction = Direction::Right;
  uint32_t inputPosition = 0;  // cans asked of the tower (past its end it gives 0 cans)
  int32_t step = 0;            // cells run so far: the moves counter
  int32_t cansAccepted = 0;    // cans the eater has
  int32_t emptyOutputs = 0;    // Outs from an empty stack where a 0 was wanted
  std::array<uint64_t, 4> visited{};  // the cells run so far, one bit each
  std::vector<int32_t> stack;         // bottom first

  int tiles() const;
  bool wasVisited(int cell) const { return (visited[static_cast<size_t>(cell) / 64] >> (cell % 64)) & 1u; }
  bool operator==(const RunMoment& o) const;
  bool operator!=(const RunMoment& o) const { return !(*this == o); }
};

// How a run ended; the step that ended it is the last one.
enum class RunEnd { None, Victory, WrongCan, DivideByZero, OffGrid, FloorMissing, StepLimit };

struct RunStart {
  CompactBoard board = blankBoard();
  bool dark = false;
  int startCell = 0;
  std::vector<int32_t> inputs, expected;
  int stepLimit = 50000;
};

class RunHistory {
 public:
  static constexpr size_t kDefaultBudgetBytes = 8u << 20;
  static constexpr int kFirstInterval = 16;

  explicit RunHistory(RunStart start, size_t budgetBytes = kDefaultBudgetBytes);
  RunHistory(const RunHistory&) = delete;
  RunHistory& operator=(const RunHistory&) = delete;

  // The moment the run stands at.
  const RunMoment& moment() const;
  int position() const { return live_.step; }
  // Runs one cell; false when the run has ended before it.
  bool stepForward();
  // Takes one cell back; false at the start.
  bool stepBack();
  // Goes to moment n, clamped between the start and the run's end; moments
  // past the furthest reached are run on the way. Returns the moment reached.
  int seek(int n);

  // The furthest moment reached so far.
  int latest() const { return latest_; }
  // How the run ended and the moment after its last step, once reached.
  RunEnd end() const { return end_; }
  int endMoment() const { return endMoment_; }
  bool ended() const { return end_ != RunEnd::None; }
  // The moments right after each can sent to the eater, in order.
  const std::vector<int32_t>& canMoments() const { return canMoments_; }

  // The copies kept: their spacing in steps and the memory they take.
  int snapshotInterval() const { return interval_; }
  size_t snapshotBytes() const { return bytes_; }
  size_t snapshotCount() const { return snapshots_.size(); }

 private:
  void restore(const RunMoment& from);
  void keepSnapshot();
  static size_t bytesOf(const RunMoment& m);

  RunStart start_;
  size_t budget_;
  mutable RunMoment live_;  // its stack is filled on demand from the machine's storage
  mutable bool stackFresh_ = true;
  std::vector<int32_t> storage_;
  Machine machine_;
  std::vector<RunMoment> snapshots_;  // snapshot i is moment i x interval_
  int interval_ = kFirstInterval;
  size_t bytes_ = 0;
  int latest_ = 0;
  RunEnd end_ = RunEnd::None;
  int endMoment_ = -1;
  std::vector<int32_t> canMoments_;
};

// The board of a run from board characters in cell-number order.
CompactBoard compactBoardOf(const CharGrid& cells);
