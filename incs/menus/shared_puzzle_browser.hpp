#pragma once
// The Shared view's talk with the platform: a page of the published puzzles
// in one of three orders, and the download of the one chosen. The results
// come at the platform's pump; the view reads the state at each frame and
// takes a finished download from its own step (entering a puzzle destroys
// the menu, which a platform handler must not do).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/platform.hpp"

class SharedPuzzleBrowser {
 public:
  enum class State {
    Unavailable,  // no platform that shares puzzles, or the player is offline
    Loading,      // a page is on its way
    Listed,       // a page came (it may be empty: nothing is published)
    Failed,       // the platform did not answer
  };
  struct Download {
    std::string id;
    std::string title;
    bool found = false;  // false: the platform has no such puzzle (any more)
    bool failed = false;  // the platform did not answer
    std::string text;    // the shared form
  };

  // platform: null when there is none that shares puzzles.
  explicit SharedPuzzleBrowser(Platform* platform);

  // Asks for a page (1-based) in an order; the current rows stay until it comes.
  void show(PuzzleSort sort, int page);
  void showSort(PuzzleSort sort) { show(sort, 1); }
  void showPage(int page) { show(sort_, page); }
  State state() const { return state_; }
  PuzzleSort sort() const { return sort_; }
  int page() const { return page_; }
  int pages() const { return pages_; }
  const std::vector<PublishedPuzzle>& puzzles() const { return puzzles_; }

  // Starts the download of a puzzle; false while another is on its way.
  bool fetch(const PublishedPuzzle& puzzle);
  bool fetching() const { return fetchSlot_.pending(); }
  const std::string& fetchingTitle() const { return fetchingTitle_; }
  // The download that ended since the last call, once.
  std::optional<Download> takeDownload();
  // Grows whenever something the view draws changed.
  uint64_t changes() const { return changes_; }

 private:
  void onListed(const PuzzlesListed& listed, bool ioFailure);
  void onFetched(const PuzzleFetched& fetched, bool ioFailure);

  Platform* platform_;
  State state_ = State::Unavailable;
  PuzzleSort sort_ = PuzzleSort::New;
  int page_ = 1;
  int pages_ = 0;
  std::vector<PublishedPuzzle> puzzles_;
  std::string fetchingId_, fetchingTitle_;
  std::optional<Download> download_;
  uint64_t changes_ = 0;
  CallSlot<PuzzlesListed> listSlot_;
  CallSlot<PuzzleFetched> fetchSlot_;
};
