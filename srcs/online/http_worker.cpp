#include "online/http_worker.hpp"

#include <chrono>
#include <utility>

HttpWorker::HttpWorker(const ServerAddress& address, ClientTimeouts timeouts)
    : client_(address, timeouts), thread_([this] { loop(); }) {}

HttpWorker::~HttpWorker() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  // A request may start just after an abort: abort until the thread is out.
  while (!finished_.load()) {
    client_.abort();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  thread_.join();
  for (Item& item : queue_) item.done->store(true);
}

HttpWorker::Done HttpWorker::submit(Task task, bool probe) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  {
    std::lock_guard<std::mutex> hold(lock_);
    queue_.push_back(Item{std::move(task), probe, done});
  }
  wake_.notify_one();
  return done;
}

size_t HttpWorker::backlog() {
  std::lock_guard<std::mutex> hold(lock_);
  return queue_.size() + running_;
}

void HttpWorker::loop() {
  for (;;) {
    Item item;
    {
      std::unique_lock<std::mutex> hold(lock_);
      wake_.wait(hold, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) {
        finished_.store(true);
        return;
      }
      item = std::move(queue_.front());
      queue_.pop_front();
      running_ = 1;
    }
    bool tryIt = item.probe || reachable_.load() != 0;
    long before = client_.requests();
    item.task(tryIt ? &client_ : nullptr);
    if (client_.requests() != before) reachable_.store(client_.lastReached() ? 1 : 0);
    {
      std::lock_guard<std::mutex> hold(lock_);
      running_ = 0;
    }
    item.done->store(true);
  }
}
