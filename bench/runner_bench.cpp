// The runner's worst cases, each timed against a plain loop over the same
// board in the same run: a closed loop that runs to the 50 000-step limit on a
// dark board, and the robustness check of the level with the most test sets.
// The first runner is timed too, to show what the compact board gained.
// At the end the ratios runner / plain loop are printed, from the fastest
// repetition of each (take several with --benchmark_repetitions on a busy machine).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "../tests/language/reference_runner.hpp"
#include "language/headless_runner.hpp"
#include "language/level_index.hpp"
#include "plain_loop.hpp"

namespace {
std::vector<std::string> boardRows(const std::vector<std::string>& rows) {
  std::vector<std::string> board(28, "       ");
  for (size_t r = 0; r < rows.size() && r < board.size(); ++r) board[r] = (rows[r] + "       ").substr(0, 7);
  return board;
}

std::string boardCharacters(const std::vector<std::string>& rows) {
  std::string cells(kCells, ' ');
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < 7; ++c)
      cells[cellNumber(GridPos{static_cast<int>(c), static_cast<int>(r % 4), static_cast<int>(r / 4)})] = rows[r][c];
  return cells;
}

std::vector<int> typesOf(const std::string& cells) {
  std::vector<int> types(kCells);
  for (int i = 0; i < kCells; ++i) types[i] = monsterTypeOfCharacter(cells[i]);
  return types;
}

// A loop over two floors that keeps the stack busy and never sends a can.
std::string closedLoop() {
  std::vector<std::string> rows(28, "       ");
  rows[3 * 4] = ">1:+?$l";  // 1F, where level 1 starts: work the stack, go down
  rows[4 * 4] = "h2*-+:<";  // B1F: walk back left and come up again
  return boardCharacters(rows);
}

std::string level39() {
  std::vector<std::string> rows;
  std::ifstream file(std::string(ZARBOLT_SOURCE_DIR) + "/data/solutions/level-39.txt");
  for (std::string line; std::getline(file, line);) rows.push_back(line);
  // Without the reference solution the first set runs to the step limit.
  return rows.size() == 28 ? boardCharacters(boardRows(rows)) : closedLoop();
}

constexpr int kLoopLevel = 1;  // a dark level starting on 1F
const std::vector<int32_t> kNoInputs;
const std::vector<int32_t> kNeverSent = {1};

int startFloor(int level) { return isDarkLevel(level) ? floorIndexOfHeight(startHeightOfLevel(level)) : 0; }

void BM_ClosedLoop_Plain(benchmark::State& state) {
  PlainLoop plain;
  std::string board = closedLoop();
  for (auto _ : state) {
    PlainResult r = plain.run(board.data(), true, startFloor(kLoopLevel), kNoInputs, kNeverSent);
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * kRunStepLimit);
}

// The current runner or the first one, which share their interface.
template <class Runner>
void BM_ClosedLoop(benchmark::State& state) {
  Runner runner;
  auto packed = packSolution(typesOf(closedLoop()), true);
  for (auto _ : state) {
    CheckResult r = runner.scoreSolution(packed, kLoopLevel, kNoInputs, kNeverSent);
    benchmark::DoNotOptimize(r.failed);
  }
  state.SetItemsProcessed(state.iterations() * kRunStepLimit);
}

void BM_Level39Robustness_Plain(benchmark::State& state) {
  PlainLoop plain;
  std::string board = level39();
  for (auto _ : state) {
    for (const RobustnessSet& set : robustnessSets(39)) {
      PlainResult r = plain.run(board.data(), true, startFloor(39), set.inputs, set.expected);
      benchmark::DoNotOptimize(r);
      if (!r.success) break;
    }
  }
}

ArrayMapSource mapOf(const std::string& cells) {
  ArrayMapSource map;
  auto types = typesOf(cells);
  std::copy(types.begin(), types.end(), map.cells.begin());
  return map;
}

template <class Runner>
void BM_Level39Robustness(benchmark::State& state) {
  ArrayMapSource map = mapOf(level39());
  Runner runner;
  for (auto _ : state) {
    CheckResult r = runner.checkRobustness(map, 39);
    benchmark::DoNotOptimize(r.failed);
  }
}

void registerBenchmarks() {
  using Function = void (*)(benchmark::State&);
  const std::pair<const char*, Function> all[] = {
      {"BM_ClosedLoop_Plain", BM_ClosedLoop_Plain},
      {"BM_ClosedLoop_Runner", BM_ClosedLoop<HeadlessRunner>},
      {"BM_ClosedLoop_FirstRunner", BM_ClosedLoop<reference::HeadlessRunner>},
      {"BM_Level39Robustness_Plain", BM_Level39Robustness_Plain},
      {"BM_Level39Robustness_Runner", BM_Level39Robustness<HeadlessRunner>},
      {"BM_Level39Robustness_FirstRunner", BM_Level39Robustness<reference::HeadlessRunner>},
  };
  auto fastest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  for (const auto& [name, function] : all)
    benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);
}

// Keeps the fastest processor time of every benchmark across its repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Single runs, or the fastest of the repetitions when only aggregates are reported.
      bool single = run.run_type == Run::RT_Iteration;
      if (run.error_occurred || !(single || run.aggregate_name == "min")) continue;
      std::string name = run.run_name.function_name;
      double t = run.GetAdjustedCPUTime();
      auto it = fastest_.find(name);
      if (it == fastest_.end() || t < it->second) fastest_[name] = t;
    }
  }

  void printRatios() const {
    for (const char* base : {"BM_ClosedLoop", "BM_Level39Robustness"}) {
      auto plain = fastest_.find(std::string(base) + "_Plain");
      if (plain == fastest_.end()) continue;
      for (const char* who : {"_Runner", "_FirstRunner"}) {
        auto other = fastest_.find(std::string(base) + who);
        if (other == fastest_.end()) continue;
        std::printf("%s%s / plain loop: %.2f (%.2f us against %.2f us, fastest processor times)\n", base, who,
                    other->second / plain->second, other->second, plain->second);
      }
    }
  }

 private:
  std::map<std::string, double> fastest_;
};

// The plain loop and the runner agree on both boards, or the timings compare nothing.
bool sameResults() {
  PlainLoop plain;
  HeadlessRunner runner;
  std::string board = level39();
  ArrayMapSource map = mapOf(board);
  bool plainFailed = false;
  for (const RobustnessSet& set : robustnessSets(39)) {
    PlainResult r = plain.run(board.data(), true, startFloor(39), set.inputs, set.expected);
    CheckResult s = runner.scoreSolution(packSolution(typesOf(board), true), 39, set.inputs, set.expected);
    if (r.success == s.failed || (r.success && (r.tiles != s.tilesNb || r.moves != s.movesNb))) return false;
    plainFailed = plainFailed || !r.success;
  }
  if (plainFailed != runner.checkRobustness(map, 39).failed) return false;
  std::string loop = closedLoop();
  PlainResult r = plain.run(loop.data(), true, startFloor(kLoopLevel), kNoInputs, kNeverSent);
  return !r.success && runner.scoreSolution(packSolution(typesOf(loop), true), kLoopLevel, kNoInputs, kNeverSent).failed;
}
}  // namespace

int main(int argc, char** argv) {
  registerBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!sameResults()) {
    std::fprintf(stderr, "the plain loop and the runner disagree: the timings would compare nothing\n");
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
