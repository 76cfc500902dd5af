#pragma once

#include "language/level_definition.hpp"

class LevelCatalogue {
 public:
  // Builds a fresh instance of the level into an empty definition, drawing its
  // random cans with rand(), then fills its title and help. Indices outside
  // 0..41 get the fallback level.
  static void buildLevel(int levelIndex, LevelDefinition& definition);
  // The same instance every time for a given seed. The game's own draws go on
  // from a stream seeded by its next value, so they stay unpredictable.
  // Safe to call from several threads at once.
  static void buildSeededLevel(int levelIndex, unsigned seed, LevelDefinition& definition);
};
