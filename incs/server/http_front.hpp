#pragma once
// The server's sockets. One thread accepts connections and reads every
// request without blocking, within bounds: connections in all and per client
// address, the time a request may take to arrive, the size of its head and
// body. Only a complete request goes to a worker, and this thread writes the
// answer back too, so an idle or slow client holds a socket, never a worker.

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/request_framer.hpp"
#include "server/request_processor.hpp"

struct FrontLimits {
  size_t maxConnections = 4096;
  size_t connectionsPerAddress = 32;
  // Many clients share the trusted proxy's address: it has no per-address bound.
  std::string unboundedAddress;
  double idleSeconds = 10;     // a kept-alive connection waits this long for its next request
  double requestSeconds = 10;  // from a request's first byte to its last
  double writeSeconds = 10;    // for an answer to leave, however slowly the client reads
  size_t requestsPerConnection = 100;
  FramerLimits framing;
};

class HttpFront {
 public:
  using Answerer = std::function<RequestProcessor::Answer(const std::string& request, const std::string& peerAddress,
                                                          int peerPort, bool closeAfter)>;
  // Told of every request the front answers itself (method and target "-" when unknown).
  using RefusalLog = std::function<void(const std::string& method, const std::string& target, int status)>;

  HttpFront(FrontLimits limits, size_t workers, Answerer answerer, RefusalLog log);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // Listens on HOST:PORT (0: a free port). Returns the port, or -1 with error set.
  int listen(const std::string& host, int port, std::string& error);
  // Serves until stop().
  void run();
  // Safe from any thread.
  void stop();

 private:
  struct Connection;
  struct Finished {
    uint64_t id;
    RequestProcessor::Answer answer;
  };

  void acceptAll();
  void onReadable(Connection& c);
  bool consume(Connection& c, const char* data, size_t size);
  void dispatch(Connection& c);
  void takeAnswers();
  void startWriting(Connection& c, std::string bytes, bool closeAfter);
  void flush(Connection& c);
  void startReading(Connection& c);
  void refuse(Connection& c, int status, const std::string& reason);
  void drain(Connection& c);
  void sweep();
  void watch(Connection& c, uint32_t events);
  void closeConnection(Connection& c);
  void wake();

  FrontLimits limits_;
  size_t workers_;
  Answerer answerer_;
  RefusalLog log_;
  int listen_ = -1, epoll_ = -1, wake_ = -1;
  bool acceptPaused_ = false;
  std::chrono::steady_clock::time_point acceptResumes_;
  std::atomic<bool> stopping_{false};
  std::unique_ptr<httplib::ThreadPool> pool_;
  uint64_t nextId_ = 2;
  std::unordered_map<uint64_t, std::unique_ptr<Connection>> connections_;
  std::map<std::string, size_t> perAddress_;
  std::mutex finishedMutex_;
  std::vector<Finished> finished_;
};
