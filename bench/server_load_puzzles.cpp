/*
 * Drives the published-puzzles share of a load test against the leaderboard server and checks the
 * stored results afterwards. prepare loads each sample puzzle and copies of it with 1 to 12 random
 * tests, keeps those whose solution is accepted, drops repeated ids, and publishes up to the first
 * ten. run seeds a shared priority queue with each player's browse, win and publish activities at
 * random delays; worker threads take whatever is due, make the HTTP calls through State, and queue
 * that activity again. send times every call by Kind and counts failures, while win records
 * accepted uploads in stored so that mismatched can compare them with the database. Call prepare
 * before run, and call print, figures and mismatched after it.
 */
#include "server_load_puzzles.hpp"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>
#include <queue>
#include <random>
#include <sstream>
#include <thread>

#include "language/puzzle.hpp"
#include "percentile.hpp"

using nlohmann::json;

namespace {
using Clock = std::chrono::steady_clock;

// Kind indexes both ms and kKindNames, so KindCount must stay last and the names must follow the
// same order.
enum Kind { Publish, List, Fetch, PuzzleUpload, SummaryOfBoard, KindCount };
const char* kKindNames[KindCount] = {"publish", "list", "fetch", "puzzle upload", "board summary"};
const char* kSampleNames[] = {"backwards", "basket-totals", "digit-soup", "double-take", "lift-off",
                              "mirror",    "piggy-bank",    "sunny-side", "two-by-two",  "zigzag"};
// Each board is named "puzzle" + id + one of these, and the order matches Variant::scores.
const char* kBoardKinds[3] = {"monsters", "tiles", "moves"};

// A puzzle someone may publish, with its solution as a winner uploads it.
struct Variant {
  std::string form;
  std::string id;
  std::vector<int32_t> words;
  // monsters, tiles, moves, in the order of kBoardKinds.
  int32_t scores[3] = {};
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The sample with another count of random tests: another puzzle (another id), the same solution.
std::string withTests(const std::string& form, int tests) {
  std::istringstream in(form);
  std::string out, line;
  while (std::getline(in, line))
    out += (line.compare(0, 7, "tests: ") == 0 ? "tests: " + std::to_string(tests) : line) + "\n";
  return out;
}
}  // namespace

struct PuzzleMix::State {
  PuzzleMixSettings settings;
  ServerAddress address;
  int players = 0;
  uint32_t firstAccount = 0;
  // Both callbacks take the player's index, 0 to players - 1.
  std::string (*token)(int) = nullptr;
  std::string (*addressOf)(int) = nullptr;

  std::vector<Variant> variants;  // the samples first, then their variants
  std::mutex lock;
  // published and isPublished change together under lock; isPublished keeps a variant from
  // entering published twice.
  std::vector<size_t> published;  // indexes into variants
  std::vector<bool> isPublished;
  // (board, account) -> the score of the last accepted upload
  std::map<std::pair<std::string, uint32_t>, int32_t> stored;
  std::vector<double> ms[KindCount];
  PuzzleMixFigures figures;

  struct Due {
    double at;
    int player;
    int what;  // 0 browse, 1 win, 2 publish
    // The comparison is reversed so that std::priority_queue, a max-heap, gives the earliest at
    // first.
    bool operator<(const Due& o) const { return at > o.at; }
  };

  // One request, timed; the status (0: no answer) and the body.
  int send(httplib::Client& http, Kind kind, int player, const std::string& method, const std::string& path,
           const std::string& body, json& answer) {
    httplib::Headers headers{{"Authorization", "Bearer " + token(player)}, {"X-Forwarded-For", addressOf(player)}};
    auto t0 = Clock::now();
    httplib::Result r = method == "POST" ? http.Post(path, headers, body, "application/json") : http.Get(path, headers);
    double took = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    // A call with no response gets status 0, which is counted as failed below.
    int status = r ? r->status : 0;
    // With exceptions off, an unparseable body becomes a discarded json value instead of throwing.
    answer = r ? json::parse(r->body, nullptr, false) : json();
    // The lock is taken only after the request, so requests run side by side and only the
    // bookkeeping is serialized.
    std::lock_guard<std::mutex> hold(lock);
    ms[kind].push_back(took);
    ++figures.requests;
    if (status < 200 || status >= 300) ++figures.failed;
    return status;
  }

  bool publish(httplib::Client& http, int player, size_t variant) {
    json answer;
    int status =
        send(http, Publish, player, "POST", "/v1/puzzles", json{{"text", variants[variant].form}}.dump(), answer);
    // 200 is accepted as well as 201, so publishing a variant again still counts as success.
    if (status != 201 && status != 200) return false;
    std::lock_guard<std::mutex> hold(lock);
    // Two threads may publish the same variant, and only the first one to get here records it.
    if (!isPublished[variant]) {
      isPublished[variant] = true;
      published.push_back(variant);
      ++figures.published;
    }
    return true;
  }

