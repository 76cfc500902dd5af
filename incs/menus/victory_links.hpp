#pragma once
// What the victory screen asks of the level it opens over. The level scene
// provides it next to LevelSceneBase; without it the victory screen still
// opens and records a victory with zero scores.

class ScoreBoard;

class VictoryLevelLinks {
 public:
  virtual ~VictoryLevelLinks() = default;
  // The level's score panel: the run's scores and the stored solutions.
  virtual ScoreBoard* scorePanel() = 0;
  // The level's music: the victory track while the screen is open.
  virtual void switchMusic(bool victory) = 0;
  // The palette: an In or Out monster supplied by the level was left unused.
  virtual bool hasSpareInOut() const = 0;
  // The run control: outputs from an empty stack that matched an expected 0.
  virtual int countEmptyOutputs() const = 0;
  // The board: every monster on one row, with a jump among them.
  virtual bool allOnOneRowWithJump() const = 0;
  // The board holds a monster of this character.
  virtual bool containsChar(char c) const = 0;
};
