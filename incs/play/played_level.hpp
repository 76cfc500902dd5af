#pragma once
// What a level scene plays: one of the game's levels or a puzzle of a
// player's own. The scene, the save, the score panels, the leaderboards and
// the recorded GIF ask both the same questions.

#include <memory>
#include <string>

#include "language/level_definition.hpp"
#include "language/level_source.hpp"
#include "language/program_text.hpp"
#include "save.pb.h"

struct RunScores;
class Puzzle;

class PlayedLevel {
 public:
  virtual ~PlayedLevel() = default;
  virtual const LevelSource& source() const = 0;
  virtual std::shared_ptr<const LevelSource> sharedSource() const = 0;
  // The game's number of a level; -1 for a puzzle, which opens no further
  // level, leads to no ending and grants no achievement of the campaign.
  virtual int levelIndex() const { return -1; }
  // The cans of the first run, and after each victory those of the next one.
  virtual void buildInstance(LevelDefinition& definition) = 0;
  // Where the player's programs, scores and flags are kept; made on first use.
  virtual SaveFile::Level& progress(SaveFile& save) const = 0;
  // What the first line of a program as text names.
  virtual ProgramHome programHome() const = 0;
  // The three boards are this followed by "monsters", "tiles" and "moves".
  virtual std::string boardPrefix() const = 0;
  // The floor whose music plays, 1 to 7.
  virtual int musicFloor() const = 0;
  // The short mark beside the title on the score panel and a GIF ("A", "Z"
  // for a level), and the title in the player's language (a puzzle's as its
  // author wrote it).
  virtual std::string shortId() const = 0;
  virtual std::string title() const = 0;
  // The start of the names of its files (GIFs): "level-A-light", "puzzle-<identity>".
  virtual std::string fileStem() const = 0;
  // A victory in the save: finished and best scores (without the run's
  // scores, null, those stored stay), and for a level the next ones open.
  virtual void recordVictory(SaveFile& save, const RunScores* scores) const = 0;
  virtual std::unique_ptr<PlayedLevel> clone() const = 0;
};

std::unique_ptr<PlayedLevel> playLevel(int levelIndex);
std::unique_ptr<PlayedLevel> playPuzzle(std::shared_ptr<const Puzzle> puzzle);

// The progress kept for a puzzle, null when it was never opened.
const SaveFile::Level* findPuzzleProgress(const SaveFile& save, const std::string& id);
