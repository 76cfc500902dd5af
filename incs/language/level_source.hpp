#pragma once
// Where a level's definition comes from: one of the game's own levels or a
// puzzle a player wrote. The runner, the verdict on a solution and the tools
// ask a source the same questions, so that a level and a puzzle are played,
// checked and scored alike.

#include <cstdint>
#include <string>
#include <vector>

#include "language/level_definition.hpp"
#include "language/level_index.hpp"

// One set of cans: what the tower holds and what the eater wants.
struct RobustnessSet {
  std::vector<int32_t> inputs;
  std::vector<int32_t> expected;
};

// Every upload is scored on the instance of this seed: the same inputs for
// every player, so equal solutions get equal scores.
constexpr unsigned kScoringSeed = 1;
// A solution must also pass the instances of the seeds after it, so that a
// board that only knows the scoring inputs by heart is refused.
constexpr unsigned kVerificationInstances = 8;

class LevelSource {
 public:
  virtual ~LevelSource() = default;

  // What a run needs; cheap to ask, a run asks before each call.
  virtual World world() const = 0;
  bool dark() const { return world() == World::Dark; }
  // The height of the floor the cursor starts on (3 for 4F .. -3 for B3F).
  virtual int startHeight() const = 0;

  virtual std::string title() const = 0;
  // One text a page, lines broken with '\n'.
  virtual std::vector<std::string> help() const = 0;
  // The given monsters: 4 rows (light) or 28 (dark) of 7 characters. They are
  // also the supply of every limited kind, floor by floor (palette_rule.hpp).
  virtual std::vector<std::string> rows() const = 0;
  // The kinds offered without limit (a MonsterKind mask).
  virtual int32_t unlimitedKinds() const = 0;

  // The instance uploads are scored on, whole: texts, rows, offer and cans.
  virtual void buildScoringLevel(LevelDefinition& definition) const = 0;
  // The sets a winning board must also pass right after its victory, in the
  // order they run.
  virtual const std::vector<RobustnessSet>& testSets() const = 0;
  // Instances a solution must pass besides, before an upload is accepted:
  // k runs from 1 to furtherInstanceCount().
  virtual unsigned furtherInstanceCount() const = 0;
  virtual RobustnessSet furtherInstance(unsigned k) const = 0;

  // "level" or "puzzle", as messages name it.
  virtual const char* noun() const = 0;
};
