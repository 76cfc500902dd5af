#pragma once
// A second copy of a level run, played on a stage of its own: a Game without a
// window, save files, platform or sounds, whose pictures and fonts are lent by
// the real game. It runs the same level scene through the same update steps as
// the game loop (1/60 s at normal speed) and draws the same layers into a
// picture. The live level, its program-wide values (speed, instant mode, the
// end-of-action signal) and the player's save data are left as they were.

#include <SFML/Graphics/RenderTarget.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Game;
class LevelScene;

// What a recorded run plays: the level, the program (a MonsterType per cell,
// cell = column + 7 x row + 28 x floor) and the cans of the run.
struct RunRecipe {
  int level = 0;
  std::vector<int> cells;
  std::vector<int32_t> inputs;
  std::vector<int32_t> expected;
};

class OffscreenRun {
 public:
  // host lends its pictures and fonts and must outlive the run.
  OffscreenRun(Game& host, const RunRecipe& recipe);
  ~OffscreenRun();
  OffscreenRun(const OffscreenRun&) = delete;
  OffscreenRun& operator=(const OffscreenRun&) = delete;

  // Runs count update steps, fewer when the run ends first.
  void advance(int64_t count);
  // The run has halted: the last expected can was eaten, or an error.
  bool ended() const;
  bool won() const;
  int64_t stepsDone() const { return steps_; }
  // The game's layers, drawn the way the game draws its frame.
  void draw(sf::RenderTarget& target);
  const std::string& title() const;
  // The level scene on the stage (null when it could not be built).
  LevelScene* scene() const;

 private:
  std::unique_ptr<Game> stage_;
  int64_t steps_ = 0;
  // The stage's own program-wide values, swapped in while it steps.
  float timeScale_ = 1.f;
  bool instantMode_ = false;
  bool actionFinished_ = false;
};
