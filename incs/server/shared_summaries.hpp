#pragma once
// The part of the boards' summaries that every player shares (each level
// board's count, range, buckets, first rows and developer's row), kept in the
// server's memory as its answer, whole and gzip-compressed, under a tag made
// from the database's count of summary changes. Every player's check asks for
// it: a 304 costs a compare of tags, a 200 a copy. The database is asked
// whether anything changed at most once per interval, however many ask, and
// the answer is made again only when something did: it may be an interval
// behind the boards (an upload's own answer carries its board's part).

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "online/board_summary.hpp"

class BoardStore;

struct SharedSummaryAnswer {
  long long version = -1;
  std::string tag;   // the ETag, quoted; the same on every server of one database
  std::string json;  // the answer whole
  std::string gzip;  // and compressed
  std::vector<BoardSummary> boards;
};

class SharedSummaries {
 public:
  SharedSummaries(BoardStore& store, double intervalSeconds) : store_(store), interval_(intervalSeconds) {}

  // The current answer. Throws as the store does when the database cannot
  // say, unless there is an answer already: that one stays meanwhile.
  std::shared_ptr<const SharedSummaryAnswer> current();

 private:
  using Clock = std::chrono::steady_clock;
  std::shared_ptr<const SharedSummaryAnswer> fresh(Clock::time_point now);

  BoardStore& store_;
  const std::chrono::duration<double> interval_;
  std::mutex refreshing_;  // one asks the database at a time; the others take what there is
  std::mutex lock_;        // current_ and checkedAt_
  std::shared_ptr<const SharedSummaryAnswer> current_;
  Clock::time_point checkedAt_;
};
