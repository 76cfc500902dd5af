/*
 * Runs submitted tasks one at a time, in submission order, on a single background thread. submit
 * queues a task with a shared flag that becomes true once the task has run or been dropped.
 * backlog and waitUntilIdle read the queue and running_ under the same mutex the thread uses.
 * finish lets the thread drain the queue before joining. abandon makes the thread quit after its
 * current task, calling interrupt every 10 ms until it has stopped. After either one, leftover
 * tasks are dropped with their flags set, and later submissions are dropped at once.
 */
#include "online/task_worker.hpp"

#include <chrono>
#include <utility>

TaskWorker::TaskWorker() : thread_([this] { loop(); }) {}

TaskWorker::~TaskWorker() { finish(); }

TaskWorker::Done TaskWorker::submit(Task task) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (stopping_ != Stop::No) {
      // Nothing runs any more: the task is dropped at once.
      done->store(true);
      return done;
    }
    queue_.push_back(Item{std::move(task), done});
  }
  wake_.notify_one();
  return done;
}

size_t TaskWorker::backlog() {
  std::lock_guard<std::mutex> hold(lock_);
  return queue_.size() + running_;
}

void TaskWorker::waitUntilIdle() {
  std::unique_lock<std::mutex> hold(lock_);
  // finished_ also ends the wait, so a caller is not left blocked when the thread quit with tasks
  // still queued after abandon.
  idle_.wait(hold, [&] { return (queue_.empty() && running_ == 0) || finished_.load(); });
}

void TaskWorker::finish() { stop(Stop::Finish, nullptr); }

void TaskWorker::abandon(const std::function<void()>& interrupt) { stop(Stop::Abandon, interrupt); }

void TaskWorker::stop(Stop how, const std::function<void()>& interrupt) {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> hold(lock_);
    // A later finish cannot weaken an earlier abandon, but an abandon overrides a pending finish.
    if (stopping_ == Stop::No || how == Stop::Abandon) stopping_ = how;
  }
  wake_.notify_all();
  if (interrupt)
    while (!finished_.load()) {
      interrupt();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  thread_.join();
  std::lock_guard<std::mutex> hold(lock_);
  for (Item& item : queue_) item.done->store(true);
  queue_.clear();
}

void TaskWorker::loop() {
  for (;;) {
    Item item;
    {
      std::unique_lock<std::mutex> hold(lock_);
      wake_.wait(hold, [&] { return stopping_ != Stop::No || !queue_.empty(); });
      if (stopping_ == Stop::Abandon || queue_.empty()) {
        finished_.store(true);
        idle_.notify_all();
        return;
      }
      item = std::move(queue_.front());
      queue_.pop_front();
      running_ = 1;
    }
    item.task();
    // Done before idle: whoever waited for idle finds every result there.
    item.done->store(true);
    {
      std::lock_guard<std::mutex> hold(lock_);
      running_ = 0;
    }
    idle_.notify_all();
  }
}
