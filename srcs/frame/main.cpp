// zarbolt: starts the platform (or runs offline), runs the game until its
// window closes. Started from the folder that holds assets/ and the saves.
#include <cstdio>
#include <exception>
#include <memory>

#include "frame/display_check.hpp"
#include "frame/game.hpp"
#include "frame/media_error_log.hpp"
#include "frame/online_access.hpp"
#include "frame/sound_device.hpp"
#include "frame/stop_request.hpp"

int main() {
  installStopRequestHandlers();
  boundMediaLibraryErrors();
  std::string problem;
  if (!displayAvailable(problem)) {
    std::fprintf(stderr, "zarbolt: %s\n", problem.c_str());
    return 1;
  }
  // Before any sound or music object exists: without a device, none is made.
  soundDeviceAvailable();
  std::unique_ptr<Game> game = std::make_unique<Game>(initPlatform(".", ZARBOLT_SOLUTIONS_DIR));
  try {
    game->run();
  } catch (...) {
    game.reset();
    throw;
  }
  game.reset();
  return 0;
}
