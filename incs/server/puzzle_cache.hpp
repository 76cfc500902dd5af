#pragma once
// Published puzzles parsed once and kept for the uploads on their boards: a
// few hundred at most, the least recently used going first. A puzzle's id is
// the digest of everything that decides its play, so a kept one never
// differs from what its shared form would read as now.

#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "language/puzzle.hpp"

class PuzzleCache {
 public:
  explicit PuzzleCache(size_t capacity = 256) : capacity_(capacity) {}

  // The puzzle of that id: kept, or read from the shared form sharedText
  // gives (nullopt: there is none) and kept. Null when there is no such
  // puzzle or its text does not read.
  std::shared_ptr<const Puzzle> get(const std::string& id,
                                    const std::function<std::optional<std::string>()>& sharedText,
                                    HeadlessRunner& runner);
  // A removed puzzle is no longer kept.
  void forget(const std::string& id);
  size_t size();

 private:
  using Order = std::list<std::string>;  // most recently used first
  struct Kept {
    std::shared_ptr<const Puzzle> puzzle;
    Order::iterator at;
  };
  size_t capacity_;
  std::mutex lock_;
  Order order_;
  std::unordered_map<std::string, Kept> kept_;
};
