// Load on the leaderboard server from a realistic mix of players, on
// 127.0.0.1 only: starts its own PostgreSQL 15 cluster (durable: a commit
// waits for the disk, as on a real host), optionally a streaming standby for
// the board reads, and zarbolt-server; seeds the boards as if every player had
// already won some levels; then for the given time every player
//   - checks every 5 s, as the game's online check does: the player's own
//     part of the summaries with its tag (a 304 when nothing of theirs or
//     their friends' changed), and the part every player shares only when
//     the answer says its tag moved (the shared part is taken as it comes,
//     not read: the game reads it once per 5 s, the program for every player),
//   - wins now and then (on average every --win seconds): three uploads, half
//     of them forced, each re-scored by the server (the answer carries the
//     board's shared part), then the player's part again for the victory screen,
//   - starts the game again now and then (a session lasts --session seconds
//     on average): the summaries without a tag and the achievements.
// --joined plays the game as it was before the summaries were split: both
// parts in one answer at every check, made for each player.
// --whole-boards plays the game as it was before the summaries: the account
// at each check, and at start and after a victory the boards downloaded whole.
// --puzzles adds the published puzzles' traffic (bench/server_load_puzzles.hpp).
// Each player comes from an address of its own (through --trusted-proxy), so
// the rate limits are the server's defaults, shared through the database
// (--local-limits: kept in the server's memory).
//
//   server_load PLAYERS [SECONDS] [--replica] [--joined] [--local-limits] [--whole-boards] [--workers N]
//               [--server-threads N] [--win S] [--session S] [--puzzles]
//
// Prints the requests per second and the latency p50/p99/max by kind, how
// late the program itself sent (when that grows, the figures are the
// program's, not the server's), the load average, and checks that every
// upload the server accepted is stored exactly once.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <memory>
#include <mutex>
#include <queue>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <unistd.h>

#include "percentile.hpp"
#include "check_command.hpp"
#include "language/level_index.hpp"
#include "language/solution_verdict.hpp"
#include "online/leaderboard_client.hpp"
#include "online/leaderboard_names.hpp"
#include "server/board_store.hpp"
#include "server/board_summaries.hpp"
#include "server/token_hash.hpp"
#include "server_load_puzzles.hpp"
#include "support/postgres_cluster.hpp"
#include "support/postgres_standby.hpp"
#include "support/server_process.hpp"

