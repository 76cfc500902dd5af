/*
 * Serves one catalogue level by index. Each accessor rebuilds the whole level with the fixed
 * scoring seed, so repeated calls return the same values but each one pays for a full build. Test
 * sets come from the runner's table. Further instances reseed with the scoring seed plus k.
 */
#include "language/catalogue_level.hpp"

#include "language/headless_runner.hpp"
#include "language/level_catalogue.hpp"

namespace {
LevelDefinition scoring(int levelIndex) {
  LevelDefinition definition;
  LevelCatalogue::buildSeededLevel(levelIndex, kScoringSeed, definition);
  return definition;
}
}  // namespace

std::string CatalogueLevel::title() const { return scoring(index_).title; }
std::vector<std::string> CatalogueLevel::help() const { return scoring(index_).help; }
std::vector<std::string> CatalogueLevel::rows() const { return scoring(index_).rows; }
int32_t CatalogueLevel::unlimitedKinds() const { return scoring(index_).unlimitedKinds; }

void CatalogueLevel::buildScoringLevel(LevelDefinition& definition) const {
  LevelCatalogue::buildSeededLevel(index_, kScoringSeed, definition);
}

const std::vector<RobustnessSet>& CatalogueLevel::testSets() const { return robustnessSets(index_); }

RobustnessSet CatalogueLevel::furtherInstance(unsigned k) const {
  LevelDefinition definition;
  // With k = 0 this rebuilds the scoring instance itself. Levels whose cases draw nothing yield
  // the same cans for every k.
  LevelCatalogue::buildSeededLevel(index_, kScoringSeed + k, definition);
  return {definition.inputs, definition.expected};
}
