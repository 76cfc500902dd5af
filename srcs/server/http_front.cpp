/*
 * An epoll loop on one thread that accepts HTTP connections, frames requests with RequestFramer,
 * hands each complete request to a worker pool and writes the answers back. A connection moves
 * from Reading to Working, then Writing, and back to Reading, or on to Draining when it is to
 * close. Workers never touch connections: they push results into finished_ under finishedMutex_
 * and wake the loop through the eventfd. sweep runs every 100 ms to enforce each phase's deadline
 * and to resume accepting after a descriptor shortage. Connection caps, total and per address, are
 * applied at accept time with an immediate 503.
 */
#include "server/http_front.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>

#include "server/listen_socket.hpp"

namespace {
using Clock = std::chrono::steady_clock;

// Connections are registered with their id as the epoll tag, so ids must never be 0 or 1 or their
// events would be taken for the listener or the wake-up.
constexpr uint64_t kListenTag = 0, kWakeTag = 1;
constexpr size_t kReadChunk = 16 * 1024;
// After a refusal the rest of what the client sends is read and dropped for a
// moment, so that our answer is not lost to a reset; then the socket closes.
constexpr size_t kMaxDrainBytes = 1 << 20;
// Upper bound on Draining, with kMaxDrainBytes as the byte bound.
constexpr double kDrainSeconds = 2;
constexpr auto kSweepInterval = std::chrono::milliseconds(100);

// Turns fractional seconds into a steady-clock deadline: after(0.1) is 100 ms from now.
Clock::time_point after(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Any status not listed, 500 included, gets "Internal Server Error".
const char* statusText(int status) {
  switch (status) {
    case 400: return "Bad Request";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Internal Server Error";
  }
}

// An answer of the front's own, in the API's form: {"error": reason}; the connection closes after it.
std::string refusal(int status, const std::string& reason) {
  std::string body = nlohmann::json{{"error", reason}}.dump();
  return "HTTP/1.1 " + std::to_string(status) + " " + statusText(status) +
         "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// %g drops trailing zeros, so 30.0 prints as "30" in the 408 message.
std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", s);
  return text;
}

// The client's address as the API sees it (an IPv4 client on an IPv6 socket as plain IPv4).
std::string peerAddress(const sockaddr_storage& address, int& port) {
  // Stays empty, and port unchanged, for a family that is neither IPv4 nor IPv6.
  char text[INET6_ADDRSTRLEN] = "";
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    // A mapped address ::ffff:a.b.c.d carries the IPv4 address in its last four bytes, from byte
    // 12.
    if (IN6_IS_ADDR_V4MAPPED(&v6.sin6_addr))
      inet_ntop(AF_INET, &v6.sin6_addr.s6_addr[12], text, sizeof text);
    else
      inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  return text;
}
}  // namespace

// Per-connection state, owned by connections_ and touched only on the loop's thread.
struct HttpFront::Connection {
  enum class Phase { Reading, Working, Writing, Draining };