namespace {
using Clock = std::chrono::steady_clock;
constexpr uint32_t kFirstAccount = 1000;
constexpr double kCheckSeconds = 5;
constexpr int kFriends = 5;

struct Settings {
  int players = 1000;
  double seconds = 120;
  bool replica = false;
  bool wholeBoards = false;
  bool joined = false;
  bool localLimits = false;
  int serverThreads = 0;  // 0: the server's default
  int workers = 256;
  double winSeconds = 180;
  double sessionSeconds = 1200;
  bool puzzles = false;
};

struct Solution {
  int level;
  std::vector<int32_t> words;
  int32_t scores[kBoardKinds];
};

std::vector<Solution> loadSolutions() {
  std::vector<Solution> out;
  HeadlessRunner runner;
  for (int level = 0; level < kLevelCount; ++level) {
    char name[64];
    std::snprintf(name, sizeof name, "%s/data/solutions/level-%02d.txt", ZARBOLT_SOURCE_DIR, level);
    Solution s{level, packSolution(boardMonsterTypes(readBoardFile(name)), isDarkLevel(level)), {}};
    SolutionVerdict v = verifySolution(runner, level, s.words);
    if (!v.accepted) continue;
    s.scores[0] = v.monsters;
    s.scores[1] = v.tiles;
    s.scores[2] = v.moves;
    out.push_back(s);
  }
  return out;
}

// Arrays as one bound text each: numbers, and texts quoted (ours hold no quote nor backslash).
template <class Number>
std::string numberArray(const std::vector<Number>& values) {
  std::string out = "{";
  for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
  return out + "}";
}
std::string textArray(const std::vector<std::string>& values) {
  std::string out = "{";
  for (size_t i = 0; i < values.size(); ++i) out += (i ? ",\"" : "\"") + values[i] + "\"";
  return out + "}";
}

std::string tokenOf(int player) { return sha256Hex("server_load player " + std::to_string(player)); }
// The address the proxy says a player comes from.
std::string addressOf(int p) {
  return "10." + std::to_string((p >> 16) & 255) + "." + std::to_string((p >> 8) & 255) + "." + std::to_string(p & 255);
}

// Every player has won some levels already (most a few, some many) with
// scores at or a little above the reference solution's, and has friends.
void seed(const std::string& conninfo, int players, const std::vector<Solution>& solutions) {
  pqxx::connection c(conninfo);
  pqxx::work w(c);
  std::mt19937 random(12345);
  std::geometric_distribution<int> levelsWon(0.1);
  std::vector<long long> ids;
  std::vector<std::string> names, digests;
  std::vector<long long> entryBoards, entryAccounts, entryScores, friendOf, friendIs;
  std::vector<std::string> entryDetails;
  std::map<std::string, int> boardIds;
  for (const auto& row : w.exec("SELECT name, id FROM boards")) boardIds[row[0].as<std::string>()] = row[1].as<int>();
  for (int p = 0; p < players; ++p) {
    long long id = kFirstAccount + p;
    ids.push_back(id);
    names.push_back("player" + std::to_string(p));
    digests.push_back(sha256Hex(tokenOf(p)));
    int won = std::min<int>(static_cast<int>(solutions.size()), levelsWon(random));
    std::vector<size_t> order(solutions.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    for (int k = 0; k < won; ++k) {
      const Solution& s = solutions[order[static_cast<size_t>(k)]];
      for (int kind = 0; kind < kBoardKinds; ++kind) {
        entryBoards.push_back(boardIds[leaderboardName(s.level, static_cast<BoardKind>(kind))]);
        entryAccounts.push_back(id);
        entryScores.push_back(s.scores[kind] + static_cast<int>(random() % 6));
        entryDetails.push_back(arrayLiteral(s.words));
      }
    }
    for (int f = 0; f < kFriends && players > 1; ++f) {
      long long other = kFirstAccount + static_cast<long long>(random() % static_cast<unsigned>(players));
      if (other == id) continue;
      friendOf.push_back(id);
      friendIs.push_back(other);
    }
  }
  w.exec_params("INSERT INTO accounts(id, name, token_hash) SELECT * FROM unnest($1::bigint[], $2::text[], $3::text[])",
                numberArray(ids), textArray(names), textArray(digests));
  w.exec_params("SELECT setval('account_ids', $1)", static_cast<long long>(kFirstAccount + players));
  w.exec_params(
      "INSERT INTO entries(board, account, score, details, seq) SELECT b, a, s, d::int[], nextval('entry_seq') "
      "FROM unnest($1::int[], $2::bigint[], $3::int[], $4::text[]) AS u(b, a, s, d)",
      numberArray(entryBoards), numberArray(entryAccounts), numberArray(entryScores), textArray(entryDetails));
  w.exec_params("INSERT INTO friends(account, friend) SELECT * FROM unnest($1::bigint[], $2::bigint[]) "
                "ON CONFLICT DO NOTHING",
                numberArray(friendOf), numberArray(friendIs));
  // The boards' summaries, as the server's own writes would have kept them.
  for (const auto& row : w.exec("SELECT id FROM boards")) rebuildBoardSummary(w, row[0].as<int>());
  w.commit();
  pqxx::nontransaction vacuum(c);
  vacuum.exec("VACUUM ANALYZE");
  std::printf("seeded %d players, %zu entries, %zu friendships\n", players, entryBoards.size(), friendOf.size());
}

// The kinds of request measured apart.
enum Kind { StartRequest, Check, Upload, VictoryRead, KindCount };
const char* kKindNames[KindCount] = {"start request", "check", "upload", "victory read"};

struct Samples {
  std::vector<double> ms[KindCount];
  std::vector<double> wholeStart;  // a start's requests together
  std::vector<double> lateness;    // how late the program sent what was due
  long failed[KindCount] = {};
  long accepted = 0;
  long notModified = 0;
};

struct Player {
  int index = 0;
  uint32_t account = 0;
  std::unique_ptr<LeaderboardClient> client;
  std::mt19937 random;
  double nextCheck = 0, nextWin = 0, nextStart = 0;
  std::string summariesTag, sharedTag, playerTag;
  // board -> the score of its last accepted upload
  std::map<std::string, int32_t> stored;
  Samples samples;
};

// CPU seconds (user and system) a process has spent; with its children,
// also those of the processes whose parent it is (a cluster's backends).
double cpuSeconds(pid_t pid, bool withChildren) {
  auto statOf = [](const std::string& path, long& parent, double& seconds) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream fields(text.substr(close + 2));
    std::string state;
    long skip = 0;
    unsigned long user = 0, system = 0;
    fields >> state >> parent;
    for (int i = 0; i < 9; ++i) fields >> skip;
    fields >> user >> system;
    seconds = static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return true;
  };
  double total = 0;
  long parent = 0;
  double seconds = 0;
  if (statOf("/proc/" + std::to_string(pid) + "/stat", parent, seconds)) total += seconds;
  if (!withChildren) return total;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (statOf(entry.path().string() + "/stat", parent, seconds) && parent == pid) total += seconds;
  }
  return total;
}

