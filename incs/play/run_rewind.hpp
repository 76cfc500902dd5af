#pragma once
// The level's run taken back and forth: the history of the program launched,
// and the moves of the shown run to one of its moments (step back, the
// timeline). The history runs the same machine as every other run; the scene
// then shows the moment reached (level_rewind.cpp), so that a run moved back
// and forward looks and goes on exactly as an uninterrupted one.

#include <memory>

#include "language/run_history.hpp"

class LevelScene;

class RunRewind {
 public:
  explicit RunRewind(LevelScene& scene);
  ~RunRewind();

  // The program launched, as the scene's run starts it; forgotten at a stop.
  void begin();
  void forget();

  // The moment the scene shows: the cells its cursor has run.
  int shownMoment() const;
  // Whether the run may be moved: it runs or waits, is not between the
  // steps of a cell shown at once, and has not been won.
  bool canMove() const;
  // The moments the run may be moved to: from 0 to the furthest reached (the
  // moment before the step that ended it in an error, if one did).
  int lastReachable();
  // Moves the shown run to moment n (clamped) and pauses it there; false
  // when it cannot move.
  bool moveTo(int n);
  bool stepBack() { return moveTo(shownMoment() - 1); }

  // The moments after each can sent to the eater, up to the furthest reached.
  const std::vector<int32_t>& canMoments() const;
  RunHistory* history() { return history_.get(); }

 private:
  LevelScene& scene_;
  std::unique_ptr<RunHistory> history_;
  int furthest_ = 0;  // the furthest moment the scene has shown
};
