/*
 * Reads one HTTP/1.0 or 1.1 request incrementally: `feed` takes bytes as they arrive and moves
 * through the head, then either a length-framed body or chunk-size, chunk-data, chunk-end and
 * trailer parts. It stops in `Complete`, or in `Refused` with a status and reason. On completion,
 * `bodyDone` rebuilds a plain request with the request line, the kept headers, a single
 * Content-Length of the decoded body, and the body. Chunked and length-framed requests thus reach
 * the next stage in one form. `takeContinue` reports, once, that a body is awaited behind `Expect:
 * 100-continue`.
 */
#include "server/request_framer.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {
// The token characters of HTTP: letters, digits and this punctuation set. Spaces, colons and
// quotes are excluded.
bool isTokenChar(unsigned char c) {
  return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool isToken(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return isTokenChar(c); });
}

// Controls (but the tab) and DEL may not appear in a header's value.
bool isFieldValue(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return (c < 0x20 && c != '\t') || c == 0x7f;
  });
}

// Trims only spaces and tabs, the optional whitespace around a header value.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Returns -1 for anything that is not a hex digit in either case.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The lines of a head, split at CRLF, without the blank line that ends it.
std::vector<std::string_view> headLines(std::string_view head) {
  // Called only on a head that ends with CRLFCRLF. Dropping those 4 bytes leaves the last line
  // without a CRLF. For example, "GET / HTTP/1.1\r\nHost: a\r\n\r\n" gives ["GET / HTTP/1.1",
  // "Host: a"].
  head.remove_suffix(4);
  std::vector<std::string_view> lines;
  for (size_t start = 0;;) {
    size_t end = head.find("\r\n", start);
    lines.push_back(head.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 2;
  }
}
}  // namespace

// Returns how many bytes it used. It stops once the request is complete or refused, so bytes after
// it, such as a pipelined next request, stay with the caller.
size_t RequestFramer::feed(const char* data, size_t size) {
  size_t used = 0;
  while (used < size && state_ == State::Reading) {
    const char* at = data + used;
    size_t left = size - used;
    switch (part_) {
      case Part::Head:
        used += feedHead(at, left);
        break;
      case Part::Body:
      case Part::ChunkData: {
        size_t n = std::min(bodyLeft_, left);
        body_.append(at, n);
        used += n;
        bodyLeft_ -= n;
        if (bodyLeft_ > 0) break;
        if (part_ == Part::Body) {
          bodyDone();
        } else {
          part_ = Part::ChunkEnd;
          chunkEndSeen_ = 0;
        }
        break;
      }
      // Compares one byte per pass against "\r\n", counted in `chunkEndSeen_`, because the CR and
      // LF may arrive in separate calls.
      case Part::ChunkEnd:
        ++used;
        if (*at != "\r\n"[chunkEndSeen_]) {
          refuse(400, "a chunk of the body does not end with CRLF");
        } else if (++chunkEndSeen_ == 2) {
          part_ = Part::ChunkSize;
          line_.clear();
        }
        break;
      case Part::ChunkSize:
        used += feedChunkSize(at, left);
        break;
      case Part::Trailers:
        used += feedTrailers(at, left);
        break;
    }
  }
  return used;
}

bool RequestFramer::takeContinue() {
  // True only after the head accepted a body and while it is still being read, and only once.
  if (!continueWanted_ || state_ != State::Reading || part_ == Part::Head) return false;
  continueWanted_ = false;
  return true;
}

size_t RequestFramer::feedHead(const char* data, size_t size) {
  size_t i = 0;
  // Blank lines before a request are tolerated (some clients end a body with one).
  while (head_.empty() && i < size && (data[i] == '\r' || data[i] == '\n')) ++i;
  for (; i < size; ++i) {
    head_ += data[i];
    if (data[i] == '\n') {
      // A bare LF is refused, not taken as a line end.
      if (head_.size() < 2 || head_[head_.size() - 2] != '\r') {
        refuse(400, "a line of the request's head does not end with CRLF");
        return i + 1;
      }
      // The blank line that ends the head. It is checked before the line count, so it never counts
      // as a header.
      if (head_.size() >= 4 && head_.compare(head_.size() - 4, 4, "\r\n\r\n") == 0) {
        headDone();
        return i + 1;
      }
      // The request line, then at most maxHeaderLines headers.
      if (++headLines_ > limits_.maxHeaderLines + 1) {
        refuse(431, "the request has more than " + std::to_string(limits_.maxHeaderLines) + " headers");
        return i + 1;
      }
    }
    if (head_.size() > limits_.maxHeadBytes) {
      // While no line has ended yet, the excess is in the request line, hence 414 instead of 431.
      if (headLines_ == 0)
        refuse(414, "the request line is longer than " + std::to_string(limits_.maxHeadBytes) + " bytes");
      else
        refuse(431, "the request's headers are larger than " + std::to_string(limits_.maxHeadBytes) + " bytes");
      return i + 1;
    }
  }
  return size;
}