std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

class LoadRun {
 public:
  LoadRun(const Settings& settings, const ServerAddress& address, const std::vector<Solution>& solutions)
      : settings_(settings), solutions_(solutions), players_(static_cast<size_t>(settings.players)) {
    std::mt19937 random(777);
    for (int p = 0; p < settings.players; ++p) {
      Player& player = players_[static_cast<size_t>(p)];
      player.index = p;
      player.account = kFirstAccount + static_cast<uint32_t>(p);
      player.client = std::make_unique<LeaderboardClient>(address, ClientTimeouts{5000, 30000});
      player.client->setToken(tokenOf(p));
      // An address of its own, as the proxy in front of the server says it.
      player.client->setExtraHeader("X-Forwarded-For", "10." + std::to_string((p >> 16) & 255) + "." +
                                                           std::to_string((p >> 8) & 255) + "." +
                                                           std::to_string(p & 255));
      player.random.seed(static_cast<unsigned>(p) * 7919u + 1);
      // Mid-session: the checks' phases spread over 5 s, the next win and start to come.
      player.nextCheck = std::uniform_real_distribution<double>(0, kCheckSeconds)(random);
      player.nextWin = std::exponential_distribution<double>(1 / settings.winSeconds)(random);
      player.nextStart = std::exponential_distribution<double>(1 / settings.sessionSeconds)(random);
    }
  }

  void run() {
    start_ = Clock::now();
    for (Player& p : players_) schedule(p);
    std::vector<std::thread> workers;
    for (int w = 0; w < settings_.workers; ++w) workers.emplace_back([this] { work(); });
    dispatch();
    for (std::thread& t : workers) t.join();
    elapsed_ = secondsSinceStart();
  }

  double elapsed() const { return elapsed_; }
  std::vector<Player>& players() { return players_; }

 private:
  struct Due {
    double at;
    Player* player;
    bool operator<(const Due& o) const { return at > o.at; }
  };

  double secondsSinceStart() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
  Clock::time_point timeAt(double seconds) const {
    return start_ + std::chrono::microseconds(static_cast<long long>(seconds * 1e6));
  }

