#include "play/run_gif.hpp"

#include <algorithm>
#include <cmath>

#include "frame/gif_encoder.hpp"
#include "play/gif_caption.hpp"

namespace {
constexpr int kQueuedFrames = 6;
// The measuring pass in steps between two looks at the clock.
constexpr int64_t kMeasureChunk = 240;
}  // namespace

RunGifMaker::RunGifMaker(Game& host, const RunRecipe& recipe, const GifCaption& caption)
    : host_(host), recipe_(recipe), caption_(caption) {
  // A rough length for the progress bar until the run has been measured.
  estimatedSteps_ = std::max(1, caption.moves) * 110;
  // Measured with idle clips standing still: quicker, and the same run as
  // the recording of a long one.
  run_ = std::make_unique<OffscreenRun>(host_, recipe_, true);
  if (!picture_.create(kGifWidth, kGifHeight)) {
    fail("cannot create the off-screen picture");
    return;
  }
  worker_ = std::thread([this] { encodeLoop(); });
}

RunGifMaker::~RunGifMaker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopWorker_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void RunGifMaker::fail(const std::string& why) {
  error_ = why;
  phase_ = Phase::Failed;
  run_.reset();
}

bool RunGifMaker::failedInWorker(std::unique_lock<std::mutex>& lock) {
  if (workerError_.empty()) return false;
  std::string why = workerError_;
  lock.unlock();
  fail(why);
  return true;
}

double RunGifMaker::progress() const {
  // Measuring a fifth, drawing and encoding the rest.
  switch (phase_) {
    case Phase::Measure:
      return 0.2 * std::min(0.95, static_cast<double>(run_ ? run_->stepsDone() : 0) / static_cast<double>(estimatedSteps_));
    case Phase::Record:
    case Phase::Drain: {
      const double frames = std::max(1, schedule_.frames);
      const double drawn = nextFrame_ / frames;
      const double encoded = framesEncoded_ / frames;
      return 0.2 + 0.8 * std::min(1.0, 0.5 * drawn + 0.5 * encoded);
    }
    default:
      return 1.0;
  }
}

bool RunGifMaker::work(double budget) {
  sf::Clock clock;
  while (!finished() && clock.getElapsedTime().asSeconds() < budget) {
    switch (phase_) {
      case Phase::Measure: measure(clock, budget); break;
      case Phase::Record: record(clock, budget); break;
      case Phase::Drain: drain(clock, budget); break;
      default: break;
    }
  }
  return finished();
}

void RunGifMaker::measure(const sf::Clock& clock, double budget) {
  while (!run_->ended() && clock.getElapsedTime().asSeconds() < budget) run_->advance(kMeasureChunk, false);
  if (!run_->ended()) return;
  floors_ = run_->floorVisits();
  schedule_ = planGif(run_->stepsDone(), floors_);
  if (!schedule_.steady && measuredStill_) {
    // Shown as played, with its idle clips: measured again that way (a run
    // this short takes a moment), since idle clips may delay an action a little.
    measuredStill_ = false;
    run_ = std::make_unique<OffscreenRun>(host_, recipe_, false);
    return;
  }
  // The recorded pass plays the same run again from its start.
  run_ = std::make_unique<OffscreenRun>(host_, recipe_, schedule_.steady);
  phase_ = Phase::Record;
}

void RunGifMaker::record(const sf::Clock& clock, double budget) {
  while (nextFrame_ < schedule_.frames && clock.getElapsedTime().asSeconds() < budget) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // The worker is behind: wait for room, at most until the budget ends.
      while (static_cast<int>(queue_.size()) >= kQueuedFrames && workerError_.empty()) {
        double left = budget - clock.getElapsedTime().asSeconds();
        if (left <= 0.0) return;
        changed_.wait_for(lock, std::chrono::microseconds(static_cast<int64_t>(left * 1e6)));
      }
      if (failedInWorker(lock)) return;
    }
    const bool last = nextFrame_ == schedule_.frames - 1;
    // The last frame waits for the run's end, even if it came later than measured.
    run_->advance(last ? INT64_MAX : schedule_.step(nextFrame_) - run_->stepsDone());
    // The frame before has been rasterized meanwhile, on the renderer's own
    // threads: reading it now does not wait.
    if (nextFrame_ > 0) readFrame(nextFrame_ - 1);
    drawFrame();
    ++nextFrame_;
  }
  if (nextFrame_ < schedule_.frames) return;
  readFrame(nextFrame_ - 1);
  won_ = run_->won();
  run_.reset();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    noMoreFrames_ = true;
  }
  changed_.notify_all();
  phase_ = Phase::Drain;
}

void RunGifMaker::drawFrame() {
  // The design view straight into the GIF's size: drawing at twice the size
  // and halving looks a little smoother but costs three times as long.
  run_->draw(picture_);
  picture_.setView(picture_.getDefaultView());
  drawGifCaption(picture_, host_, caption_);
  // Hands the drawing to the renderer without waiting for it.
  picture_.display();
}

void RunGifMaker::readFrame(int index) {
  sf::Image picture = picture_.getTexture().copyToImage();
  Frame frame;
  const uint8_t* pixels = picture.getPixelsPtr();
  frame.rgba.assign(pixels, pixels + static_cast<size_t>(kGifWidth) * kGifHeight * 4);
  // Everything is opaque: a picture made of translucent layers keeps its colours.
  for (size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
  frame.delay = index == schedule_.frames - 1 ? kGifFrameCentiseconds + kGifEndHoldCentiseconds : kGifFrameCentiseconds;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(frame));
  }
  changed_.notify_all();
}

void RunGifMaker::drain(const sf::Clock& clock, double budget) {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!workerDone_) {
    double left = budget - clock.getElapsedTime().asSeconds();
    if (left <= 0.0) return;
    changed_.wait_for(lock, std::chrono::microseconds(static_cast<int64_t>(left * 1e6)));
  }
  if (failedInWorker(lock)) return;
  bytes_ = std::move(workerBytes_);
  phase_ = Phase::Done;
}

void RunGifMaker::encodeLoop() {
  GifEncoder encoder(kGifWidth, kGifHeight);
  for (;;) {
    Frame frame;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return stopWorker_ || noMoreFrames_ || !queue_.empty(); });
      if (stopWorker_) return;
      if (queue_.empty()) break;  // no more frames
      frame = std::move(queue_.front());
      queue_.pop_front();
    }
    changed_.notify_all();
    bool ok = encoder.addFrame(frame.rgba.data(), frame.delay);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!ok) {
      workerError_ = encoder.error();
      workerDone_ = true;
      changed_.notify_all();
      return;
    }
    ++framesEncoded_;
  }
  std::vector<uint8_t> out = encoder.finish();
  std::lock_guard<std::mutex> lock(mutex_);
  if (out.empty()) workerError_ = encoder.error().empty() ? "cannot encode the GIF" : encoder.error();
  workerBytes_ = std::move(out);
  workerDone_ = true;
  changed_.notify_all();
}
