#pragma once
// The API's routes answering one complete request held in memory. The front
// reads requests and writes answers on the sockets; a worker only runs this,
// so it never waits on a slow or idle client.

#include <httplib.h>

#include <string>

class RequestProcessor : public httplib::Server {
 public:
  struct Answer {
    std::string bytes;  // the whole response
    bool close = false;  // the connection ends after it
  };

  // request: one request with its whole body (as the framer hands it on).
  // closeAfter: answer with "Connection: close" whatever the client asked.
  Answer answer(const std::string& request, const std::string& peerAddress, int peerPort, bool closeAfter);
};