  void schedule(Player& p) {
    double at = std::min({p.nextCheck, p.nextWin, p.nextStart});
    if (at >= settings_.seconds) return;
    std::lock_guard<std::mutex> hold(lock_);
    pending_.push(Due{at, &p});
    wake_.notify_one();
  }

  // One thread hands what is due to the workers, in time order.
  void dispatch() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
      if (pending_.empty()) {
        if (busy_ == 0 && ready_.empty()) break;
        wake_.wait_for(hold, std::chrono::milliseconds(50));
        continue;
      }
      Due next = pending_.top();
      if (Clock::now() < timeAt(next.at)) {
        wake_.wait_until(hold, timeAt(next.at));
        continue;
      }
      pending_.pop();
      ready_.push_back(next);
      readyWake_.notify_one();
    }
    done_ = true;
    readyWake_.notify_all();
  }

  void work() {
    for (;;) {
      Due due{};
      {
        std::unique_lock<std::mutex> hold(lock_);
        readyWake_.wait(hold, [&] { return done_ || !ready_.empty(); });
        if (ready_.empty()) return;
        due = ready_.front();
        ready_.pop_front();
        ++busy_;
      }
      Player& p = *due.player;
      p.samples.lateness.push_back(secondsSinceStart() * 1000 - due.at * 1000);
      act(p, due.at);
      {
        std::lock_guard<std::mutex> hold(lock_);
        --busy_;
      }
      schedule(p);
      wake_.notify_one();
    }
  }

  template <class Request>
  Answer timed(Player& p, Kind kind, Request request) {
    auto t0 = Clock::now();
    Answer a = request();
    p.samples.ms[kind].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    // A 304 answers a request that carried the tag of what it already has.
    if (a.reached && a.status == 304)
      ++p.samples.notModified;
    else if (!a.ok())
      ++p.samples.failed[kind];
    return a;
  }

  // Every board's summary, with the tags of the last answers when there are some.
  void summaries(Player& p, Kind kind) {
    if (settings_.joined) {
      SummariesAnswer got;
      Answer a = timed(p, kind, [&] { return p.client->summaries(p.summariesTag, got); });
      if (a.ok() && !got.unchanged) p.summariesTag = got.tag;
      return;
    }
    PlayerSummariesAnswer mine;
    Answer a = timed(p, kind, [&] { return p.client->playerSummaries(p.playerTag, mine); });
    if (a.ok() && !mine.unchanged) p.playerTag = mine.tag;
    if (!a.ok() && a.status != 304) return;
    if (!mine.sharedTag.empty() && mine.sharedTag == p.sharedTag) return;
    SharedSummariesAnswer shared;
    Answer s = timed(p, kind, [&] { return p.client->sharedSummaries(p.sharedTag, shared, false); });
    if (s.ok() && !shared.unchanged) p.sharedTag = shared.tag;
  }

  // What the game sends at its start.
  void startGame(Player& p) {
    LeaderboardClient& c = *p.client;
    if (!settings_.wholeBoards) {
      p.summariesTag.clear();
      p.sharedTag.clear();
      p.playerTag.clear();
      summaries(p, StartRequest);
      std::vector<std::pair<std::string, bool>> achievements;
      timed(p, StartRequest, [&] { return c.achievements(achievements); });
      return;
    }
    // Before the summaries: who it is, the boards, then each board's
    // friends' rows and the whole board for the histograms.
    uint32_t account = 0;
    std::string name;
    timed(p, StartRequest, [&] { return c.me(account, name); });
    std::vector<RemoteBoard> boards;
    timed(p, StartRequest, [&] { return c.boards(boards); });
    for (const RemoteBoard& b : boards) {
      std::vector<StoredEntry> rows;
      timed(p, StartRequest, [&] { return c.entries(b.name, "friends", 0, 0, rows); });
      if (b.count > 0) timed(p, StartRequest, [&] { return c.entries(b.name, "global", 1, b.count, rows); });
    }
  }

  // The online check: is the server there, is the token still good.
  void check(Player& p) {
    if (!settings_.wholeBoards) return summaries(p, Check);
    uint32_t account = 0;
    std::string name;
    timed(p, Check, [&] { return p.client->me(account, name); });
  }

  // A victory: the level's three boards in turn, then the victory screen's histograms.
  void win(Player& p) {
    const Solution& s = solutions_[p.random() % solutions_.size()];
    bool force = p.random() % 2 == 0;
    for (int k = 0; k < kBoardKinds; ++k) {
      std::string board = leaderboardName(s.level, static_cast<BoardKind>(k));
      UploadAnswer up;
      Answer a = timed(p, Upload, [&] { return p.client->upload(board, s.scores[k], force, s.words, up); });
      if (a.ok() && up.stored) {
        ++p.samples.accepted;
        p.stored[board] = s.scores[k];
      }
    }
    if (!settings_.wholeBoards) return summaries(p, VictoryRead);
    for (int k = 0; k < kBoardKinds; ++k) {
      std::vector<StoredEntry> rows;
      std::string board = leaderboardName(s.level, static_cast<BoardKind>(k));
      timed(p, VictoryRead, [&] { return p.client->entries(board, "global", 1, 10000, rows); });
    }
  }

  void act(Player& p, double at) {
    if (at == p.nextStart) {
      auto t0 = Clock::now();
      startGame(p);
      p.samples.wholeStart.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      p.nextStart = secondsSinceStart() + std::exponential_distribution<double>(1 / settings_.sessionSeconds)(p.random);
      p.nextCheck = secondsSinceStart() + kCheckSeconds;
    } else if (at == p.nextWin) {
      win(p);
      p.nextWin = secondsSinceStart() + std::exponential_distribution<double>(1 / settings_.winSeconds)(p.random);
    } else {
      check(p);
      p.nextCheck = at + kCheckSeconds;
    }
  }

  const Settings& settings_;
  const std::vector<Solution>& solutions_;
  std::vector<Player> players_;
  Clock::time_point start_;
  double elapsed_ = 0;
  std::mutex lock_;
  std::condition_variable wake_, readyWake_;
  std::priority_queue<Due> pending_;
  std::deque<Due> ready_;
  int busy_ = 0;
  bool done_ = false;
};

