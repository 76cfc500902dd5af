#pragma once
// Makes the animated GIF of a run: 640 x 360, 25 frames per second of game
// time at normal speed, the level's title and scores on a band at the bottom,
// looping for ever. A run longer than the GIF may last is sped up (more game
// time per frame, gif_schedule.hpp). The work is cut into slices so that the
// game can make a GIF between two of its own frames: the run is first played
// once without drawing (idle clips still, no widgets) to learn its length and
// its floors, then played again and drawn frame by frame; colour reduction
// and encoding run on a worker thread.

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/System/Clock.hpp>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "play/gif_schedule.hpp"
#include "play/offscreen_run.hpp"

class Game;

constexpr int kGifWidth = 640;
constexpr int kGifHeight = 360;

// What the band under the board says.
struct GifCaption {
  std::string levelId;  // "+4"
  std::string title;
  int monsters = 0, tiles = 0, moves = 0;
};

class RunGifMaker {
 public:
  RunGifMaker(Game& host, const RunRecipe& recipe, const GifCaption& caption);
  ~RunGifMaker();  // stops the worker; an unfinished GIF is dropped
  RunGifMaker(const RunGifMaker&) = delete;
  RunGifMaker& operator=(const RunGifMaker&) = delete;

  // Works for about budgetSeconds of real time; true once finished (or failed).
  bool work(double budgetSeconds);
  double progress() const;
  bool finished() const { return phase_ == Phase::Done || phase_ == Phase::Failed; }
  bool failed() const { return phase_ == Phase::Failed; }
  const std::string& error() const { return error_; }
  // The file's bytes, once finished.
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  const GifSchedule& schedule() const { return schedule_; }
  bool runWon() const { return won_; }

 private:
  enum class Phase { Measure, Record, Drain, Done, Failed };
  struct Frame {
    std::vector<uint8_t> rgba;
    int delay = kGifFrameCentiseconds;
  };

  void measure(const sf::Clock& clock, double budget);
  void record(const sf::Clock& clock, double budget);
  void drain(const sf::Clock& clock, double budget);
  // Draws the next frame; the picture is read (and queued) only after the
  // run has been advanced to the frame after it.
  void drawFrame();
  void readFrame(int index);
  void encodeLoop();
  // Takes over the worker's error, if any (the lock is released then).
  bool failedInWorker(std::unique_lock<std::mutex>& lock);
  void fail(const std::string& why);

  Game& host_;
  RunRecipe recipe_;
  GifCaption caption_;
  Phase phase_ = Phase::Measure;
  std::string error_;
  std::unique_ptr<OffscreenRun> run_;
  GifSchedule schedule_;
  int64_t estimatedSteps_ = 1;
  std::vector<FloorVisit> floors_;
  bool measuredStill_ = true;  // the measuring run's idle clips stood still
  int nextFrame_ = 0;
  bool won_ = false;
  sf::RenderTexture picture_;
  std::vector<uint8_t> bytes_;

  // Frames waiting for the worker, bounded so memory stays small.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Frame> queue_;
  bool noMoreFrames_ = false, stopWorker_ = false, workerDone_ = false;
  std::atomic<int> framesEncoded_{0};
  std::string workerError_;
  std::vector<uint8_t> workerBytes_;
  std::thread worker_;
};
