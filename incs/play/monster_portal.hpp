#pragma once
// A can flight: the can sinks into a hole at its source monster and drops
// out of a hole above its destination. Its steps run in the level's queue.

#include <memory>

#include "frame/monster.hpp"
#include "play/item_can.hpp"

class LevelScene;

class MonsterPortalHole : public Monster {
 public:
  MonsterPortalHole(Game& game, int variant);
  ~MonsterPortalHole() override;
};

// Where the holes of a flight open, by the symbols of its two monsters.
// A symbol without a listed place keeps the hole at its default place.
sf::Vector2f entryHolePosition(int32_t sourceSymbol, sf::Vector2f source, int variant, sf::Vector2f fallback);
sf::Vector2f exitHolePosition(int32_t destinationSymbol, sf::Vector2f destination, int variant, sf::Vector2f fallback);

class MonsterPortal {
 public:
  MonsterPortal(LevelScene& scene, Monster& source, Monster& destination, int variant);
  ~MonsterPortal();
  MonsterPortal(const MonsterPortal&) = delete;
  MonsterPortal& operator=(const MonsterPortal&) = delete;

  void start(bool runNow);
  void update(int64_t stepMicroseconds);
  void moveEntryHole(sf::Vector2f offset);
  void transfer();

  LevelScene& scene;
  Monster& source;
  Monster& destination;
  std::unique_ptr<MonsterPortalHole> entryHole, exitHole;
  ItemCan* departingCan = nullptr;  // owned while flying
  ItemCan* arrivingCan = nullptr;   // owned until handed over
  double travelled = 0;
  bool flying = false;
};

// Where a monster stands for flights: its cell's anchor plus its offset, or
// its own position for the fixed actors.
sf::Vector2f flightAnchor(const Monster& m);
