// The time to go to any moment of a run, and the memory its copies take:
//   rewind_timing [random targets]
// For the longest run among the reference solutions, and for a run that piles
// cans up to the step limit (the copies then hold the longest stacks), goes
// from random moments to random moments, forwards and backwards, and prints
// the slowest and the median time of one move, with the copies' memory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "language/level_catalogue.hpp"
#include "language/level_index.hpp"
#include "language/level_source.hpp"
#include "language/run_history.hpp"

namespace {
RunStart referenceStart(int level, bool& found) {
  char name[32];
  std::snprintf(name, sizeof name, "level-%02d.txt", level);
  std::vector<std::string> rows;
  std::ifstream file(std::string(ZARBOLT_SOURCE_DIR) + "/data/solutions/" + name);
  for (std::string line; std::getline(file, line);) rows.push_back(line);
  found = !rows.empty();
  LevelDefinition definition;
  LevelCatalogue::buildSeededLevel(level, kScoringSeed, definition);
  RunStart start;
  start.board = compactBoardOf(gridOfRows(rows));
  start.dark = isDarkLevel(level);
  start.startCell = cellNumber({0, 0, start.dark ? floorIndexOfHeight(startHeightOfLevel(level)) : 0});
  start.inputs = definition.inputs;
  start.expected = definition.expected;
  return start;
}

int runLength(const RunStart& start) {
  RunHistory history(start);
  while (history.stepForward()) {
  }
  return history.position();
}

void measure(const char* name, const RunStart& start, int repetitions) {
  RunHistory history(start);
  // The first pass runs every cell once, as the animated run does.
  auto t0 = std::chrono::steady_clock::now();
  history.seek(start.stepLimit);
  double firstPass = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  const int last = history.position();
  // Each target from a random moment, five times: the fastest of the five is
  // the move's own cost (a busy machine only adds to it), the slowest of all
  // the worst the player may meet. The targets include every moment just
  // before a copy, the farthest from the copy a move starts from.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> anyMoment(0, last);
  std::vector<int> targets;
  for (int i = 0; i < repetitions; ++i) targets.push_back(anyMoment(random));
  for (int m = history.snapshotInterval() - 1; m <= last; m += history.snapshotInterval()) targets.push_back(m);
  std::vector<double> own, all;
  volatile int sink = 0;
  for (int target : targets) {
    double best = 1e300;
    for (int k = 0; k < 5; ++k) {
      history.seek(anyMoment(random));
      auto a = std::chrono::steady_clock::now();
      history.seek(target);
      sink = sink + history.moment().step;
      double t = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count();
      best = std::min(best, t);
      all.push_back(t);
    }
    own.push_back(best);
  }
  std::sort(own.begin(), own.end());
  std::sort(all.begin(), all.end());
  std::printf("%s: %d steps, first pass %.0f us\n", name, last, firstPass);
  std::printf("  a move to any moment (%zu targets): median %.1f us, slowest %.1f us; every try: 99th %.1f us, slowest %.1f us\n",
              targets.size(), own[own.size() / 2], own.back(), all[all.size() * 99 / 100], all.back());
  std::printf("  copies: %zu every %d steps, %.2f MB (budget %.0f MB)\n", history.snapshotCount(),
              history.snapshotInterval(), static_cast<double>(history.snapshotBytes()) / (1 << 20),
              static_cast<double>(RunHistory::kDefaultBudgetBytes) / (1 << 20));
}
}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
  int longestLevel = -1, longest = -1;
  for (int level = 0; level < kLevelCount; ++level) {
    bool found = false;
    RunStart start = referenceStart(level, found);
    if (!found) continue;
    int length = runLength(start);
    if (length > longest) {
      longest = length;
      longestLevel = level;
    }
  }
  if (longestLevel < 0) {
    std::fprintf(stderr, "rewind_timing: no reference solution in %s/data/solutions\n", ZARBOLT_SOURCE_DIR);
    return 2;
  }
  bool found = false;
  std::string name = "longest reference run (level index " + std::to_string(longestLevel) + ")";
  measure(name.c_str(), referenceStart(longestLevel, found), repetitions);

  // Two cans a round and never one sent: 50 000 steps with a growing stack.
  RunStart pile;
  pile.board = compactBoardOf(gridOfRows({">1v", "^2<"}));
  pile.expected = {5};
  measure("a run piling cans to the 50 000-step limit", pile, repetitions);
  return 0;
}