  void browse(httplib::Client& http, int player, std::mt19937& random) {
    static const char* sorts[] = {"new", "plays", "solved"};
    json page;
    if (send(http, List, player, "GET", std::string("/v1/puzzles?sort=") + sorts[random() % 3], "", page) != 200)
      return;
    // An empty or malformed page ends the browse without a Fetch.
    if (!page.is_object() || !page["puzzles"].is_array() || page["puzzles"].empty()) return;
    const json& chosen = page["puzzles"][random() % page["puzzles"].size()];
    json fetched;
    send(http, Fetch, player, "GET", "/v1/puzzles/" + chosen["id"].get<std::string>(), "", fetched);
  }

  void win(httplib::Client& http, int player, std::mt19937& random) {
    size_t variant;
    {
      std::lock_guard<std::mutex> hold(lock);
      // published can grow while others publish, so the index is read under lock; variants is only
      // filled in prepare.
      if (published.empty()) return;
      variant = published[random() % published.size()];
    }
    const Variant& v = variants[variant];
    // About half the uploads use force-update and the rest use keep-best.
    bool force = random() % 2 == 0;
    // For example, firstAccount 1000 and player 3 give account 1003.
    uint32_t account = firstAccount + static_cast<uint32_t>(player);
    for (int k = 0; k < 3; ++k) {
      std::string board = "puzzle" + v.id + kBoardKinds[k];
      json answer;
      int status = send(
          http, PuzzleUpload, player, "POST", "/v1/boards/" + board + "/entries",
          json{{"score", v.scores[k]}, {"method", force ? "force-update" : "keep-best"}, {"details", v.words}}.dump(),
          answer);
      // Only uploads the server reports as stored are recorded, and each one overwrites the key,
      // so stored holds the last accepted score per board and account.
      if (status == 200 && answer.value("stored", false)) {
        std::lock_guard<std::mutex> hold(lock);
        ++figures.accepted;
        stored[{board, account}] = v.scores[k];
      }
    }
    json summary;
    send(http, SummaryOfBoard, player, "GET", "/v1/boards/puzzle" + v.id + "moves/summary", "", summary);
  }