  uint64_t id = 0;
  int fd = -1;
  std::string address;
  int port = 0;
  Phase phase = Phase::Reading;
  uint32_t watched = 0;  // the epoll events asked for; 0: not in the epoll set
  RequestFramer framer;
  // Set at the first byte of a request: from then the deadline is the request limit rather than
  // the idle one.
  bool requestStarted = false;
  std::string pending;  // bytes read past a complete request: the start of the next one
  std::string out;
  size_t sent = 0;
  bool closeAfter = false;
  // Requests dispatched on this connection, compared with requestsPerConnection.
  size_t served = 0;
  // Bytes thrown away while Draining; past kMaxDrainBytes the socket closes.
  size_t drained = 0;
  // Its meaning follows the phase; sweep ignores it while Working.
  Clock::time_point deadline;
};

HttpFront::HttpFront(FrontLimits limits, size_t workers, Answerer answerer, RefusalLog log)
    : limits_(std::move(limits)), workers_(workers), answerer_(std::move(answerer)), log_(std::move(log)) {}

HttpFront::~HttpFront() {
  for (auto& [id, c] : connections_) ::close(c->fd);
  for (int fd : {listen_, epoll_, wake_})
    if (fd >= 0) ::close(fd);
}

// Returns the port openListenSocket reports as bound, or -1 with error filled in.
int HttpFront::listen(const std::string& host, int port, std::string& error) {
  int bound = 0;
  listen_ = openListenSocket(host, port, bound, error);
  if (listen_ < 0) return -1;
  epoll_ = epoll_create1(EPOLL_CLOEXEC);
  wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (epoll_ < 0 || wake_ < 0) {
    error = "cannot set up the event loop";
    return -1;
  }
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.u64 = kListenTag;
  // Both are level-triggered, so a socket with more to accept or read reports again on the next
  // wait.
  epoll_ctl(epoll_, EPOLL_CTL_ADD, listen_, &event);
  event.data.u64 = kWakeTag;
  epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
  return bound;
}

// The eventfd write makes epoll_wait return at once instead of after up to 100 ms.
void HttpFront::stop() {
  stopping_ = true;
  wake();
}

void HttpFront::wake() {
  uint64_t one = 1;
  // A failed write is ignored: a counter that cannot grow is already nonzero, so the loop will
  // wake anyway.
  ssize_t ignored = ::write(wake_, &one, sizeof one);
  (void)ignored;
}

void HttpFront::run() {
  // The pool exists only while run does, so dispatch works only inside the loop.
  pool_ = std::make_unique<httplib::ThreadPool>(workers_);
  epoll_event events[128];
  Clock::time_point lastSweep = Clock::now();
  while (!stopping_) {
    // The timeout lets sweep run even when no event arrives.
    int n = epoll_wait(epoll_, events, 128, static_cast<int>(kSweepInterval.count()));
    // On EINTR n is negative, so the event loop below does nothing and the wait repeats.
    if (n < 0 && errno != EINTR) break;
    for (int i = 0; i < n; ++i) {
      uint64_t tag = events[i].data.u64;
      if (tag == kListenTag) {
        acceptAll();
      } else if (tag == kWakeTag) {
        uint64_t count = 0;
        // Reading resets the eventfd counter, so the level-triggered event stops firing.
        ssize_t ignored = ::read(wake_, &count, sizeof count);
        (void)ignored;
        takeAnswers();
      } else {
        auto found = connections_.find(tag);
        if (found == connections_.end()) continue;  // closed earlier in this round
        Connection& c = *found->second;
        if (c.phase == Connection::Phase::Reading) onReadable(c);
        else if (c.phase == Connection::Phase::Writing) flush(c);
        else if (c.phase == Connection::Phase::Draining) drain(c);
      }
    }
    if (Clock::now() - lastSweep >= kSweepInterval) {
      lastSweep = Clock::now();
      sweep();
    }
  }
  // Requests already with a worker finish; their answers go out if the socket takes them at once.
  pool_->shutdown();
  // Answers from the finished workers are sent; flush registers no EPOLLOUT while stopping, so
  // whatever the socket does not take at once is dropped.
  takeAnswers();
  pool_.reset();
}

void HttpFront::acceptAll() {
  for (;;) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    int fd = accept4(listen_, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      // ECONNABORTED means that client left before being accepted; the next one is tried.
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // Out of descriptors: stop listening a moment rather than spin on the ready socket.
        epoll_ctl(epoll_, EPOLL_CTL_DEL, listen_, nullptr);
        acceptPaused_ = true;
        // sweep adds the listener back once this time passes.
        acceptResumes_ = after(0.1);
      }
      return;
    }
    int port = 0;
    std::string peer = peerAddress(address, port);
    // The unbounded address skips the per-address cap but still counts toward maxConnections.
    bool bounded = peer != limits_.unboundedAddress;
    auto same = perAddress_.find(peer);
    const char* full = nullptr;
    if (connections_.size() >= limits_.maxConnections)
      full = "the server has too many connections; try again later";
    else if (bounded && same != perAddress_.end() && same->second >= limits_.connectionsPerAddress)
      full = "too many connections from this address";
    if (full) {
      std::string answer = refusal(503, full);
      // One non-blocking try: whatever the socket does not take at once is lost when it closes.
      ssize_t ignored = send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      (void)ignored;
      ::close(fd);
      log_("-", "-", 503);
      continue;
    }
    int yes = 1;
    // Disables Nagle's delay so short answers leave at once.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    auto c = std::make_unique<Connection>();
    c->id = nextId_++;
    c->fd = fd;
    c->address = peer;
    c->port = port;
    c->framer = RequestFramer(limits_.framing);
    c->deadline = after(limits_.idleSeconds);
    ++perAddress_[peer];
    Connection& added = *c;
    // added stays valid after the move, since the map's unique_ptr still owns the same object.
    connections_.emplace(c->id, std::move(c));
    watch(added, EPOLLIN);
  }
}

