#pragma once
// One of the game's 42 levels as a level source. Making one costs nothing:
// the world, the start and the test sets come from the level's index, and
// the level itself is built only when its rows, texts or cans are asked for.

#include "language/level_source.hpp"

class CatalogueLevel : public LevelSource {
 public:
  explicit CatalogueLevel(int levelIndex) : index_(levelIndex) {}
  int index() const { return index_; }

  World world() const override { return worldOfLevel(index_); }
  int startHeight() const override { return startHeightOfLevel(index_); }
  std::string title() const override;
  std::vector<std::string> help() const override;
  std::vector<std::string> rows() const override;
  int32_t unlimitedKinds() const override;
  // The level built from kScoringSeed.
  void buildScoringLevel(LevelDefinition& definition) const override;
  const std::vector<RobustnessSet>& testSets() const override;
  unsigned furtherInstanceCount() const override { return kVerificationInstances; }
  // The level built from kScoringSeed + k.
  RobustnessSet furtherInstance(unsigned k) const override;
  const char* noun() const override { return "level"; }

 private:
  int index_;
};