  void publishNew(httplib::Client& http, int player, std::mt19937& random) {
    size_t variant;
    {
      std::lock_guard<std::mutex> hold(lock);
      std::vector<size_t> left;
      for (size_t i = 0; i < variants.size(); ++i)
        if (!isPublished[i]) left.push_back(i);
      // All published: publishing one again costs the same check and changes nothing.
      variant = left.empty() ? random() % variants.size() : left[random() % left.size()];
    }
    publish(http, player, variant);
  }
};

PuzzleMix::PuzzleMix(PuzzleMixSettings settings, ServerAddress address, int players, uint32_t firstAccount,
                     std::string (*token)(int), std::string (*addressOf)(int))
    : state_(new State) {
  state_->settings = settings;
  state_->address = address;
  state_->players = players;
  state_->firstAccount = firstAccount;
  state_->token = token;
  state_->addressOf = addressOf;
}

PuzzleMix::~PuzzleMix() { delete state_; }

bool PuzzleMix::prepare() {
  State& s = *state_;
  HeadlessRunner runner;
  // The samples as they are, then each with 1 to 12 random tests.
  for (int tests = 0; tests <= 12; ++tests)
    for (const char* name : kSampleNames) {
      std::string form = readFile(std::string(ZARBOLT_SOURCE_DIR "/data/puzzles/src/") + name + ".txt");
      if (tests > 0) form = withTests(form, tests);
      PuzzleLoad load = loadPuzzle(form, runner);
      // Forms that fail to load or have no solution are skipped, and so are rejected verdicts
      // below.
      if (!load.puzzle || !load.puzzle->hasSolution()) continue;
      Variant v;
      v.form = form;
      v.id = load.puzzle->id();
      v.words = packRows(load.puzzle->text().solution, load.puzzle->dark());
      const SolutionVerdict& verdict = load.puzzle->solutionVerdict();
      if (!verdict.accepted) continue;
      v.scores[0] = verdict.monsters;
      v.scores[1] = verdict.tiles;
      v.scores[2] = verdict.moves;
      bool seen = false;
      // Linear scan: a later form whose id matches an earlier one is dropped.
      for (const Variant& other : s.variants) seen = seen || other.id == v.id;
      if (!seen) s.variants.push_back(std::move(v));
    }
  // Sized only once every variant is known, so it stays the same length as variants.
  s.isPublished.assign(s.variants.size(), false);
  httplib::Client http(s.address.url());
  int player = 0;
  // Players are used in turn (0, 1, 2, ...) for at most ten publishes, and the first refusal ends
  // prepare.
  for (size_t i = 0; i < s.variants.size() && i < 10; ++i)
    if (!s.publish(http, player++ % s.players, i)) return false;
  // Setup traffic is wiped from the timings and counters, but published keeps what setup
  // published.
  for (int k = 0; k < KindCount; ++k) s.ms[k].clear();
  s.figures = PuzzleMixFigures{};
  s.figures.published = static_cast<long>(s.published.size());
  std::printf("puzzles: %zu published, %zu variants to publish\n", s.published.size(), s.variants.size());
  return true;
}

void PuzzleMix::run(double seconds) {
  State& s = *state_;
  auto start = Clock::now();
  auto now = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  std::mutex lock;
  std::condition_variable wake;
  std::priority_queue<State::Due> pending;
  // Mean seconds between actions, indexed by Due::what.
  const double every[3] = {s.settings.browseSeconds, s.settings.winSeconds, s.settings.publishSeconds};
  // A fixed seed gives the same first schedule on every run.
  std::mt19937 random(4242);
  for (int p = 0; p < s.players; ++p)
    for (int what = 0; what < 3; ++what)
      pending.push(State::Due{std::exponential_distribution<double>(1 / every[what])(random), p, what});
  bool done = false;
  std::vector<std::thread> workers;
  for (int w = 0; w < s.settings.workers; ++w)
    workers.emplace_back([&, w] {
      httplib::Client http(s.address.url());
      http.set_read_timeout(30, 0);
      // Each worker has its own generator, because a std::mt19937 is not shared across threads.
      std::mt19937 own(static_cast<unsigned>(w) * 31u + 7u);
      for (;;) {
        State::Due due{};
        {
          std::unique_lock<std::mutex> hold(lock);
          for (;;) {
            if (done) return;
            if (!pending.empty() && pending.top().at <= now()) break;
            // A worker that finds the queue empty leaves, even while other workers may still queue
            // items.
            if (pending.empty()) return;
            // Wakes at the top item's time or on a notify, then checks again, since a newly queued
            // item may now be first.
            wake.wait_until(hold, start + std::chrono::microseconds(static_cast<long long>(pending.top().at * 1e6)));
          }
          due = pending.top();
          pending.pop();
        }
        if (due.what == 0) s.browse(http, due.player, own);
        if (due.what == 1) s.win(http, due.player, own);
        if (due.what == 2) s.publishNew(http, due.player, own);
        std::lock_guard<std::mutex> hold(lock);
        double next = now() + std::exponential_distribution<double>(1 / every[due.what])(own);
        // Items that would fall after the end are dropped, so the queue drains toward the end.
        if (next < seconds) pending.push(State::Due{next, due.player, due.what});
        wake.notify_one();
      }
    });
  // After the sleep, done stops every waiting worker, and a worker in the middle of a call
  // finishes it before it sees done.
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  {
    std::lock_guard<std::mutex> hold(lock);
    done = true;
  }
  wake.notify_all();
  for (std::thread& t : workers) t.join();
}

void PuzzleMix::print() const {
  const State& s = *state_;
  std::printf("puzzle mix: %ld requests, %ld failed, %ld published in all, %ld puzzle uploads stored\n",
              s.figures.requests, s.figures.failed, s.figures.published, s.figures.accepted);
  for (int k = 0; k < KindCount; ++k)
    std::printf("  %-14s %8zu  p50 %8.2f  p99 %8.2f  max %8.2f ms\n", kKindNames[k], s.ms[k].size(),
                percentile(s.ms[k], 0.5), percentile(s.ms[k], 0.99), percentile(s.ms[k], 1.0));
}

const PuzzleMixFigures& PuzzleMix::figures() const { return state_->figures; }

// Runs one query per stored key inside a single transaction on its own connection.
long PuzzleMix::mismatched(const std::string& conninfo) const {
  pqxx::connection c(conninfo);
  pqxx::work w(c);
  long out = 0;
  for (const auto& [key, score] : state_->stored) {
    pqxx::result r = w.exec_params(
        "SELECT e.score FROM entries e JOIN boards b ON b.id = e.board WHERE b.name = $1 AND e.account = $2", key.first,
        static_cast<long long>(key.second));
    // Counts a key with no row, with more than one row, or whose score differs from the last
    // accepted upload.
    if (r.size() != 1 || r[0][0].as<int>() != score) ++out;
  }
  return out;
}
