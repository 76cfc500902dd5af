#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One instance of a level: its board, what the palette offers, its cans and texts.
struct LevelDefinition {
  std::string title;
  std::vector<std::string> rows;  // 4 strings (light) or 28 (dark) of 7 characters
  int32_t unlimitedKinds = 0;     // MonsterKind mask
  std::vector<std::string> help;
  std::vector<int32_t> inputs;
  std::vector<int32_t> expected;
};
