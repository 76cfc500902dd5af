/*
 * Runs each submitted task on worker_ with the shared client, passing nullptr instead of the
 * client when the last request failed, unless the task is a probe.
 */
#include "online/http_worker.hpp"

#include <utility>

HttpWorker::HttpWorker(const ServerAddress& address, ClientTimeouts timeouts) : client_(address, timeouts) {}

HttpWorker::~HttpWorker() {
  worker_.abandon([this] { client_.abort(); });
}

HttpWorker::Done HttpWorker::submit(Task task, bool probe) {
  return worker_.submit([this, task = std::move(task), probe] {
    bool tryIt = probe || reachable_.load() != 0;
    long before = client_.requests();
    task(tryIt ? &client_ : nullptr);
    if (client_.requests() != before) reachable_.store(client_.lastReached() ? 1 : 0);
  });
}
