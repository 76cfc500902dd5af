#pragma once
// The cursor: walks the board cell by cell, makes the monster it enters act,
// and waits as a translucent ghost while the monster's steps run.

#include <memory>

#include "frame/monster.hpp"
#include "language/grid.hpp"

class LevelScene;

class MonsterCursor : public Monster {
 public:
  explicit MonsterCursor(LevelScene& scene);
  ~MonsterCursor() override;

  void reset();
  void moveStep();
  void act();
  void turn(char direction, bool fromIf = false);
  void placeOnCell(int column, int row, int newHeight);
  void jumpToNext();
  void performStep();
  void stepCursor();
  void resumeCursor();
  void setBusy();
  void setIdle();
  void showCursor();
  void hideCursor();
  // Both sprites stand on a cell of the current floor.
  void moveSpritesTo(sf::Vector2i cellPos);
  void applyFacingTextures();
  // On a cell it has entered and not run yet, waiting as after a step
  // (level_rewind.cpp).
  void standPaused(sf::Vector2i at, int newHeight, Direction d, int32_t movesSoFar);
  void pause();

  LevelScene& scene;
  int32_t facing = 0;
  std::unique_ptr<Monster> ghost;
  int32_t symbolHere = ' ';
  sf::Vector2i startCell{0, 0};
  sf::Vector2i currentCell{0, 0}, direction{1, 0}, nextCell{1, 0};
  int32_t height = 0;
  bool moving = false, busy = false, stuck = false, actedOnMonster = false, stepPending = false,
       stuckReported = false;
  double progress = -1.0;
  int32_t moves = 0;
  bool specialDirGranted = false;
  // Paused on a breakpoint: resumed, the run keeps its speed.
  bool keepsSpeed = false;
};

constexpr int kMaxMoves = 9999;
