#include "frame/process_exit.hpp"

#include <cstdio>
#include <cstdlib>

void endProcess(int code) {
  std::fflush(nullptr);
  // No destructors: the window and the audio device may be half built.
  std::_Exit(code);
}
