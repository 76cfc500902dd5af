/*
 * Browses published puzzles one page at a time and downloads one puzzle. Platform calls run
 * asynchronously, and their results come back through the two slots into `onListed` and
 * `onFetched`. `changes_` is bumped on every request and result. A finished download waits in
 * `download_` until `takeDownload` hands it over once.
 */
#include "menus/shared_puzzle_browser.hpp"

#include <algorithm>

SharedPuzzleBrowser::SharedPuzzleBrowser(Platform* platform)
    : platform_(platform),
      listSlot_([this](const PuzzlesListed& listed, bool ioFailure) { onListed(listed, ioFailure); }),
      fetchSlot_([this](const PuzzleFetched& fetched, bool ioFailure) { onFetched(fetched, ioFailure); }) {}

void SharedPuzzleBrowser::show(PuzzleSort sort, int page) {
  // Without a platform nothing changes, not even `changes_`.
  if (!platform_) return;
  ++changes_;
  page = std::max(1, page);
  const PlatformCall call = platform_->listPublishedPuzzles(sort, page);
  // Call 0 means the request did not start: the state is Failed and the old sort and page are
  // kept.
  if (call == 0) {
    state_ = State::Failed;
    return;
  }
  sort_ = sort;
  page_ = page;
  state_ = State::Loading;
  listSlot_.bind(*platform_, call);
}

void SharedPuzzleBrowser::onListed(const PuzzlesListed& listed, bool ioFailure) {
  ++changes_;
  if (ioFailure) {
    state_ = State::Failed;
    return;
  }
  // The list shrank under a page past its end: its last page instead.
  if (listed.puzzles.empty() && listed.pages > 0 && page_ > listed.pages) {
    // Asks again for the reported last page, staying Loading.
    show(sort_, listed.pages);
    return;
  }
  puzzles_ = listed.puzzles;
  page_ = std::max(1, listed.page);
  pages_ = std::max(0, listed.pages);
  state_ = State::Listed;
}

bool SharedPuzzleBrowser::fetch(const PublishedPuzzle& puzzle) {
  // Refused without a platform or while `fetching()` holds.
  if (!platform_ || fetching()) return false;
  ++changes_;
  const PlatformCall call = platform_->fetchPublishedPuzzle(puzzle.id);
  fetchingId_ = puzzle.id;
  fetchingTitle_ = puzzle.title;
  // A call that did not start is recorded at once as an I/O failure, and the method still returns
  // true.
  if (call == 0) {
    download_ = Download{puzzle.id, puzzle.title, false, true, {}};
    return true;
  }
  fetchSlot_.bind(*platform_, call);
  return true;
}

void SharedPuzzleBrowser::onFetched(const PuzzleFetched& fetched, bool ioFailure) {
  ++changes_;
  // The download succeeds only when the puzzle was found and no I/O failed.
  download_ = Download{fetchingId_, fetchingTitle_, fetched.found && !ioFailure, ioFailure, fetched.text};
}

std::optional<SharedPuzzleBrowser::Download> SharedPuzzleBrowser::takeDownload() {
  std::optional<Download> taken;
  // Swapping empties `download_`, so each result is taken only once.
  taken.swap(download_);
  return taken;
}
