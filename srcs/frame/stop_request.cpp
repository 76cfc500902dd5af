/*
 * SIGTERM, SIGINT and SIGHUP only set a flag, which the program polls through stopRequested.
 */
#include "frame/stop_request.hpp"

#include <signal.h>

#include <initializer_list>

namespace {
volatile sig_atomic_t requested = 0;

void noteStopRequest(int) { requested = 1; }
}  // namespace

void installStopRequestHandlers() {
  struct sigaction action {};
  action.sa_handler = noteStopRequest;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls restart instead of failing.
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool stopRequested() { return requested != 0; }
