/*
 * Runs the embedded httplib server's request handling on a request already held in memory.
 * `MemoryStream` reads from the request string and appends every write to the answer's bytes, with
 * the peer's address passed through. `answer` then says whether the connection must close after
 * these bytes are sent.
 */
#include "server/request_processor.hpp"

namespace {
// Reads the request from memory and keeps what is written for the front to send.
class MemoryStream : public httplib::Stream {
 public:
  MemoryStream(const std::string& in, std::string& out, const std::string& peerAddress, int peerPort)
      : in_(in), out_(out), peerAddress_(peerAddress), peerPort_(peerPort) {}

  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  // Returns 0 once all input has been read, which the reader takes as end of stream.
  ssize_t read(char* ptr, size_t size) override {
    size_t n = std::min(size, in_.size() - at_);
    in_.copy(ptr, n, at_);
    at_ += n;
    return static_cast<ssize_t>(n);
  }
  using httplib::Stream::write;
  ssize_t write(const char* ptr, size_t size) override {
    out_.append(ptr, size);
    return static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = peerAddress_;
    port = peerPort_;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip.clear();
    port = 0;
  }
  // No socket: the front owns it.
  socket_t socket() const override { return INVALID_SOCKET; }

 private:
  const std::string& in_;
  size_t at_ = 0;
  std::string& out_;
  const std::string& peerAddress_;
  int peerPort_;
};
}  // namespace

RequestProcessor::Answer RequestProcessor::answer(const std::string& request, const std::string& peerAddress,
                                                  int peerPort, bool closeAfter) {
  Answer answer;
  MemoryStream stream(request, answer.bytes, peerAddress, peerPort);
  bool clientCloses = false;
  bool written = process_request(stream, closeAfter, clientCloses, nullptr);
  // Closes if the caller or the client asked for it, or if processing failed or wrote nothing.
  answer.close = closeAfter || clientCloses || !written || answer.bytes.empty();
  return answer;
}
