#pragma once
// The one thread that talks to the leaderboard server for the game, so that
// no request ever waits on the game's thread. Tasks run one after the other
// in the order given. After a request that did not reach the server, the
// following tasks fail at once without trying (no pile of timeouts) until a
// probe gets through again.

#include <atomic>
#include <functional>

#include "online/leaderboard_client.hpp"
#include "online/task_worker.hpp"

class HttpWorker {
 public:
  // The task gets the client, or null while the server is known to be unreachable.
  using Task = std::function<void(LeaderboardClient*)>;
  using Done = TaskWorker::Done;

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
  size_t backlog() { return worker_.backlog(); }

 private:
  LeaderboardClient client_;
  std::atomic<int> reachable_{-1};  // -1 not known yet, 0 no, 1 yes
  TaskWorker worker_;               // last: its thread starts once the client is there
};
