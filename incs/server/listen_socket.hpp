#pragma once
// The server's listening socket: non-blocking, with a backlog deep enough that
// a burst of connects waits in the kernel's queue rather than being dropped
// and retried seconds later.

#include <string>

// Listens on HOST:PORT (PORT 0 takes a free port). Returns the socket and sets
// boundPort, or returns -1 with error set.
int openListenSocket(const std::string& host, int port, int& boundPort, std::string& error);
