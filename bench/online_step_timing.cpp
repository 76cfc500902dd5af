// The game's online step (the platform pump, the 5-second check and the
// leaderboards) against a leaderboard server that is not there, one that holds
// every request for seconds, and one that answers at once:
//   online_step_timing [seconds]     (10 by default, for each case)
// Prints the longest and the 99th-percentile step, which is what a frame pays.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "language/headless_runner.hpp"
#include "online/http_platform.hpp"
#include "online/leaderboard_manager.hpp"
#include "support/temp_folder.hpp"

namespace {
using Clock = std::chrono::steady_clock;

void measure(const char* what, const std::string& url, double seconds) {
  TempFolder folder;
  HeadlessRunner runner;
  OnlineServices services(std::make_unique<HttpPlatform>(url, folder.file("zarbolt.token"), ClientTimeouts{1000, 2000}));
  LeaderboardManager manager(services, runner);
  std::vector<double> steps;
  auto end = Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  int onlineChanges = 0;
  bool wasOnline = services.online();
  while (Clock::now() < end) {
    auto t0 = Clock::now();
    manager.step(1.0 / 60);
    steps.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (services.online() != wasOnline) ++onlineChanges, wasOnline = services.online();
    std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
  }
  std::sort(steps.begin(), steps.end());
  std::printf("%-34s %6zu steps  p99 %.3f ms  max %.3f ms  online at the end: %s\n", what, steps.size(),
              steps[steps.size() * 99 / 100], steps.back(), services.online() ? "yes" : "no");
}
}  // namespace

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  // Nobody listens on port 1 of this machine.
  measure("no server (connection refused)", "http://127.0.0.1:1", seconds);

  httplib::Server slow;
  auto hold = [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    res.status = 503;
  };
  slow.Get(".*", hold);
  slow.Post(".*", hold);
  int slowPort = slow.bind_to_any_port("127.0.0.1");
  std::thread slowThread([&] { slow.listen_after_bind(); });
  measure("a server holding every request 3 s", "http://127.0.0.1:" + std::to_string(slowPort), seconds);
  slow.stop();
  slowThread.join();

  if (const char* url = std::getenv("ZARBOLT_PLATFORM")) measure("the server in ZARBOLT_PLATFORM", url, seconds);
  return 0;
}
