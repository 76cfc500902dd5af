// The runner's worst cases: a closed loop that runs to the 50 000-step limit on
// a dark board, and the robustness check of the level with the most test sets.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "language/headless_runner.hpp"
#include "language/level_index.hpp"

namespace {
std::vector<int> typesOf(const std::vector<std::string>& rows) {
  std::vector<int> types(kCells, 0);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size() && c < 7; ++c)
      types[cellNumber(GridPos{static_cast<int>(c), static_cast<int>(r % 4), static_cast<int>(r / 4)})] =
          monsterTypeOfCharacter(rows[r][c]);
  return types;
}

// A loop over two floors that keeps the stack busy and never sends a can.
std::vector<std::string> closedLoop() {
  std::vector<std::string> rows(28, "       ");
  rows[3 * 4] = ">1:+?$l";  // 1F, where level 1 starts: work the stack, go down
  rows[4 * 4] = "h2*-+:<";  // B1F: walk back left and come up again
  return rows;
}

void BM_ClosedLoop50000Steps(benchmark::State& state) {
  HeadlessRunner runner;
  auto packed = packSolution(typesOf(closedLoop()), true);
  for (auto _ : state) {
    CheckResult r = runner.scoreSolution(packed, 1, {}, {1});
    benchmark::DoNotOptimize(r.failed);
  }
  state.SetItemsProcessed(state.iterations() * kRunStepLimit);
}
BENCHMARK(BM_ClosedLoop50000Steps)->Unit(benchmark::kMicrosecond);

void BM_Level39Robustness(benchmark::State& state) {
  std::vector<std::string> rows;
  std::ifstream file(std::string(ZARBOLT_SOURCE_DIR) + "/data/solutions/level-39.txt");
  for (std::string line; std::getline(file, line);) rows.push_back(line);
  if (rows.size() != 28) rows = closedLoop();  // without a reference solution: the first set runs to the limit
  ArrayMapSource map;
  auto types = typesOf(rows);
  std::copy(types.begin(), types.end(), map.cells.begin());
  HeadlessRunner runner;
  for (auto _ : state) {
    CheckResult r = runner.checkRobustness(map, 39);
    benchmark::DoNotOptimize(r.failed);
  }
}
BENCHMARK(BM_Level39Robustness)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
