// Reading requests off the wire: what is handed on, what is refused, and that
// the answer does not depend on how the bytes were split into reads.
#include <gtest/gtest.h>

#include "server/request_framer.hpp"

namespace {
// Small bounds keep the cases readable: a head of 256 bytes, 4 headers, a body of 16 bytes.
const FramerLimits kSmall{256, 4, 16};

// Outcome keeps what a framing run ends with: the framer's state, the status it refused with, the
// plain request it handed on, and how many input bytes it took.
struct Outcome {
  RequestFramer::State state;
  int status;
  std::string request;
  size_t used;
};

// frame feeds the bytes to a fresh framer with the small limits, in slices of at most readSize
// bytes. For example, 40 bytes read 7 at a time go in as 7, 7, 7, 7, 7 and 5. It stops as soon as
// the framer leaves Reading, so nothing after a finished or refused request is offered.
Outcome frame(const std::string& bytes, size_t readSize) {
  RequestFramer framer(kSmall);
  size_t used = 0;
  while (used < bytes.size() && framer.state() == RequestFramer::State::Reading) {
    size_t n = std::min(readSize, bytes.size() - used);
    size_t took = framer.feed(bytes.data() + used, n);
    used += took;
    // A framer that takes fewer bytes than it was offered has stopped inside this slice. The rest
    // belongs to whatever follows, so used marks where this request ended.
    if (took < n) break;
  }
  // The status and the request are read whatever the state is. Only the one that fits the state is
  // checked by the tests.
  return {framer.state(), framer.refusalStatus(), framer.request(), used};
}

// Every accepted form is handed on as one request line, its headers and a Content-Length, followed
// by the decoded body. Chunked bodies are joined, Expect is dropped, and leading blank lines are
// skipped.
TEST(RequestFramer, HandsOnEachRequestInOnePlainForm) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string request;
  } cases[] = {
      {"a request without body", "GET /v1/health HTTP/1.1\r\nHost: a\r\n\r\n",
       "GET /v1/health HTTP/1.1\r\nHost: a\r\nContent-Length: 0\r\n\r\n"},
      {"a body of Content-Length", "POST /e HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello",
       "POST /e HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello"},
      {"leading zeros are still one number", "POST /e HTTP/1.1\r\nContent-Length: 005\r\n\r\nhello",
       "POST /e HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello"},
      {"chunks with an extension and a trailer",
       "POST /e HTTP/1.1\r\nTransfer-Encoding: Chunked\r\n\r\n3;x=1\r\nhel\r\n2 \r\nlo\r\n0\r\nX-T: t\r\n\r\n",
       "POST /e HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello"},
      {"a body of exactly the limit", "POST /e HTTP/1.1\r\nContent-Length: 16\r\n\r\n0123456789abcdef",
       "POST /e HTTP/1.1\r\nContent-Length: 16\r\n\r\n0123456789abcdef"},
      {"chunks adding up to exactly the limit",
       "POST /e HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n8\r\n01234567\r\n8\r\n89abcdef\r\n0\r\n\r\n",
       "POST /e HTTP/1.1\r\nContent-Length: 16\r\n\r\n0123456789abcdef"},
      {"blank lines before the request", "\r\n\r\nGET / HTTP/1.0\r\n\r\n", "GET / HTTP/1.0\r\nContent-Length: 0\r\n\r\n"},
      {"the expectation is answered here, not passed on",
       "POST /e HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\nhi",
       "POST /e HTTP/1.1\r\nContent-Length: 2\r\n\r\nhi"},
      {"exactly the most headers", "GET / HTTP/1.1\r\nA: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\n\r\n",
       "GET / HTTP/1.1\r\nA: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\nContent-Length: 0\r\n\r\n"},
  };
  for (const Case& c : cases) {
    // Each case is read in three ways: all at once, one byte at a time, and seven at a time, so
    // that reads end inside lines, CRLFs and chunk sizes.
    for (size_t readSize : {c.bytes.size(), size_t{1}, size_t{7}}) {
      Outcome o = frame(c.bytes, readSize);
      ASSERT_EQ(o.state, RequestFramer::State::Complete) << c.what << ", reads of " << readSize << ": " << o.status;
      EXPECT_EQ(o.request, c.request) << c.what << ", reads of " << readSize;
      // Each case holds exactly one request, so every byte must be taken.
      EXPECT_EQ(o.used, c.bytes.size()) << c.what;
    }
  }
}

