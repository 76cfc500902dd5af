#pragma once
// The local platform service: everything the game asks the platform is read
// from and written to a SQLite database of ours (see PlatformDatabase). A
// missing, damaged or foreign database makes init() fail, as an absent platform
// does. No call waits for a lock held by another program: it fails at once.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "online/platform.hpp"
#include "online/platform_database.hpp"
#include "online/platform_state.hpp"

class SqlitePlatform : public Platform {
 public:
  explicit SqlitePlatform(std::string databasePath);
  ~SqlitePlatform() override;

  bool init() override;
  void shutdown() override;
  UserId userId() override;
  PersonaState personaState() override;
  std::string currentGameLanguage() override;
  bool requestCurrentStats() override;
  bool setAchievement(const std::string& name) override;
  bool getAchievement(const std::string& name, bool& achieved) override;
  bool storeStats() override;
  PlatformCall findLeaderboard(const std::string& name) override;
  int leaderboardEntryCount(BoardHandle board) override;
  PlatformCall downloadLeaderboardEntries(BoardHandle board, EntryRequest request, int start, int end) override;
  bool downloadedLeaderboardEntry(EntriesHandle entries, int index, DownloadedEntry& entry, int32_t* details,
                                  int maxDetails) override;
  PlatformCall uploadLeaderboardScore(BoardHandle board, UploadMethod method, int32_t score, const int32_t* details,
                                      int detailCount) override;
  bool requestUserInformation(UserId user, bool nameOnly) override;
  std::string friendPersonaName(UserId user) override;

 private:
  void beginPump() override;
  uint32_t accountId();

  std::string path_;
  std::unique_ptr<PlatformDatabase> db_;
  AchievementStates achievements_;
  DownloadedRows downloads_;
};
