// The game's online step (the platform pump, the 5-second check and the
// leaderboards) against a leaderboard server that is not there, one that holds
// every request for seconds, one that answers at once, and against the local
// database while the player wins a level every second:
//   online_step_timing [seconds]     (10 by default, for each case)
// Prints the longest and the 99th-percentile step, which is what a frame pays.
// The local database is made in the working folder: run it on the disk the
// game saves to (a memory file system would make every commit's sync free).
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "language/grid.hpp"
#include "language/headless_runner.hpp"
#include "online/http_platform.hpp"
#include "online/leaderboard_manager.hpp"
#include "online/platform_database.hpp"
#include "online/sqlite_platform.hpp"
#include "support/temp_folder.hpp"

namespace {
using Clock = std::chrono::steady_clock;

// Steps the online part 60 times a second for the time given; act runs
// before each step with the step's number.
void measure(const char* what, OnlineServices& services, double seconds,
             const std::function<void(LeaderboardManager&, int)>& act = nullptr) {
  HeadlessRunner runner;
  LeaderboardManager manager(services, runner);
  std::vector<double> steps;
  auto end = Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  while (Clock::now() < end) {
    auto t0 = Clock::now();
    if (act) act(manager, static_cast<int>(steps.size()));
    manager.step(1.0 / 60);
    steps.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
  }
  // The first second holds the start's 126 lookups and downloads.
  double laterMax = steps.size() > 60 ? *std::max_element(steps.begin() + 60, steps.end()) : 0;
  std::sort(steps.begin(), steps.end());
  std::printf("%-40s %5zu steps  p99 %.3f ms  max %.3f ms  max after the first second %.3f ms  online: %s\n", what,
              steps.size(), steps[steps.size() * 99 / 100], steps.back(), laterMax,
              services.online() ? "yes" : "no");
}

void measureServer(const char* what, const std::string& url, double seconds) {
  TempFolder folder;
  OnlineServices services(std::make_unique<HttpPlatform>(url, folder.file("zarbolt.token"), ClientTimeouts{1000, 2000}));
  measure(what, services, seconds);
}

// Level A won once a second with the same two monsters: each victory ties its
// three rows, so all three are written again (forced), and each written board
// is looked up and downloaded again, as in the game.
void measureLocal(double seconds) {
  TempFolder folder(std::filesystem::current_path());
  const std::string path = folder.file("platform.db");
  {
    auto db = PlatformDatabase::open(path, true);
    if (!db || !db->createSchema()) {
      std::printf("the local database: cannot create %s\n", path.c_str());
      return;
    }
  }
  std::vector<int> types(kCells, 0);
  types[0] = monsterTypeOfCharacter('&');
  types[1] = monsterTypeOfCharacter('.');
  const std::vector<int32_t> solution = packSolution(types, false);
  int victories = 0;
  {
    OnlineServices services(std::make_unique<SqlitePlatform>(path));
    measure("the local database, a victory a second", services, seconds, [&](LeaderboardManager& m, int step) {
      if (step % 60 != 30) return;
      m.submitScores(0, solution);
      ++victories;
    });
  }
  auto db = PlatformDatabase::open(path, false);
  std::vector<StoredEntry> rows;
  BoardHandle board = 0;
  bool found = false;
  if (db && db->findBoard("level0moves", board, found) && found) db->entries(board, rows);
  std::printf("%d victories; level0moves holds %zu row(s) after the end\n", victories, rows.size());
}
}  // namespace

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  measureLocal(seconds);
  // Nobody listens on port 1 of this machine.
  measureServer("no server (connection refused)", "http://127.0.0.1:1", seconds);

  httplib::Server slow;
  auto hold = [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    res.status = 503;
  };
  slow.Get(".*", hold);
  slow.Post(".*", hold);
  int slowPort = slow.bind_to_any_port("127.0.0.1");
  std::thread slowThread([&] { slow.listen_after_bind(); });
  measureServer("a server holding every request 3 s", "http://127.0.0.1:" + std::to_string(slowPort), seconds);
  slow.stop();
  slowThread.join();

  if (const char* url = std::getenv("ZARBOLT_PLATFORM")) measureServer("the server in ZARBOLT_PLATFORM", url, seconds);
  return 0;
}
