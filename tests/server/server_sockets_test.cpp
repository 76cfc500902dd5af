// The server against clients that misbehave on the wire: idle and slow
// sockets, bodies and heads without end, lengths that read two ways,
// requests sent back to back, and a burst of connects. Raw sockets, so that
// nothing in between tidies up what is sent.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "server_fixture.hpp"

namespace {
using namespace std::chrono_literals;

// One TCP connection to the server, from any loopback address (127.0.0.0/8 is all ours).
class RawClient {
 public:
  explicit RawClient(int port, const std::string& from = "127.0.0.1", bool wait = true) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (wait ? 0 : SOCK_NONBLOCK), 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    int r = connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server);
    connected_ = r == 0;
  }
  ~RawClient() {
    if (fd_ >= 0) close(fd_);
  }
  RawClient(RawClient&& other) noexcept
      : fd_(other.fd_), connected_(other.connected_), eof_(other.eof_), got_(std::move(other.got_)) {
    other.fd_ = -1;
  }

  int fd() const { return fd_; }
  bool connected() const { return connected_; }

  // Sends everything; false once the server stops taking it (closed or reset).
  bool send(const std::string& bytes) {
    for (size_t at = 0; at < bytes.size();) {
      pollfd p{fd_, POLLOUT, 0};
      if (poll(&p, 1, 5000) <= 0) return false;
      ssize_t n = ::send(fd_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (n <= 0) return false;
      at += static_cast<size_t>(n);
    }
    return true;
  }

  // The status of the next whole response (head and Content-Length body), 0 if none comes in time.
  int status(std::chrono::milliseconds wait = 5s) {
    auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
      size_t end = got_.find("\r\n\r\n");
      if (end != std::string::npos) {
        size_t length = 0;
        size_t at = got_.find("Content-Length: ");
        if (at != std::string::npos && at < end) length = std::stoul(got_.substr(at + 16));
        if (got_.size() >= end + 4 + length) {
          int code = std::atoi(got_.c_str() + 9);
          lastBody_ = got_.substr(end + 4, length);
          got_.erase(0, end + 4 + length);
          return code;
        }
      }
      if (!readSome(until)) return 0;
    }
  }
  const std::string& lastBody() const { return lastBody_; }

  // True when the server closes the connection (what it still sends is dropped) before the wait ends.
  bool closedByServer(std::chrono::milliseconds wait = 5s) {
    auto until = std::chrono::steady_clock::now() + wait;
    while (readSome(until)) got_.clear();
    return eof_;
  }

 private:
  // False at the end of the stream, on a reset or when the wait is over.
  bool readSome(std::chrono::steady_clock::time_point until) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[65536];
    ssize_t n = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0 && errno == EAGAIN) return true;
    if (n <= 0) {
      eof_ = true;
      return false;
    }
    got_.append(buffer, static_cast<size_t>(n));
    return true;
  }

  int fd_ = -1;
  bool connected_ = false;
  bool eof_ = false;
  std::string got_;
  std::string lastBody_;
};

const std::string kHealth = "GET /v1/health HTTP/1.1\r\nHost: z\r\n\r\n";

// The health check from a fresh connection: answered, or 0.
int healthFrom(int port, const std::string& from) {
  RawClient c(port, from);
  if (!c.send(kHealth)) return 0;
  return c.status(3s);
}

TEST_F(ServerFixture, IdleAndSlowClientsHoldNoWorker) {
  // More idle sockets, and more half-sent requests, than there are workers.
  std::vector<RawClient> held;
  for (int i = 0; i < 20; ++i) held.emplace_back(server->port(), "127.0.0.2");
  for (int i = 0; i < 20; ++i) {
    held.emplace_back(server->port(), "127.0.0.3");
    ASSERT_TRUE(held.back().send("GET /v1/health HTTP/1.1\r\nHost: z\r\nX-Slow: "));
  }
  for (int i = 0; i < 20; ++i) held.emplace_back(server->port(), "127.0.0.1");
  EXPECT_EQ(healthFrom(server->port(), "127.0.0.1"), 200);
  EXPECT_EQ(healthFrom(server->port(), "127.0.0.4"), 200);
  // The slow ones are still served once they finish.
  ASSERT_TRUE(held[20].send("1\r\n\r\n"));
  EXPECT_EQ(held[20].status(), 200);
}