void RequestFramer::headDone() {
  std::vector<std::string_view> lines = headLines(head_);
  std::string_view requestLine = lines[0];
  size_t firstSpace = requestLine.find(' ');
  // With no first space, the search starts at npos and finds nothing, which leads to the refusal
  // below.
  size_t secondSpace = requestLine.find(' ', firstSpace == std::string_view::npos ? firstSpace : firstSpace + 1);
  // Exactly two spaces: a third one, for instance in "GET /a b HTTP/1.1", is refused.
  if (secondSpace == std::string_view::npos || requestLine.find(' ', secondSpace + 1) != std::string_view::npos) {
    refuse(400, "the request line is not METHOD TARGET VERSION");
    return;
  }
  std::string_view method = requestLine.substr(0, firstSpace);
  std::string_view target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  std::string_view version = requestLine.substr(secondSpace + 1);
  method_ = std::string(method);
  target_ = std::string(target);
  bool targetOk = !target.empty() && std::all_of(target.begin(), target.end(), [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    // Refuses spaces, controls and DEL, but bytes from 0x80 up pass.
    return c > 0x20 && c != 0x7f;
  });
  if (!isToken(method) || !targetOk) {
    refuse(400, "the request line is not METHOD TARGET VERSION");
    return;
  }
  if (version != "HTTP/1.1" && version != "HTTP/1.0") {
    // Only a well-formed "HTTP/d.d" of another version gets 505. Anything else is a malformed
    // line.
    bool otherVersion = version.size() == 8 && version.substr(0, 5) == "HTTP/" && std::isdigit(version[5]) &&
                        version[6] == '.' && std::isdigit(version[7]);
    if (otherVersion)
      refuse(505, "only HTTP/1.1 and HTTP/1.0 are served");
    else
      refuse(400, "the request line is not METHOD TARGET VERSION");
    return;
  }

  int lengths = 0, codings = 0;
  std::string_view length, coding;
  bool expectContinue = false;
  keptHeaders_.clear();
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    size_t colon = line.find(':');
    // A folded line (starting with a space) and a space before the colon are both refused:
    // a proxy could read either differently.
    if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) {
      refuse(400, "a header line is not NAME: VALUE");
      return;
    }
    std::string_view value = trimmed(line.substr(colon + 1));
    if (!isFieldValue(value)) {
      refuse(400, "a header's value holds control characters");
      return;
    }
    std::string name = lowered(line.substr(0, colon));
    if (name == "content-length") {
      ++lengths;
      length = value;
    } else if (name == "transfer-encoding") {
      ++codings;
      coding = value;
    } else if (name == "expect") {
      // Only the last Expect header counts, and only an exact "100-continue" in any case.
      expectContinue = lowered(value) == "100-continue";
    } else {
      // Content-Length, Transfer-Encoding and Expect are dropped here, because `bodyDone` writes
      // its own length. Every other line is kept verbatim.
      keptHeaders_.append(line).append("\r\n");
    }
  }

  // Every way of reading the body's length must give the same answer, or the request is refused.
  if (codings > 0) {
    if (lengths > 0) {
      refuse(400, "the request has both Content-Length and Transfer-Encoding");
    } else if (codings > 1 || lowered(coding) != "chunked" || version == "HTTP/1.0") {
      refuse(400, "the only transfer coding accepted is chunked, once, in HTTP/1.1");
    } else {
      part_ = Part::ChunkSize;
      continueWanted_ = expectContinue;
    }
    return;
  }
  if (lengths > 1) {
    refuse(400, "the request has more than one Content-Length");
    return;
  }
  bodyLeft_ = 0;
  if (lengths == 1) {
    if (length.empty() || !std::all_of(length.begin(), length.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      refuse(400, "the Content-Length is not a plain decimal number");
      return;
    }
    // Refuses at the first prefix over the limit. With `maxBodyBytes` 1000, "5000" reaches 500 and
    // then 5000 and is refused with 413, before the body is read.
    for (char c : length) {
      bodyLeft_ = bodyLeft_ * 10 + static_cast<size_t>(c - '0');
      if (bodyLeft_ > limits_.maxBodyBytes) {
        refuse(413, "the request's body is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes");
        return;
      }
    }
  }
  // A request without a body completes at once and never asks for a 100 Continue.
  if (bodyLeft_ == 0) {
    bodyDone();
  } else {
    part_ = Part::Body;
    continueWanted_ = expectContinue;
  }
}

