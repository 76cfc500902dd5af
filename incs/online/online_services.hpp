#pragma once
// The game's side of the platform: whether it is there, whether the player is
// online, whether the stats (achievements) have arrived, and the calls the
// rest of the game makes through it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "online/platform.hpp"

// The player's account id, read when the leaderboards start (0 when unavailable).
extern uint32_t localAccountId;

class OnlineServices {
 public:
  // Initialises the platform; a failed init leaves the game offline for the run.
  explicit OnlineServices(std::unique_ptr<Platform> platform);
  // Shuts the platform down first, also after a failed init.
  ~OnlineServices();
  OnlineServices(const OnlineServices&) = delete;
  OnlineServices& operator=(const OnlineServices&) = delete;

  bool platformAvailable() const { return platformAvailable_; }
  bool online() const { return online_; }
  bool statsReady() const { return statsReady_; }
  Platform& platform() { return *platform_; }

  // Start of the session: reads localAccountId, goes online unless the
  // persona is offline, and then asks for the stats.
  void startSession();
  // Once per update step: the pump, then the persona check every 5 seconds.
  void step(double seconds);
  // The persona check: offline turns online off; back online asks for the stats
  // again and tells the listener. While online, the account id is read again
  // (a first start may get its account from the platform only after a while).
  void checkPersona();
  void onBackOnline(std::function<void()> listener) { backOnline_ = std::move(listener); }
  // Told after every check that found the platform there.
  void onChecked(std::function<void()> listener) { checked_ = std::move(listener); }

  void unlockAchievement(const std::string& name, bool storeNow);
  bool isAchievementUnlocked(const std::string& name);
  void storeStats();
  // The platform's game language, empty when the platform is unavailable.
  std::string gameLanguage();

  static constexpr double kOnlineCheckSeconds = 5.0;

 private:
  std::unique_ptr<Platform> platform_;
  bool platformAvailable_ = false;
  bool online_ = false;
  bool statsReady_ = false;
  double onlineCheckTimer_ = 0;
  std::function<void()> backOnline_;
  std::function<void()> checked_;
};
