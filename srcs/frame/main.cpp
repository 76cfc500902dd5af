// zarbolt: starts the platform (or runs offline), runs the game until its
// window closes. Started from the folder that holds assets/ and the saves.
#include <exception>
#include <memory>

#include "frame/game.hpp"
#include "frame/online_access.hpp"

int main() {
  std::unique_ptr<Game> game = std::make_unique<Game>(initPlatform());
  try {
    game->run();
  } catch (...) {
    game.reset();
    throw;
  }
  game.reset();
  return 0;
}