void HttpFront::onReadable(Connection& c) {
  char buffer[kReadChunk];
  for (;;) {
    // Stops as soon as consume returns false; bytes still in the kernel are read when startReading
    // watches EPOLLIN again.
    ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
    if (n > 0) {
      if (!consume(c, buffer, static_cast<size_t>(n))) return;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // The client left, or shut its side before a whole request came: nothing to answer.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) closeConnection(c);
    return;
  }
}

// Feeds bytes to the connection's request; false once it stops reading (a request complete or refused).
bool HttpFront::consume(Connection& c, const char* data, size_t size) {
  // used is how much of the chunk the framer took; the rest after a complete request becomes
  // pending.
  size_t used = c.framer.feed(data, size);
  if (!c.requestStarted && c.framer.started()) {
    c.requestStarted = true;
    c.deadline = after(limits_.requestSeconds);
  }
  switch (c.framer.state()) {
    case RequestFramer::State::Reading:
      // The interim 100 Continue is one best-effort send; it is lost if the socket cannot take it
      // at once.
      if (c.framer.takeContinue()) {
        static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
        ssize_t ignored = send(c.fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        (void)ignored;
      }
      return true;
    case RequestFramer::State::Refused:
      refuse(c, c.framer.refusalStatus(), c.framer.refusalReason());
      return false;
    case RequestFramer::State::Complete:
      c.pending.assign(data + used, size - used);
      dispatch(c);
      return false;
  }
  return false;
}

void HttpFront::dispatch(Connection& c) {
  c.phase = Connection::Phase::Working;
  watch(c, 0);
  // With requestsPerConnection at 100, the 100th request is answered with closeAfter set.
  bool closeAfter = ++c.served >= limits_.requestsPerConnection || stopping_;
  // Only the id and copies cross to the worker, so it never touches loop state; takeAnswers drops
  // answers for ids no longer in connections_.
  pool_->enqueue([this, id = c.id, request = c.framer.request(), address = c.address, port = c.port, closeAfter] {
    Finished done{id, {}};
    try {
      done.answer = answerer_(request, address, port, closeAfter);
    } catch (...) {
      // A throwing answerer still gets a reply, a 500 that closes the connection.
      done.answer = {refusal(500, "the server failed to answer"), true};
    }
    {
      std::lock_guard<std::mutex> lock(finishedMutex_);
      finished_.push_back(std::move(done));
    }
    // Woken after the push, so takeAnswers finds the answer.
    wake();
  });
}

void HttpFront::takeAnswers() {
  std::vector<Finished> done;
  {
    std::lock_guard<std::mutex> lock(finishedMutex_);
    // Swapping out the list keeps workers from waiting on the lock while answers are written.
    done.swap(finished_);
  }
  for (Finished& f : done) {
    auto found = connections_.find(f.id);
    if (found != connections_.end()) startWriting(*found->second, std::move(f.answer.bytes), f.answer.close);
  }
}

void HttpFront::startWriting(Connection& c, std::string bytes, bool closeAfter) {
  c.phase = Connection::Phase::Writing;
  c.out = std::move(bytes);
  c.sent = 0;
  // While stopping, every answer closes its connection.
  c.closeAfter = closeAfter || stopping_;
  c.deadline = after(limits_.writeSeconds);
  flush(c);
}

void HttpFront::flush(Connection& c) {
  while (c.sent < c.out.size()) {
    ssize_t n = send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
    if (n > 0) {
      c.sent += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // While stopping, EPOLLOUT is not requested: run is about to exit and the rest of the answer
      // is dropped.
      if (!stopping_) watch(c, EPOLLOUT);
      return;
    } else {
      closeConnection(c);
      return;
    }
  }
  // Swapping with an empty string frees the buffer, not just its contents.
  std::string().swap(c.out);
  if (!c.closeAfter) {
    startReading(c);
    return;
  }
  // Sends FIN but keeps reading, so that unread client bytes do not make the close reset the
  // connection.
  shutdown(c.fd, SHUT_WR);
  c.phase = Connection::Phase::Draining;
  c.drained = 0;
  c.deadline = after(kDrainSeconds);
  watch(c, EPOLLIN);
  // Bytes may already be waiting; level-triggered EPOLLIN also reports them if this pass leaves
  // any.
  drain(c);
}

void HttpFront::startReading(Connection& c) {
  c.phase = Connection::Phase::Reading;
  // Each request gets a fresh framer.
  c.framer = RequestFramer(limits_.framing);
  c.requestStarted = false;
  c.deadline = after(limits_.idleSeconds);
  watch(c, EPOLLIN);
  // A request sent right behind the last one is served now, not dropped.
  if (!c.pending.empty()) {
    std::string next = std::move(c.pending);
    // Cleared explicitly because a moved-from string's contents are unspecified.
    c.pending.clear();
    // consume may dispatch or refuse at once; its result is not needed here since nothing else is
    // read.
    consume(c, next.data(), next.size());
  }
}

void HttpFront::refuse(Connection& c, int status, const std::string& reason) {
  // Method and target are logged as "-" when the framer parsed none.
  log_(c.framer.method().empty() ? "-" : c.framer.method(), c.framer.target().empty() ? "-" : c.framer.target(),
       status);
  // Dropping pending keeps a request queued behind a refused one from being served.
  c.pending.clear();
  startWriting(c, refusal(status, reason), true);
}

void HttpFront::drain(Connection& c) {
  char buffer[kReadChunk];
  for (;;) {
    ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
    if (n > 0) {
      c.drained += static_cast<size_t>(n);
      // A closed peer (n of 0), a read error or going past kMaxDrainBytes all end in
      // closeConnection.
      if (c.drained <= kMaxDrainBytes) continue;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return;
    }
    closeConnection(c);
    return;
  }
}

void HttpFront::sweep() {
  Clock::time_point now = Clock::now();
  if (acceptPaused_ && now >= acceptResumes_) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = kListenTag;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, listen_, &event);
    acceptPaused_ = false;
  }
  std::vector<uint64_t> late;
  for (const auto& [id, c] : connections_)
    if (c->phase != Connection::Phase::Working && now >= c->deadline) late.push_back(id);
  for (uint64_t id : late) {
    Connection& c = *connections_.at(id);
    // A request that has begun gets a 408 answer; an idle, writing or draining connection past its
    // deadline is closed silently.
    if (c.phase == Connection::Phase::Reading && c.requestStarted)
      refuse(c, 408, "the request did not arrive within " + seconds(limits_.requestSeconds) + " s");
    else
      closeConnection(c);
  }
}

void HttpFront::watch(Connection& c, uint32_t events) {
  // Unchanged interest means no epoll_ctl call.
  if (events == c.watched) return;
  epoll_event event{};
  event.events = events;
  event.data.u64 = c.id;
  // Interest 0 removes the socket from the set; watched 0 means the next interest needs ADD rather
  // than MOD.
  if (events == 0)
    epoll_ctl(epoll_, EPOLL_CTL_DEL, c.fd, nullptr);
  else
    epoll_ctl(epoll_, c.watched == 0 ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, c.fd, &event);
  c.watched = events;
}

void HttpFront::closeConnection(Connection& c) {
  if (c.watched) epoll_ctl(epoll_, EPOLL_CTL_DEL, c.fd, nullptr);
  ::close(c.fd);
  auto same = perAddress_.find(c.address);
  // Addresses are erased at zero, so perAddress_ holds only addresses with open connections.
  if (same != perAddress_.end() && --same->second == 0) perAddress_.erase(same);
  // Erasing destroys the Connection: c must not be used afterward, which is why every caller
  // returns right away.
  connections_.erase(c.id);
}