// The expected statuses follow kSmall: 413 for a body past 16 bytes, 431 for headers past four or
// past the 256-byte head, and 414 for an over-long request line. 505 is for another HTTP version,
// and 400 for anything that could be read two ways or breaks the syntax.
TEST(RequestFramer, RefusesWhatBreaksABoundOrReadsTwoWays) {
  const std::string post = "POST /e HTTP/1.1\r\n";
  const std::string chunked = post + "Transfer-Encoding: chunked\r\n\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    int status;
  } cases[] = {
      {"a signed length", post + "Content-Length: +5\r\n\r\nhello", 400},
      {"a list of lengths", post + "Content-Length: 5, 5\r\n\r\nhello", 400},
      {"two different lengths", post + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nhello!", 400},
      {"the same length twice", post + "Content-Length: 5\r\nContent-Length: 5\r\n\r\nhello", 400},
      {"an empty length", post + "Content-Length: \r\n\r\n", 400},
      {"a hexadecimal length", post + "Content-Length: 0x5\r\n\r\nhello", 400},
      {"a negative length", post + "Content-Length: -1\r\n\r\n", 400},
      {"a length and chunks", post + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
       400},
      {"another transfer coding", post + "Transfer-Encoding: gzip, chunked\r\n\r\n", 400},
      {"chunks named twice", post + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
      {"chunks in HTTP/1.0", "POST /e HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
      {"a chunk size that is not hex", chunked + "zz\r\n", 400},
      {"a chunk longer than it said", chunked + "2\r\nabc\r\n", 400},
      {"a length over the limit, refused before the body", post + "Content-Length: 17\r\n\r\n", 413},
      {"a length of more digits than any number", post + "Content-Length: 99999999999999999999999999\r\n\r\n", 413},
      {"one chunk over the limit, refused before its data", chunked + "40000000\r\n", 413},
      {"a chunk size of more digits than any number", chunked + "ffffffffffffffffffffffffff\r\n", 413},
      {"chunks adding up to over the limit", chunked + "8\r\n01234567\r\n9\r\n", 413},
      {"one header too many", "GET / HTTP/1.1\r\nA: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\nE: 5\r\n\r\n", 431},
      {"a header too large", "GET / HTTP/1.1\r\nA: " + std::string(300, 'a') + "\r\n\r\n", 431},
      {"trailers too large", chunked + "0\r\nA: " + std::string(300, 'a') + "\r\n\r\n", 431},
      {"a request line too long", "GET /" + std::string(300, 'a') + " HTTP/1.1\r\n\r\n", 414},
      {"a line ending in a bare LF", "GET / HTTP/1.1\nHost: a\r\n\r\n", 400},
      {"a folded header", "GET / HTTP/1.1\r\nA: 1\r\n 2\r\n\r\n", 400},
      {"a space before the colon", post + "Content-Length : 5\r\n\r\nhello", 400},
      {"a control character in a value", "GET / HTTP/1.1\r\nA: 1\x01\r\n\r\n", 400},
      {"a request line of two parts", "GET /\r\n\r\n", 400},
      {"a request line of four parts", "GET / x HTTP/1.1\r\n\r\n", 400},
      {"not HTTP", "GET / FTP/1.1\r\n\r\n", 400},
      {"another HTTP version", "GET / HTTP/2.0\r\n\r\n", 505},
  };
  for (const Case& c : cases) {
    // Refusals are checked whole and byte by byte. With one-byte reads the framer must refuse at
    // the same status as soon as the offending byte arrives.
    for (size_t readSize : {c.bytes.size(), size_t{1}}) {
      Outcome o = frame(c.bytes, readSize);
      EXPECT_EQ(o.state, RequestFramer::State::Refused) << c.what << ", reads of " << readSize;
      EXPECT_EQ(o.status, c.status) << c.what << ", reads of " << readSize;
    }
  }
}

TEST(RequestFramer, LeavesTheNextRequestForLater) {
  const std::string first = "POST /a HTTP/1.1\r\nContent-Length: 2\r\n\r\nhi";
  const std::string second = "GET /b HTTP/1.1\r\n\r\n";
  // Both requests arrive in a single read. The framer must stop after the first one's two body
  // bytes and leave the second untaken.
  Outcome o = frame(first + second, first.size() + second.size());
  ASSERT_EQ(o.state, RequestFramer::State::Complete);
  EXPECT_EQ(o.used, first.size());
  EXPECT_EQ(o.request, first);
}

TEST(RequestFramer, AsksForTheBodyOnceWhenTheClientWaitsForLeave) {
  RequestFramer framer(kSmall);
  std::string head = "POST /e HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n";
  framer.feed(head.data(), head.size());
  // takeContinue reports the pending invitation once and then clears it, so a second call is
  // false.
  EXPECT_TRUE(framer.takeContinue());
  EXPECT_FALSE(framer.takeContinue());
  framer.feed("hi", 2);
  EXPECT_EQ(framer.state(), RequestFramer::State::Complete);
  // Refused at once: no invitation to send a body that would be refused.
  RequestFramer tooLarge(kSmall);
  head = "POST /e HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 20\r\n\r\n";
  tooLarge.feed(head.data(), head.size());
  // A Content-Length of 20 is past the 16-byte limit, so the head alone is refused with 413 and no
  // invitation is left to take.
  EXPECT_FALSE(tooLarge.takeContinue());
  EXPECT_EQ(tooLarge.refusalStatus(), 413);
}
}  // namespace