TEST_F(ServerFixture, ConnectionsPerAddressAreBoundedButNotTheProxys) {
  startServer(0, {"--address-connections", "4", "--trusted-proxy", "127.0.0.9"});
  std::vector<RawClient> held;
  for (int i = 0; i < 4; ++i) held.emplace_back(server->port(), "127.0.0.2");
  RawClient fifth(server->port(), "127.0.0.2");
  EXPECT_EQ(fifth.status(), 503);
  EXPECT_NE(fifth.lastBody().find("too many connections from this address"), std::string::npos) << fifth.lastBody();
  EXPECT_TRUE(fifth.closedByServer());
  EXPECT_EQ(healthFrom(server->port(), "127.0.0.3"), 200);
  // One closed makes room again.
  held.pop_back();
  int status = 0;
  for (auto until = std::chrono::steady_clock::now() + 3s; status != 200 && std::chrono::steady_clock::now() < until;)
    status = healthFrom(server->port(), "127.0.0.2");
  EXPECT_EQ(status, 200);
  // Every player behind the proxy shares its address.
  std::vector<RawClient> proxied;
  for (int i = 0; i < 8; ++i) proxied.emplace_back(server->port(), "127.0.0.9");
  for (RawClient& c : proxied) {
    ASSERT_TRUE(c.send(kHealth));
    EXPECT_EQ(c.status(), 200);
  }
}

TEST_F(ServerFixture, ARequestMustArriveInTime) {
  startServer(0, {"--request-timeout", "1", "--idle-timeout", "1"});
  RawClient slow(server->port()), idle(server->port()), kept(server->port());
  ASSERT_TRUE(kept.send(kHealth));
  EXPECT_EQ(kept.status(), 200);
  // One header line every 200 ms never ends the head; the request is cut off all the same.
  ASSERT_TRUE(slow.send("GET /v1/health HTTP/1.1\r\n"));
  int status = 0;
  for (int i = 0; i < 25 && status == 0; ++i) {
    slow.send("X-Slow-" + std::to_string(i) + ": 1\r\n");
    status = slow.status(200ms);
  }
  EXPECT_EQ(status, 408);
  EXPECT_TRUE(slow.closedByServer());
  EXPECT_TRUE(idle.closedByServer());
  EXPECT_TRUE(kept.closedByServer());
}

TEST_F(ServerFixture, BodiesOverTheLimitAreRefusedHoweverFramed) {
  const std::string chunkedHead = "POST /v1/accounts HTTP/1.1\r\nHost: z\r\nTransfer-Encoding: chunked\r\n\r\n";
  {
    // Chunks under the limit still make an account.
    RawClient c(server->port());
    std::string body = json{{"name", "ada"}}.dump();
    char rest[16];
    std::snprintf(rest, sizeof rest, "%zx", body.size() - 3);
    ASSERT_TRUE(c.send(chunkedHead + "3\r\n" + body.substr(0, 3) + "\r\n" + rest + "\r\n" + body.substr(3) +
                       "\r\n0\r\n\r\n"));
    EXPECT_EQ(c.status(), 201) << c.lastBody();
  }
  {
    // Small chunks that add up to more than 16 KB.
    RawClient c(server->port());
    std::string chunks;
    for (int i = 0; i < 17; ++i) chunks += "400\r\n" + std::string(1024, ' ') + "\r\n";
    c.send(chunkedHead + chunks);
    EXPECT_EQ(c.status(), 413);
    EXPECT_TRUE(c.closedByServer());
  }
  {
    // A stream without end is refused at its first chunk and not read on:
    // the server stops taking it long before a gigabyte.
    RawClient c(server->port(), "127.0.0.2");
    bool taken = c.send(chunkedHead + "40000000\r\n");
    const std::string megabyte(1 << 20, 'x');
    for (int i = 0; i < 256 && taken; ++i) taken = c.send(megabyte);
    EXPECT_FALSE(taken);
  }
  {
    RawClient c(server->port());
    ASSERT_TRUE(c.send("POST /v1/accounts HTTP/1.1\r\nHost: z\r\nContent-Length: 16385\r\n\r\n"));
    EXPECT_EQ(c.status(), 413);
  }
  EXPECT_EQ(healthFrom(server->port(), "127.0.0.3"), 200);
}