// `line_` gathers the size line across calls, up to 256 bytes.
size_t RequestFramer::feedChunkSize(const char* data, size_t size) {
  constexpr size_t kMaxChunkLine = 256;
  for (size_t i = 0; i < size; ++i) {
    line_ += data[i];
    if (line_.size() > kMaxChunkLine) {
      refuse(400, "a chunk-size line is longer than " + std::to_string(kMaxChunkLine) + " bytes");
      return i + 1;
    }
    if (data[i] != '\n') continue;
    if (line_.size() < 2 || line_[line_.size() - 2] != '\r') {
      refuse(400, "a chunk-size line does not end with CRLF");
      return i + 1;
    }
    // Extensions after ';' say nothing we use.
    std::string_view text = line_;
    // `find` gives npos when there is no ';', so `min` keeps all but the CRLF. "1a;x=y\r\n" leaves
    // "1a", which is 26 bytes.
    text = text.substr(0, std::min(text.size() - 2, text.find(';')));
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty()) {
      refuse(400, "a chunk's size is not a hexadecimal number");
      return i + 1;
    }
    size_t chunk = 0;
    for (char c : text) {
      int digit = hexDigit(c);
      if (digit < 0) {
        refuse(400, "a chunk's size is not a hexadecimal number");
        return i + 1;
      }
      chunk = chunk * 16 + static_cast<size_t>(digit);
      // Stops adding digits once over the limit, so a long run of digits cannot wrap `chunk`. The
      // check below then refuses it.
      if (chunk > limits_.maxBodyBytes) break;
    }
    // Adds the chunks already read, so the limit holds for the whole body and not for each chunk.
    if (body_.size() + chunk > limits_.maxBodyBytes) {
      refuse(413, "the request's body is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes");
      return i + 1;
    }
    line_.clear();
    // The zero-size chunk ends the data. Trailers follow, up to a blank line.
    if (chunk == 0) {
      part_ = Part::Trailers;
    } else {
      bodyLeft_ = chunk;
      part_ = Part::ChunkData;
    }
    return i + 1;
  }
  return size;
}

size_t RequestFramer::feedTrailers(const char* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    line_ += data[i];
    // Trailer bytes count together with the head against the same `maxHeadBytes`.
    if (head_.size() + ++trailerBytes_ > limits_.maxHeadBytes) {
      refuse(431, "the request's headers are larger than " + std::to_string(limits_.maxHeadBytes) + " bytes");
      return i + 1;
    }
    if (data[i] != '\n') continue;
    if (line_.size() < 2 || line_[line_.size() - 2] != '\r') {
      refuse(400, "a trailer line does not end with CRLF");
      return i + 1;
    }
    if (line_ == "\r\n") {
      // Trailers are read and dropped: nothing of ours uses them.
      bodyDone();
      return i + 1;
    }
    // `headLines_` keeps counting from the head, so headers and trailers share one line limit.
    if (++headLines_ > limits_.maxHeaderLines + 1) {
      refuse(431, "the request has more than " + std::to_string(limits_.maxHeaderLines) + " headers");
      return i + 1;
    }
    line_.clear();
  }
  return size;
}

void RequestFramer::bodyDone() {
  plain_.clear();
  // Keeps the request line with its CRLF. `head_` always holds one here, because `headDone` ran.
  plain_.append(head_, 0, head_.find("\r\n") + 2);
  plain_ += keptHeaders_;
  plain_ += "Content-Length: " + std::to_string(body_.size()) + "\r\n\r\n";
  plain_ += body_;
  state_ = State::Complete;
}

// Only sets the state, and `feed` stops on its next loop test. Bytes after the refusal are not
// used.
void RequestFramer::refuse(int status, std::string reason) {
  state_ = State::Refused;
  refusalStatus_ = status;
  refusalReason_ = std::move(reason);
}
