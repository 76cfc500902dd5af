#pragma once
// The one thread that talks to the leaderboard server for the game, so that
// no request ever waits on the game's thread. Tasks run one after the other
// in the order given. After a request that did not reach the server, the
// following tasks fail at once without trying (no pile of timeouts) until a
// probe gets through again.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "online/leaderboard_client.hpp"

class HttpWorker {
 public:
  // The task gets the client, or null while the server is known to be unreachable.
  using Task = std::function<void(LeaderboardClient*)>;
  using Done = std::shared_ptr<const std::atomic<bool>>;

  HttpWorker(const ServerAddress& address, ClientTimeouts timeouts);
  // Ends the request under way, drops the waiting tasks and joins the thread.
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  // The returned flag turns true once the task has run (or was dropped at the end).
  Done submit(Task task, bool probe = false);
  // False from a request that did not reach the server until one does again.
  bool reachable() const { return reachable_.load() != 0; }
  // Tasks waiting or running.
  size_t backlog();

 private:
  struct Item {
    Task task;
    bool probe = false;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void loop();

  LeaderboardClient client_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<Item> queue_;
  size_t running_ = 0;
  bool stopping_ = false;
  std::atomic<int> reachable_{-1};  // -1 not known yet, 0 no, 1 yes
  std::atomic<bool> finished_{false};
  std::thread thread_;
};
