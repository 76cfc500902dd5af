/*
 * Caches one answer covering all shared board summaries. It is rechecked against the database at
 * most once per `interval_`. `refreshing_` lets one request refresh at a time while the others are
 * given the last answer, and only the very first request, with no answer yet, waits. `lock_`
 * guards `current_` and `checkedAt_`.
 */
#include "server/shared_summaries.hpp"

#include "server/board_store.hpp"
#include "server/gzip_text.hpp"
#include "server/summary_json.hpp"

std::shared_ptr<const SharedSummaryAnswer> SharedSummaries::fresh(Clock::time_point now) {
  std::lock_guard<std::mutex> hold(lock_);
  if (current_ && now - checkedAt_ < interval_) return current_;
  return nullptr;
}

std::shared_ptr<const SharedSummaryAnswer> SharedSummaries::current() {
  if (auto answer = fresh(Clock::now())) return answer;
  std::unique_lock<std::mutex> refresh(refreshing_, std::try_to_lock);
  if (!refresh.owns_lock()) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (current_) return current_;  // another request is asking the database
    }
    refresh.lock();  // the very first answer: wait for it
  }
  const Clock::time_point now = Clock::now();
  // Another request may have refreshed while this one waited on `refreshing_`.
  if (auto answer = fresh(now)) return answer;
  std::shared_ptr<const SharedSummaryAnswer> known;
  {
    std::lock_guard<std::mutex> hold(lock_);
    known = current_;
  }
  long long version = 0;
  std::vector<BoardSummary> boards;
  try {
    // Passes the version already held, or -1 when there is none. A false return means nothing
    // changed, and then only `checkedAt_` moves forward.
    if (!store_.sharedSummaries(known ? known->version : -1, version, boards)) {
      std::lock_guard<std::mutex> hold(lock_);
      checkedAt_ = now;
      return current_;
    }
  } catch (...) {
    // A failed check keeps serving the last answer, and the error reaches the caller only when
    // there is none.
    if (known) return known;
    throw;
  }
  auto answer = std::make_shared<SharedSummaryAnswer>();
  answer->version = version;
  // The version in quotes, like an entity tag: version 42 gives "\"s42\"".
  answer->tag = "\"s" + std::to_string(version) + "\"";
  answer->json = sharedSummariesJson(boards);
  answer->gzip = gzipText(answer->json);
  answer->boards = std::move(boards);
  std::lock_guard<std::mutex> hold(lock_);
  current_ = answer;
  checkedAt_ = now;
  return current_;
}
