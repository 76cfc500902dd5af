/*
 * Keeps recently used puzzles in memory: `kept_` maps an id to its puzzle and to its node in
 * `order_`, a recency list with the latest used at the front. A hit moves that node to the front.
 * A miss reads the shared text through the caller's function, loads it, and keeps the puzzle only
 * if its id matches, then drops ids from the back while more than `capacity_` are kept. Every
 * change to the map or list happens under `lock_`.
 */
#include "server/puzzle_cache.hpp"

std::shared_ptr<const Puzzle> PuzzleCache::get(const std::string& id,
                                               const std::function<std::optional<std::string>()>& sharedText,
                                               HeadlessRunner& runner) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = kept_.find(id);
    if (it != kept_.end()) {
      // `splice` moves the node itself, so the iterator stored in `Kept::at` stays valid.
      order_.splice(order_.begin(), order_, it->second.at);
      return it->second.puzzle;
    }
  }
  // Read outside the lock: another request may read the same one meanwhile, and the first kept wins.
  std::optional<std::string> text = sharedText();
  if (!text) return nullptr;
  PuzzleLoad load = loadPuzzle(*text, runner);
  // A text that loads to another id is neither kept nor returned, so a lookup never yields a
  // puzzle whose id differs from the one asked for.
  if (!load.puzzle || load.puzzle->id() != id) return nullptr;
  std::shared_ptr<const Puzzle> puzzle(std::move(load.puzzle));
  std::lock_guard<std::mutex> hold(lock_);
  auto it = kept_.find(id);
  if (it != kept_.end()) return it->second.puzzle;
  order_.push_front(id);
  kept_[id] = Kept{puzzle, order_.begin()};
  while (kept_.size() > capacity_) {
    kept_.erase(order_.back());
    order_.pop_back();
  }
  return puzzle;
}

void PuzzleCache::forget(const std::string& id) {
  std::lock_guard<std::mutex> hold(lock_);
  auto it = kept_.find(id);
  if (it == kept_.end()) return;
  order_.erase(it->second.at);
  kept_.erase(it);
}

size_t PuzzleCache::size() {
  std::lock_guard<std::mutex> hold(lock_);
  return kept_.size();
}