TEST_F(ServerFixture, HeadersAreBoundedInNumberAndSize) {
  std::string many = "GET /v1/health HTTP/1.1\r\nHost: z\r\n";
  for (int i = 0; i < 100000; ++i) many += "X-" + std::to_string(i) + ": 1\r\n";
  std::string large = "GET /v1/health HTTP/1.1\r\nHost: z\r\nX-Large: " + std::string(64 * 1024, 'a') + "\r\n\r\n";
  for (const std::string& request : {many + "\r\n", large}) {
    RawClient c(server->port());
    c.send(request);
    EXPECT_EQ(c.status(), 431);
    EXPECT_TRUE(c.closedByServer());
  }
  EXPECT_EQ(healthFrom(server->port(), "127.0.0.1"), 200);
}

TEST_F(ServerFixture, ALengthThatReadsTwoWaysIsRefused) {
  const std::string body = json{{"name", "abcdef"}}.dump();  // 17 bytes
  const std::string post = "POST /v1/accounts HTTP/1.1\r\nHost: z\r\nContent-Type: application/json\r\n";
  struct Case {
    const char* what;
    std::string request;
  } cases[] = {
      {"a signed length", post + "Content-Length: +17\r\n\r\n" + body},
      {"a list of one length", post + "Content-Length: 17, 17\r\n\r\n" + body},
      {"two different lengths", post + "Content-Length: 17\r\nContent-Length: 4\r\n\r\n" + body},
      {"a length and chunks", post + "Content-Length: 17\r\nTransfer-Encoding: chunked\r\n\r\n11\r\n" + body + "\r\n0\r\n\r\n"},
  };
  for (const Case& c : cases) {
    RawClient client(server->port());
    ASSERT_TRUE(client.send(c.request)) << c.what;
    EXPECT_EQ(client.status(), 400) << c.what;
    EXPECT_TRUE(client.closedByServer()) << c.what;
  }
  pqxx::connection db(conninfo);
  pqxx::work w(db);
  EXPECT_EQ(w.exec("SELECT count(*) FROM accounts WHERE name = 'abcdef'")[0][0].as<int>(), 0);
}

TEST_F(ServerFixture, RequestsSentBackToBackAreAllAnswered) {
  const std::string body = json{{"name", "ada"}}.dump();
  RawClient c(server->port());
  ASSERT_TRUE(c.send(kHealth + "POST /v1/accounts HTTP/1.1\r\nHost: z\r\nContent-Length: " +
                     std::to_string(body.size()) + "\r\n\r\n" + body + kHealth));
  EXPECT_EQ(c.status(), 200);
  EXPECT_EQ(c.status(), 201) << c.lastBody();
  EXPECT_EQ(c.status(), 200);
  // And the connection stays open for more.
  ASSERT_TRUE(c.send(kHealth));
  EXPECT_EQ(c.status(), 200);
}

TEST_F(ServerFixture, ABurstOfConnectsWaitsInTheQueue) {
  startServer(0, {"--address-connections", "1000"});
  // While the server takes no connection, the kernel's queue holds them all.
  kill(server->pid(), SIGSTOP);
  std::vector<RawClient> burst;
  for (int i = 0; i < 200; ++i) burst.emplace_back(server->port(), "127.0.0.1", false);
  size_t established = 0;
  for (auto until = std::chrono::steady_clock::now() + 2s;
       established < burst.size() && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(50ms);
    established = 0;
    for (RawClient& c : burst) {
      pollfd p{c.fd(), POLLOUT, 0};
      int error = 0;
      socklen_t length = sizeof error;
      if (poll(&p, 1, 0) == 1 && getsockopt(c.fd(), SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
        ++established;
    }
  }
  kill(server->pid(), SIGCONT);
  EXPECT_EQ(established, burst.size());
  for (RawClient& c : burst) {
    ASSERT_TRUE(c.send(kHealth));
    EXPECT_EQ(c.status(), 200);
  }
}
}  // namespace
