#pragma once
// A thread of its own that runs tasks one after the other, in the order they
// were given, so that slow work (a request to a server, a database commit)
// never waits on the game's thread. Each backend wraps it with what its tasks
// need (an HTTP client, a database connection).

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TaskWorker {
 public:
  using Task = std::function<void()>;
  using Done = std::shared_ptr<const std::atomic<bool>>;

  TaskWorker();
  // Finishes the tasks already given (see finish).
  ~TaskWorker();
  TaskWorker(const TaskWorker&) = delete;
  TaskWorker& operator=(const TaskWorker&) = delete;

  // The returned flag turns true once the task has run (or was dropped by abandon).
  Done submit(Task task);
  // Tasks waiting or running.
  size_t backlog();
  // Returns once every task given so far has run (for tests and timing programs).
  void waitUntilIdle();
  // Runs every task given so far, then joins the thread; later tasks are dropped.
  void finish();
  // Drops the waiting tasks and calls interrupt until the one under way has
  // returned (a request may start just after an interrupt), then joins.
  void abandon(const std::function<void()>& interrupt);

 private:
  struct Item {
    Task task;
    std::shared_ptr<std::atomic<bool>> done;
  };
  enum class Stop { No, Finish, Abandon };
  void loop();
  void stop(Stop how, const std::function<void()>& interrupt);

  std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Item> queue_;
  size_t running_ = 0;
  Stop stopping_ = Stop::No;
  std::atomic<bool> finished_{false};
  std::thread thread_;
};