void printKind(const char* name, const std::vector<double>& ms, long failed) {
  std::printf("  %-14s %8zu  p50 %8.2f  p99 %8.2f  max %8.2f ms%s\n", name, ms.size(), percentile(ms, 0.5),
              percentile(ms, 0.99), percentile(ms, 1.0), failed ? ("  failed " + std::to_string(failed)).c_str() : "");
}

bool parseSettings(int argc, char** argv, Settings& s) {
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&] { return i + 1 < argc ? std::atof(argv[++i]) : 0.0; };
    if (a == "--replica")
      s.replica = true;
    else if (a == "--whole-boards")
      s.wholeBoards = true;
    else if (a == "--puzzles")
      s.puzzles = true;
    else if (a == "--joined")
      s.joined = true;
    else if (a == "--local-limits")
      s.localLimits = true;
    else if (a == "--server-threads")
      s.serverThreads = static_cast<int>(value());
    else if (a == "--workers")
      s.workers = static_cast<int>(value());
    else if (a == "--win")
      s.winSeconds = value();
    else if (a == "--session")
      s.sessionSeconds = value();
    else if (a.compare(0, 2, "--") == 0)
      return false;
    else if (positional++ == 0)
      s.players = std::atoi(a.c_str());
    else
      s.seconds = std::atof(a.c_str());
  }
  return s.players > 0 && s.seconds > 0 && s.workers > 0 && s.winSeconds > 0 && s.sessionSeconds > 0;
}
}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!parseSettings(argc, argv, settings)) {
    std::fprintf(stderr,
                 "usage: server_load PLAYERS [SECONDS] [--replica] [--joined] [--local-limits] [--whole-boards] [--workers N] "
                 "[--server-threads N] [--win SECONDS] "
                 "[--session SECONDS] [--puzzles]\n");
    return 2;
  }
  // A connection the server closed is a failed request, not the end of the program.
  signal(SIGPIPE, SIG_IGN);
  PostgresCluster cluster(true);
  if (!cluster.ok() || !cluster.createDatabase("load")) {
    std::fprintf(stderr, "server_load: no PostgreSQL cluster: %s\n", cluster.reason().c_str());
    return 1;
  }
  std::unique_ptr<PostgresStandby> standby;
  std::vector<std::string> options{"--trusted-proxy", "127.0.0.1"};
  if (settings.localLimits) options.insert(options.end(), {"--rate-limits", "local"});
  if (settings.serverThreads > 0) options.insert(options.end(), {"--threads", std::to_string(settings.serverThreads)});
  // Every player keeps a connection open, as the game does.
  options.insert(options.end(), {"--max-connections", std::to_string(settings.players + settings.players / 4 + 64)});
  if (settings.replica) {
    standby = std::make_unique<PostgresStandby>(cluster);
    if (!standby->ok()) {
      std::fprintf(stderr, "server_load: no standby: %s\n", standby->reason().c_str());
      return 1;
    }
    options.insert(options.end(), {"--read-db", standby->conninfo("load")});
  }
  ServerProcess server(ZARBOLT_BINARY_DIR "/zarbolt-server", cluster.conninfo("load"), 0, options);
  if (server.url().empty()) {
    std::fprintf(stderr, "server_load: the server did not start\n");
    return 1;
  }
  std::vector<Solution> solutions = loadSolutions();
  seed(cluster.conninfo("load"), settings.players, solutions);
  long historyBefore = 0;
  {
    pqxx::connection c(cluster.conninfo("load"));
    pqxx::work w(c);
    historyBefore = w.exec("SELECT count(*) FROM uploads")[0][0].as<long>();
  }
  if (standby) std::this_thread::sleep_for(std::chrono::seconds(2));  // the seed reaches the standby

  ServerAddress address;
  parseServerAddress(server.url(), address);
  std::unique_ptr<PuzzleMix> puzzles;
  if (settings.puzzles) {
    puzzles = std::make_unique<PuzzleMix>(PuzzleMixSettings{}, address, settings.players, kFirstAccount, tokenOf,
                                          addressOf);
    if (!puzzles->prepare()) {
      std::fprintf(stderr, "server_load: the sample puzzles could not be published\n");
      return 1;
    }
  }
  // What the server and the database spend, apart from the load program.
  pid_t postmaster = 0;
  {
    pqxx::connection c(cluster.conninfo("load"));
    pqxx::work w(c);
    pid_t backend = w.exec("SELECT pg_backend_pid()")[0][0].as<int>();
    std::ifstream in("/proc/" + std::to_string(backend) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string state;
    fields >> state >> postmaster;
  }
  std::string loadBefore = loadAverage();
  const double serverBefore = cpuSeconds(server.pid(), false), databaseBefore = cpuSeconds(postmaster, true);
  LoadRun run(settings, address, solutions);
  std::thread puzzleThread;
  if (puzzles) puzzleThread = std::thread([&] { puzzles->run(settings.seconds); });
  run.run();
  if (puzzleThread.joinable()) puzzleThread.join();
  const double serverSpent = cpuSeconds(server.pid(), false) - serverBefore;
  const double databaseSpent = cpuSeconds(postmaster, true) - databaseBefore;
  std::string loadAfter = loadAverage();

  Samples all;
  long accepted = 0;
  for (Player& p : run.players()) {
    for (int k = 0; k < KindCount; ++k) {
      all.ms[k].insert(all.ms[k].end(), p.samples.ms[k].begin(), p.samples.ms[k].end());
      all.failed[k] += p.samples.failed[k];
    }
    all.wholeStart.insert(all.wholeStart.end(), p.samples.wholeStart.begin(), p.samples.wholeStart.end());
    all.lateness.insert(all.lateness.end(), p.samples.lateness.begin(), p.samples.lateness.end());
    accepted += p.samples.accepted;
    all.notModified += p.samples.notModified;
  }
  std::vector<double> reads;
  size_t requests = 0;
  for (int k = 0; k < KindCount; ++k) {
    requests += all.ms[k].size();
    if (k != Upload) reads.insert(reads.end(), all.ms[k].begin(), all.ms[k].end());
  }
  long failed = 0;
  for (long f : all.failed) failed += f;
  std::printf("players %d%s%s, %.1f s, load average before %s, after %s\n", settings.players,
              settings.replica ? " (reads from a standby)" : "", settings.wholeBoards ? " (whole boards)" : settings.joined ? " (summaries joined)" : "", run.elapsed(), loadBefore.c_str(), loadAfter.c_str());
  std::printf("requests %zu, %.0f a second, %ld failed, %ld answered 304 (unchanged)\n", requests,
              static_cast<double>(requests) / run.elapsed(), failed, all.notModified);
  std::printf("CPU: the server %.2f s (%.3f ms a request), the database %.2f s (%.3f ms a request), "
              "%.0f%% of a core together\n",
              serverSpent, serverSpent * 1000 / static_cast<double>(std::max<size_t>(requests, 1)), databaseSpent,
              databaseSpent * 1000 / static_cast<double>(std::max<size_t>(requests, 1)),
              (serverSpent + databaseSpent) * 100 / run.elapsed());
  for (int k = 0; k < KindCount; ++k) printKind(kKindNames[k], all.ms[k], all.failed[k]);
  printKind("reads, all", reads, all.failed[StartRequest] + all.failed[Check] + all.failed[VictoryRead]);
  printKind("whole start", all.wholeStart, 0);
  std::printf("  sent late by    p50 %.2f  p99 %.2f  max %.2f ms (the load program's own delay)\n",
              percentile(all.lateness, 0.5), percentile(all.lateness, 0.99), percentile(all.lateness, 1.0));
  if (puzzles) {
    puzzles->print();
    failed += puzzles->figures().failed;
  }
  bool withinGoal = percentile(reads, 0.99) < 250 && percentile(all.ms[Upload], 0.99) < 500 && failed == 0;
  std::printf("reads p99 under 250 ms and uploads p99 under 500 ms, none failed: %s\n", withinGoal ? "yes" : "no");

  // Exactly once: one history row per accepted upload, and each board holds
  // the player's last accepted score.
  pqxx::connection c(cluster.conninfo("load"));
  pqxx::work w(c);
  long history = w.exec("SELECT count(*) FROM uploads")[0][0].as<long>() - historyBefore;
  long mismatched = 0, checked = 0;
  for (Player& p : run.players())
    for (const auto& [board, score] : p.stored) {
      ++checked;
      pqxx::result r = w.exec_params(
          "SELECT e.score FROM entries e JOIN boards b ON b.id = e.board WHERE b.name = $1 AND e.account = $2", board,
          static_cast<long long>(p.account));
      if (r.size() != 1 || r[0][0].as<int>() != score) ++mismatched;
    }
  if (puzzles) {
    accepted += puzzles->figures().accepted;
    mismatched += puzzles->mismatched(cluster.conninfo("load"));
  }
  std::printf("accepted uploads %ld, history rows %ld, entries checked %ld, mismatched %ld\n", accepted, history,
              checked, mismatched);
  bool exactlyOnce = history == accepted && mismatched == 0;
  std::printf("every accepted upload stored exactly once: %s\n", exactlyOnce ? "yes" : "NO");
  return exactlyOnce ? 0 : 1;
}
