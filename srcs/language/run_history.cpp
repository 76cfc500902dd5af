/*
 * Records one run of the machine so that it can be stepped forward, stepped back or sought to any
 * step. RunHistory keeps a live RunMoment and snapshots of it; the machine works directly on the
 * live moment's board buffer. stepForward advances the machine and mirrors its state into the live
 * moment. seek and stepBack restore the nearest earlier snapshot and replay forward. Snapshot
 * index i always holds step i * interval_, and halving the snapshots keeps this rule by doubling
 * the interval. The first step that ends the run fixes endMoment_, and later replays stop there.
 */
#include "language/run_history.hpp"

#include <algorithm>
#include <climits>
#include <utility>

// visited holds one bit per cell, so the popcounts of its words add up to the number of distinct
// cells entered.
int RunMoment::tiles() const {
  int n = 0;
  for (uint64_t word : visited) n += __builtin_popcountll(word);
  return n;
}

bool RunMoment::operator==(const RunMoment& o) const {
  return board == o.board && cell == o.cell && direction == o.direction && inputPosition == o.inputPosition &&
         step == o.step && cansAccepted == o.cansAccepted && emptyOutputs == o.emptyOutputs && visited == o.visited &&
         stack == o.stack;
}

CompactBoard compactBoardOf(const CharGrid& cells) {
  CompactBoard board;
  for (int i = 0; i < kCells; ++i) board[static_cast<size_t>(i)] = opOfCharacter(cells[static_cast<size_t>(i)]);
  return board;
}

// machine_ is bound to live_.board's buffer, which the body then fills. The start moment becomes
// snapshot 0, which halving never drops.
RunHistory::RunHistory(RunStart start, size_t budgetBytes)
    : start_(std::move(start)),
      budget_(budgetBytes),
      machine_(live_.board.data(), storage_, start_.inputs, start_.dark) {
  live_.board = start_.board;
  live_.cell = static_cast<uint8_t>(start_.startCell);
  machine_.placeCursor(start_.startCell);
  keepSnapshot();
}

// For example, a moment holding 10 stack entries counts as sizeof(RunMoment) + 40 bytes.
size_t RunHistory::bytesOf(const RunMoment& m) { return sizeof(RunMoment) + m.stack.size() * sizeof(int32_t); }

// The stack is copied out of the machine only when a step has changed it since the last copy, so
// stepping many times without reading costs no copies.
const RunMoment& RunHistory::moment() const {
  if (!stackFresh_) {
    live_.stack = machine_.stack();
    stackFresh_ = true;
  }
  return live_;
}

void RunHistory::keepSnapshot() {
  snapshots_.push_back(moment());
  bytes_ += bytesOf(snapshots_.back());
  // Over the budget: keep every other copy, twice as far apart. The first
  // (the start) always stays, so a budget too small for anything still works.
  while (bytes_ > budget_ && snapshots_.size() > 1) {
    std::vector<RunMoment> kept;
    kept.reserve(snapshots_.size() / 2 + 1);
    bytes_ = 0;
    // For example, snapshots at steps 0, k, 2k, 3k and 4k keep indices 0, 2 and 4, which are steps
    // 0, 2k and 4k, so the doubled interval 2k again puts index i at step i * interval_.
    for (size_t i = 0; i < snapshots_.size(); i += 2) {
      bytes_ += bytesOf(snapshots_[i]);
      kept.push_back(std::move(snapshots_[i]));
    }
    snapshots_ = std::move(kept);
    interval_ *= 2;
  }
}

// The stack arrives inside the copied moment, so it is already fresh. The machine's cursor, stack
// and input position must be set to match, or the next execute would run from stale state.
void RunHistory::restore(const RunMoment& from) {
  live_ = from;
  stackFresh_ = true;
  machine_.placeCursor(from.cell, from.direction);
  machine_.setStack(from.stack);
  machine_.setInputPosition(from.inputPosition);
}

bool RunHistory::stepForward() {
  // Before the end is known this never refuses. After it, replays may run up to endMoment_ but not
  // past it.
  if (ended() && live_.step >= endMoment_) return false;
  const int cell = live_.cell;
  const Op op = live_.board[static_cast<size_t>(cell)];
  // The cell is marked before executing, so the cell on which a run ends still counts as a tile.
  live_.visited[static_cast<size_t>(cell) / 64] |= uint64_t{1} << (cell % 64);
  const auto& expected = start_.expected;
  const size_t accepted = static_cast<size_t>(live_.cansAccepted);
  // The eater takes an Out of an empty stack for the 0 it wants.
  if (op == Op::Out && machine_.stackSize() == 0 && accepted < expected.size() && expected[accepted] == 0)
    ++live_.emptyOutputs;

  StepOutcome outcome = machine_.execute();
  stackFresh_ = false;
  live_.inputPosition = static_cast<uint32_t>(machine_.inputPosition());
  live_.direction = machine_.direction();
  ++live_.step;
  RunEnd end = RunEnd::None;
  bool sent = false;
  if (outcome.event == StepEvent::DivideByZero) {
    end = RunEnd::DivideByZero;
  } else if (outcome.event == StepEvent::Output) {
    sent = true;
    // With expected {3, 5}, output 3 then 5 ends in Victory. Any other value, or any output after
    // all are accepted, ends in WrongCan.
    if (accepted < expected.size() && outcome.value == expected[accepted]) {
      if (static_cast<size_t>(++live_.cansAccepted) == expected.size()) end = RunEnd::Victory;
    } else {
      end = RunEnd::WrongCan;
    }
  }
  // A light level has a single floor: a floor change finds none.
  if (end == RunEnd::None && !start_.dark && (op == Op::FloorUp || op == Op::FloorDown)) end = RunEnd::FloorMissing;
  if (end == RunEnd::None) {
    if (machine_.move())
      live_.cell = static_cast<uint8_t>(machine_.cell());
    else
      end = RunEnd::OffGrid;
  }
  // The limit is checked after the move, so a stepLimit of 100 ends the run at step 100 unless
  // another end comes first.
  if (end == RunEnd::None && live_.step >= start_.stepLimit) end = RunEnd::StepLimit;

  // Replays after a seek redo steps that are already recorded. Only a step beyond latest_ may add
  // a can moment, an end or a snapshot, so nothing is recorded twice.
  if (live_.step > latest_) {
    latest_ = live_.step;
    if (sent) canMoments_.push_back(live_.step);
    if (end != RunEnd::None) {
      end_ = end;
      endMoment_ = live_.step;
    } else if (latest_ % interval_ == 0 && static_cast<size_t>(latest_ / interval_) == snapshots_.size()) {
      keepSnapshot();
    }
  }
  return true;
}

bool RunHistory::stepBack() {
  if (live_.step == 0) return false;
  seek(live_.step - 1);
  return true;
}

int RunHistory::seek(int n) {
  // Before the end is known, n has no upper bound. The loop then stops at the first end, so the
  // returned step can be below n.
  n = std::clamp(n, 0, ended() ? endMoment_ : INT_MAX);
  // Close ahead: step there. Otherwise from the nearest copy at or before n.
  if (n < live_.step || n - live_.step > interval_) {
    // Suppose interval is 50, the live step is 30 and n is 120. Index 2 (step 100, when it exists)
    // is restored, and 20 steps are replayed. A seek backwards always restores, because replay
    // only goes forward.
    size_t index = std::min(static_cast<size_t>(n / interval_), snapshots_.size() - 1);
    if (n < live_.step || static_cast<int>(index) * interval_ > live_.step) restore(snapshots_[index]);
  }
  while (live_.step < n && stepForward()) {
  }
  return live_.step;
}
