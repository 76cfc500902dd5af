/*
 * Gives the game a Platform whose answers are all fixed: init fails, so the game stays offline,
 * and each query returns false, zero, an empty name or the offline state without touching its
 * inputs.
 */
#pragma once
// The platform when there is none: initialisation fails and the game stays
// offline. Every call answers "nothing" without doing anything.

#include "online/platform.hpp"

class UnavailablePlatform : public Platform {
 public:
  bool init() override { return false; }
  void shutdown() override {}
  UserId userId() override { return 0; }
  PersonaState personaState() override { return PersonaState::Offline; }
  // A fixed name rather than an empty one; firstStartLanguage turns it into english either way.
  std::string currentGameLanguage() override { return "english"; }
  bool requestCurrentStats() override { return false; }
  bool setAchievement(const std::string&) override { return false; }
  // Sets the out flag too, so a caller that ignores the false result still reads not achieved.
  bool getAchievement(const std::string&, bool& achieved) override {
    achieved = false;
    return false;
  }
  bool storeStats() override { return false; }
  // Returns 0, like the other PlatformCall methods; no request is started.
  PlatformCall findLeaderboard(const std::string&) override { return 0; }
  int leaderboardEntryCount(BoardHandle) override { return 0; }
  PlatformCall downloadLeaderboardEntries(BoardHandle, EntryRequest, int, int) override { return 0; }
  // Leaves the entry and the details buffer untouched.
  bool downloadedLeaderboardEntry(EntriesHandle, int, DownloadedEntry&, int32_t*, int) override { return false; }
  PlatformCall uploadLeaderboardScore(BoardHandle, UploadMethod, int32_t, const int32_t*, int) override { return 0; }
  bool requestUserInformation(UserId, bool) override { return false; }
  std::string friendPersonaName(UserId) override { return std::string(); }
};
