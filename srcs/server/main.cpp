// zarbolt-server --db CONNINFO --listen HOST:PORT [--read-db CONNINFO] [--admin-token-file F]
// [--threads N] [--address-rate R] [--address-burst B] [--register-burst N]
// [--write-rate R] [--write-burst B] [--publish-rate R] [--publish-burst B] [--trusted-proxy ADDR] [--max-connections N]
// [--address-connections N] [--request-timeout S] [--idle-timeout S] [--rate-limits shared|local]
// The leaderboard server: creates or upgrades its schema, then serves the API
// until SIGINT or SIGTERM. Port 0 takes a free port; the line "listening on
// URL" on stdout says which. Exit 0 on a signal, 1 when it cannot start, 2 on
// bad usage. The connection string is never printed.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <thread>

#include "server/connection_pool.hpp"
#include "server/http_front.hpp"
#include "server/leaderboard_api.hpp"
#include "server/migrations.hpp"
#include "server/read_connections.hpp"
#include "server/request_processor.hpp"
#include "server/request_log.hpp"
#include "server/token_hash.hpp"

namespace {
struct Usage : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const char* kUsage =
    "usage: zarbolt-server --db CONNINFO --listen HOST:PORT [--read-db CONNINFO] [--admin-token-file FILE] "
    "[--threads N] "
    "[--address-rate PER_SECOND] [--address-burst N] [--register-burst N] [--write-rate PER_SECOND] "
    "[--write-burst N] [--publish-rate PER_SECOND] [--publish-burst N] [--trusted-proxy ADDRESS] [--max-connections N] [--address-connections N] "
    "[--request-timeout SECONDS] [--idle-timeout SECONDS] [--rate-limits shared|local] [--summary-seconds SECONDS]";

double number(const std::string& text, const char* what) {
  try {
    size_t used = 0;
    double v = std::stod(text, &used);
    if (used != text.size() || !(v > 0)) throw Usage("");
    return v;
  } catch (...) {
    throw Usage(std::string(what) + " is not a positive number");
  }
}

// The administrator's token: the first word of the file, which only its owner may read.
std::string readAdminToken(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) throw Usage("cannot read the admin token file");
  if (info.st_mode & 077) throw Usage("the admin token file is readable by others (chmod 600 it)");
  std::ifstream in(path);
  std::string token;
  in >> token;
  if (token.size() < 32 || token.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    throw Usage("the admin token file must hold at least 32 hex digits");
  return token;
}
}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options;
  try {
    for (int i = 1; i < argc; i += 2) {
      std::string name = argv[i];
      if (name.compare(0, 2, "--") != 0 || i + 1 >= argc) throw Usage(kUsage);
      options[name.substr(2)] = argv[i + 1];
    }
    for (const auto& [name, value] : options)
      if (name != "db" && name != "listen" && name != "admin-token-file" && name != "threads" &&
          name != "address-rate" && name != "address-burst" && name != "register-burst" &&
          name != "write-rate" && name != "write-burst" && name != "publish-rate" && name != "publish-burst" &&
          name != "trusted-proxy" && name != "max-connections" &&
          name != "address-connections" && name != "request-timeout" && name != "idle-timeout" &&
          name != "rate-limits" && name != "read-db" && name != "summary-seconds")
        throw Usage("unknown option --" + name);
    if (!options.count("db") || !options.count("listen")) throw Usage(kUsage);
    if (options.count("rate-limits") && options["rate-limits"] != "shared" && options["rate-limits"] != "local")
      throw Usage("--rate-limits is shared or local");
  } catch (const Usage& e) {
    std::cerr << "zarbolt-server: " << e.what() << "\n";
    return 2;
  }

  ServerOptions serverOptions;
  std::string host;
  int port = 0;
  size_t threads = 16;
  FrontLimits frontLimits;
  try {
    const std::string& listen = options["listen"];
    size_t colon = listen.rfind(':');
    if (colon == std::string::npos || colon == 0) throw Usage("--listen is HOST:PORT");
    host = listen.substr(0, colon);
    std::string portText = listen.substr(colon + 1);
    if (portText.empty() || portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(portText) > 65535)
      throw Usage("the port is a number from 0 to 65535");
    port = std::stoi(portText);
    if (options.count("threads")) threads = static_cast<size_t>(number(options["threads"], "--threads"));
    if (options.count("address-rate")) serverOptions.limits.addressPerSecond = number(options["address-rate"], "--address-rate");
    if (options.count("address-burst")) serverOptions.limits.addressBurst = number(options["address-burst"], "--address-burst");
    if (options.count("register-burst"))
      serverOptions.limits.registerBurst = number(options["register-burst"], "--register-burst");
    if (options.count("write-rate")) serverOptions.limits.writePerSecond = number(options["write-rate"], "--write-rate");
    if (options.count("write-burst")) serverOptions.limits.writeBurst = number(options["write-burst"], "--write-burst");
    if (options.count("publish-rate"))
      serverOptions.limits.publishPerSecond = number(options["publish-rate"], "--publish-rate");
    if (options.count("publish-burst"))
      serverOptions.limits.publishBurst = number(options["publish-burst"], "--publish-burst");
    if (options.count("trusted-proxy")) serverOptions.trustedProxy = options["trusted-proxy"];
    // 0: the shared summaries follow every change at once (for tests).
    if (options.count("summary-seconds"))
      serverOptions.sharedSummarySeconds =
          options["summary-seconds"] == "0" ? 0 : number(options["summary-seconds"], "--summary-seconds");
    if (options.count("max-connections"))
      frontLimits.maxConnections = static_cast<size_t>(number(options["max-connections"], "--max-connections"));
    if (options.count("address-connections"))
      frontLimits.connectionsPerAddress =
          static_cast<size_t>(number(options["address-connections"], "--address-connections"));
    if (options.count("request-timeout"))
      frontLimits.requestSeconds = number(options["request-timeout"], "--request-timeout");
    if (options.count("idle-timeout")) frontLimits.idleSeconds = number(options["idle-timeout"], "--idle-timeout");
    if (options.count("admin-token-file"))
      serverOptions.adminTokenDigest = sha256Hex(readAdminToken(options["admin-token-file"]));
  } catch (const Usage& e) {
    std::cerr << "zarbolt-server: " << e.what() << "\n";
    return 2;
  }

  // Signals end the server through this thread, outside any signal handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  try {
    pqxx::connection first(options["db"]);
    int applied = migrate(first);
    if (applied > 0) std::cerr << "zarbolt-server: applied " << applied << " schema migration(s)\n";
  } catch (const pqxx::broken_connection&) {
    std::cerr << "zarbolt-server: the database cannot be reached\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "zarbolt-server: the schema could not be brought up to date: " << e.what() << "\n";
    return 1;
  }

  // A database host that does not answer holds a request for seconds, not for ever.
  setenv("PGCONNECT_TIMEOUT", "3", 0);
  ConnectionPool pool(options["db"], std::max<size_t>(2, threads / 2));
  // Board reads go to the read replica when there is one.
  std::unique_ptr<ReadConnections> reads;
  if (options.count("read-db"))
    reads = std::make_unique<ReadConnections>(pool, options["read-db"], std::max<size_t>(2, threads / 2),
                                              [](const std::string& what) {
                                                std::fprintf(stderr, "zarbolt-server: %s\n", what.c_str());
                                              });
  else
    reads = std::make_unique<ReadConnections>(pool);
  BoardStore store(pool, *reads);
  // The rate limits' own few connections: a check never waits behind an upload's re-score.
  ConnectionPool limitsPool(options["db"], std::max<size_t>(2, threads / 4));
  bool sharedLimits = !options.count("rate-limits") || options["rate-limits"] == "shared";
  LeaderboardApi api(store, serverOptions, sharedLimits ? &limitsPool : nullptr);
  RequestProcessor processor;
  processor.set_payload_max_length(kMaxRequestBody);
  processor.set_keep_alive_timeout(static_cast<time_t>(frontLimits.idleSeconds));
  processor.set_keep_alive_max_count(frontLimits.requestsPerConnection);
  // One line per request: never its headers (tokens) nor its body.
  processor.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    std::fprintf(stderr, "%s\n", requestLogLine(req.method, req.path, res.status).c_str());
  });
  api.install(processor);

  // Every connection is a descriptor: take what the system allows, and keep some for the database.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur < frontLimits.maxConnections + threads + 64)
      frontLimits.maxConnections = files.rlim_cur > threads + 128 ? files.rlim_cur - threads - 64 : 64;
  }
  frontLimits.unboundedAddress = serverOptions.trustedProxy;
  frontLimits.framing.maxBodyBytes = kMaxRequestBody;
  HttpFront front(
      frontLimits, threads,
      [&processor](const std::string& request, const std::string& peer, int peerPort, bool closeAfter) {
        return processor.answer(request, peer, peerPort, closeAfter);
      },
      [](const std::string& method, const std::string& target, int status) {
        std::fprintf(stderr, "%s\n", requestLogLine(method, target, status).c_str());
      });
  std::string error;
  int bound = front.listen(host, port, error);
  if (bound < 0) {
    std::cerr << "zarbolt-server: " << error << "\n";
    return 1;
  }
  std::cout << "listening on http://" << host << ":" << bound << std::endl;

  std::thread stopper([&] {
    int signalNumber = 0;
    sigwait(&stopSignals, &signalNumber);
    front.stop();
  });
  front.run();
  // Serving ended by a signal, or by itself: then the stopper still waits for one.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  std::cerr << "zarbolt-server: stopped\n";
  return 0;
}
