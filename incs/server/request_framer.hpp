#pragma once
// Reads one HTTP/1.x request from a connection's bytes as they come, and
// refuses it as soon as it breaks a bound: a head too large or of too many
// lines, a body over the limit however it is framed (chunks included), a
// length that could be read two ways. Nothing past the bounds is kept. A
// complete request is handed on in one plain form: the client's request line
// and headers, then "Content-Length: N" and the body, without chunks.

#include <cstddef>
#include <string>

struct FramerLimits {
  size_t maxHeadBytes = 8 * 1024;  // request line and headers; trailers count too
  size_t maxHeaderLines = 64;
  size_t maxBodyBytes = 16 * 1024;
};

class RequestFramer {
 public:
  enum class State { Reading, Complete, Refused };

  explicit RequestFramer(FramerLimits limits = {}) : limits_(limits) {}

  // Takes bytes and returns how many it used: all of them while the request is
  // still coming; fewer once it is complete (the rest starts the next one) or refused.
  size_t feed(const char* data, size_t size);

  State state() const { return state_; }
  // Some byte of this request has come (blank lines before it do not count).
  bool started() const { return !head_.empty(); }
  // True once, when the head asked for "100 Continue" and the body is still to come.
  bool takeContinue();

  // When complete: the request in its plain form.
  const std::string& request() const { return plain_; }
  // When refused: the status to answer (400, 413, 414, 431, 505) and why, for the client.
  int refusalStatus() const { return refusalStatus_; }
  const std::string& refusalReason() const { return refusalReason_; }
  // The request line's method and target once the head is read, for the log.
  const std::string& method() const { return method_; }
  const std::string& target() const { return target_; }

 private:
  enum class Part { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailers };

  size_t feedHead(const char* data, size_t size);
  size_t feedChunkSize(const char* data, size_t size);
  size_t feedTrailers(const char* data, size_t size);
  void headDone();
  void bodyDone();
  void refuse(int status, std::string reason);

  FramerLimits limits_;
  State state_ = State::Reading;
  Part part_ = Part::Head;
  std::string head_;
  size_t headLines_ = 0;
  std::string keptHeaders_;
  std::string method_, target_;
  std::string body_;
  size_t bodyLeft_ = 0;  // of the fixed body, or of the current chunk
  std::string line_;     // a chunk-size line or a trailer line being read
  size_t trailerBytes_ = 0;
  size_t chunkEndSeen_ = 0;
  bool continueWanted_ = false;
  std::string plain_;
  int refusalStatus_ = 0;
  std::string refusalReason_;
};
