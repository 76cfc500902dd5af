// A puzzle of a player's own as the scene plays it: its progress lives in
// the save under the puzzle's identity.
#include "language/puzzle.hpp"
#include "menus/victory_record.hpp"
#include "play/played_level.hpp"

namespace {
// Played form of a player's puzzle: the level source, save entry, program home, board prefix and
// file stem all come from the puzzle's id.
class PuzzlePlay : public PlayedLevel {
 public:
  explicit PuzzlePlay(std::shared_ptr<const Puzzle> puzzle) : puzzle_(std::move(puzzle)) {}
  const LevelSource& source() const override { return *puzzle_; }
  std::shared_ptr<const LevelSource> sharedSource() const override { return puzzle_; }
  // The scoring instance first, then the puzzle's other instances in turn.
  void buildInstance(LevelDefinition& definition) override {
    puzzle_->buildScoringLevel(definition);
    const auto& instances = puzzle_->instances();
    // With no instances, the scoring level stays as built and round_ does not move.
    if (instances.empty()) return;
    // The scoring level's inputs and expected outputs are replaced by one instance, cycling: with
    // three instances, successive calls take 0, 1, 2, 0.
    const RobustnessSet& set = instances[round_ % instances.size()];
    definition.inputs = set.inputs;
    definition.expected = set.expected;
    ++round_;
  }
  // Finds the puzzle's entry by id, or appends one on first play, so the returned reference always
  // points into save.
  SaveFile::Level& progress(SaveFile& save) const override {
    for (SaveFile::PuzzleProgress& p : *save.mutable_puzzle())
      if (p.id() == puzzle_->id()) return *p.mutable_progress();
    SaveFile::PuzzleProgress* fresh = save.add_puzzle();
    fresh->set_id(puzzle_->id());
    SaveFile::Level* level = fresh->mutable_progress();
    // A fresh entry starts unlocked, with the dark flag and start floor copied from the puzzle and
    // each of the three best scores at -1.
    level->set_isunlocked(true);
    level->set_isdarkworld(puzzle_->dark());
    level->set_startfloor(puzzle_->startHeight());
    SaveFile::Level::Scores* best = level->mutable_bestscores();
    best->set_monstersnb(-1);
    best->set_tilesnb(-1);
    best->set_movesnb(-1);
    return *level;
  }
  ProgramHome programHome() const override { return ProgramHome::ofPuzzle(puzzle_->id(), puzzle_->dark()); }
  std::string boardPrefix() const override { return "puzzle" + puzzle_->id(); }
  // Each puzzle keeps one of the floors' tunes, the same every time.
  int musicFloor() const override { return 1 + std::stoi(puzzle_->id().substr(0, 2), nullptr, 16) % 7; }
  std::string shortId() const override { return "P"; }
  std::string title() const override { return puzzle_->title(); }
  std::string fileStem() const override { return "puzzle-" + puzzle_->id(); }
  void recordVictory(SaveFile& save, const RunScores* scores) const override {
    // Goes through progress(), so a victory on a puzzle with no entry yet first creates one.
    recordVictoryInEntry(progress(save), scores);
  }
  // The clone shares the puzzle but its round_ starts at zero, so its instances cycle from the
  // first again.
  std::unique_ptr<PlayedLevel> clone() const override { return std::make_unique<PuzzlePlay>(puzzle_); }

 private:
  std::shared_ptr<const Puzzle> puzzle_;
  size_t round_ = 0;
};
}  // namespace

std::unique_ptr<PlayedLevel> playPuzzle(std::shared_ptr<const Puzzle> puzzle) {
  return std::make_unique<PuzzlePlay>(std::move(puzzle));
}

// Read-only counterpart of progress(): an unknown id gives null and adds no entry.
const SaveFile::Level* findPuzzleProgress(const SaveFile& save, const std::string& id) {
  for (const SaveFile::PuzzleProgress& p : save.puzzle())
    if (p.id() == id) return &p.progress();
  return nullptr;
}
