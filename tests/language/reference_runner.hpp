#pragma once
// The first runner, kept as it was written: a machine stepping over the
// character grid with a growing stack. The differential test holds the fast
// runner to its results, and the runner benchmark shows how far it has come.

#include <array>
#include <cstdint>
#include <vector>

#include "language/grid.hpp"
#include "language/headless_runner.hpp"

namespace reference {

class Machine {
 public:
  Machine(CharGrid& grid, const std::vector<int32_t>& inputs, bool darkWorld);

  enum class Event { None, Output, DivideByZero };
  // Executes the instruction under the cursor; an Output leaves its can in out.
  Event execute(int32_t& out);
  // A pending floor change, else one cell in the direction (two after a jump
  // that skips). False when the cursor leaves the grid.
  bool move();

  GridPos pos;
  Direction direction = Direction::Right;
  std::vector<int32_t> stack;

 private:
  CharGrid& grid_;
  const std::vector<int32_t>& inputs_;
  bool darkWorld_;
  size_t inputPosition_ = 0;
  int pendingFloor_ = 0;
  bool skipNext_ = false;
};

class HeadlessRunner {
 public:
  CheckResult checkRobustness(const MapSource& liveMap, int levelIndex);
  CheckResult scoreSolution(const std::vector<int32_t>& packed, int levelIndex, const std::vector<int32_t>& inputs,
                            const std::vector<int32_t>& expected);
  bool run(const std::vector<int32_t>& inputs, const std::vector<int32_t>& expected);

  const CharGrid& grid() const { return grid_; }

 private:
  void prepare(int levelIndex);
  void loadGrid();

  CharGrid grid_{};
  int startHeight_ = 0;
  bool dark_ = false;
  const MapSource* liveMap_ = nullptr;
  const std::vector<int32_t>* packed_ = nullptr;
  CheckResult result_;
};

}  // namespace reference
