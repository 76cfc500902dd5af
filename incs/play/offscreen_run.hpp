#pragma once
// A second copy of a level run, played on a stage of its own: a Game without a
// window, save files, platform, music or sounds, whose pictures and fonts are
// lent by the real game. It runs the same level scene through the same update steps as
// the game loop (1/60 s at normal speed) and draws the same layers into a
// picture. The live level, its program-wide values (speed, instant mode, the
// end-of-action signal) and the player's save data are left as they were.

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "play/gif_schedule.hpp"

class Asset;
class Game;
class LevelScene;
class PlayedLevel;

// What a recorded run plays: the level, the program (a MonsterType per cell,
// cell = column + 7 x row + 28 x floor) and the cans of the run.
struct RunRecipe {
  int level = 0;
  std::vector<int> cells;
  std::vector<int32_t> inputs;
  std::vector<int32_t> expected;
  // What is played when it is not one of the game's levels (a puzzle).
  std::shared_ptr<const PlayedLevel> played;
};

class OffscreenRun {
 public:
  // host lends its pictures and fonts and must outlive the run. With
  // idleStill the monsters' idle clips stand still (a run shown sped up).
  OffscreenRun(Game& host, const RunRecipe& recipe, bool idleStill = false);
  ~OffscreenRun();
  OffscreenRun(const OffscreenRun&) = delete;
  OffscreenRun& operator=(const OffscreenRun&) = delete;

  // Runs count update steps, fewer when the run ends first. The widgets of
  // the scene (palette, buttons) only take the last one, when drawnAfter:
  // they never change the run, only its picture.
  void advance(int64_t count, bool drawnAfter = true);
  // The run has halted: the last expected can was eaten, or an error.
  bool ended() const;
  bool won() const;
  int64_t stepsDone() const { return steps_; }
  // Where the cursor's floor changed so far (dark levels; the first visit at step 0).
  const std::vector<FloorVisit>& floorVisits() const { return floors_; }
  // The game's layers, drawn the way the game draws its frame.
  void draw(sf::RenderTarget& target);
  const std::string& title() const;
  // The level scene on the stage (null when it could not be built).
  LevelScene* scene() const;

 private:
  // The backmost plain pictures (the floor's background and tiles), drawn
  // once per look at the target's size and then copied.
  struct Backdrop;
  const sf::Texture* backdropFor(const std::vector<Asset*>& plain, sf::Vector2u size);
  void noteFloor();

  std::unique_ptr<Game> stage_;
  int64_t steps_ = 0;
  std::vector<FloorVisit> floors_;
  std::vector<std::unique_ptr<Backdrop>> backdrops_;  // most recently used last
  std::unique_ptr<Asset> backdropSprite_;
  // The stage's own program-wide values, swapped in while it steps.
  float timeScale_ = 1.f;
  bool instantMode_ = false;
  bool actionFinished_ = false;
};
