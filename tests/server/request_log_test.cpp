// The request log: what a client sends cannot forge a line or reach a terminal.
#include <gtest/gtest.h>

#include "server/request_log.hpp"

// loggableText writes printable ASCII as it is and turns every other byte into % and two
// upper-case hex digits. A space becomes %20 and % itself becomes %25. A multi-byte character is
// escaped byte by byte, so 名 gives three escapes.
TEST(RequestLog, OnlyPrintableAsciiIsWrittenAsItIs) {
  struct Case {
    const char* what;
    std::string path;
    std::string logged;
  } cases[] = {
      {"a plain path", "/v1/boards/level0moves/entries", "/v1/boards/level0moves/entries"},
      {"a forged second line", "/v1/health\nGET /v1/admin 200", "/v1/health%0AGET%20/v1/admin%20200"},
      {"a terminal's escape codes", "/\x1b[2J\x1b]0;owned\x07", "/%1B[2J%1B]0;owned%07"},
      {"a carriage return and a C1 control", "/a\r\xc2\x9b", "/a%0D%C2%9B"},
      {"a percent sign stays unambiguous", "/%0a", "/%250a"},
      {"letters of other scripts", "/名", "/%E5%90%8D"},
  };
  for (const Case& c : cases) EXPECT_EQ(loggableText(c.path), c.logged) << c.what;
  // requestLogLine joins the method, the escaped path and the status with single spaces.
  EXPECT_EQ(requestLogLine("GET", "/v1/health\n", 200), "GET /v1/health%0A 200");
}
