/*
 * Wraps a Platform. The result of init decides whether the platform is available; when it is not,
 * every call here does nothing or returns an empty or false value. step pumps the platform
 * callbacks and, every kOnlineCheckSeconds, checks the persona. That check keeps online_ up to
 * date, refreshes localAccountId, and fires backOnline_ on a change from offline to online and
 * checked_ on every check that finds the player not offline. Achievement and stats calls act only
 * after a stats answer has reported success.
 */
#include "online/online_services.hpp"

#include <utility>

// 0 until a session starts or a persona check returns a non-zero account.
uint32_t localAccountId = 0;

OnlineServices::OnlineServices(std::unique_ptr<Platform> platform) : platform_(std::move(platform)) {
  platformAvailable_ = platform_->init();
  online_ = platformAvailable_;
  // Each stats answer sets the flag, so a later failed answer turns achievements off again.
  platform_->onStatsReceived([this](const StatsReceived& answer) { statsReady_ = answer.ok; });
}

OnlineServices::~OnlineServices() { platform_->shutdown(); }

void OnlineServices::startSession() {
  if (!platformAvailable_) return;
  localAccountId = accountIdOf(platform_->userId());
  online_ = platform_->personaState() != PersonaState::Offline;
  if (online_) platform_->requestCurrentStats();
}

void OnlineServices::step(double seconds) {
  if (!platformAvailable_) return;
  platform_->runCallbacks();
  onlineCheckTimer_ += seconds;
  // step(0) never moves the timer, so pumping with 0 seconds never checks the persona.
  if (onlineCheckTimer_ > kOnlineCheckSeconds) {
    onlineCheckTimer_ = 0;
    checkPersona();
  }
}

void OnlineServices::checkPersona() {
  if (!platformAvailable_) return;
  if (platform_->personaState() == PersonaState::Offline) {
    online_ = false;
    return;
  }
  // A platform that could not answer at start (a locked database, a server
  // registering a first account) gives the account now.
  if (uint32_t account = accountIdOf(platform_->userId())) localAccountId = account;
  if (!online_) {
    // Stats are requested again whenever the player comes back online.
    platform_->requestCurrentStats();
    online_ = true;
    if (backOnline_) backOnline_();
  }
  if (checked_) checked_();
}

void OnlineServices::unlockAchievement(const std::string& name, bool storeNow) {
  if (!statsReady_) return;
  platform_->setAchievement(name);
  if (storeNow) platform_->storeStats();
}

bool OnlineServices::isAchievementUnlocked(const std::string& name) {
  if (!statsReady_) return false;
  bool achieved = false;
  return platform_->getAchievement(name, achieved) && achieved;
}

void OnlineServices::storeStats() {
  if (statsReady_) platform_->storeStats();
}

std::string OnlineServices::gameLanguage() {
  return platformAvailable_ ? platform_->currentGameLanguage() : std::string();
}
