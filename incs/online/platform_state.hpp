#pragma once
// What every platform backend keeps on the game's thread: the achievements as
// the player's stats hold them, and the rows of the downloads being handed
// out in the current pump.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "online/platform.hpp"
#include "online/platform_database.hpp"

class AchievementStates {
 public:
  // A stats answer; with keepSet, what this run set stays set whatever it says.
  void load(const std::vector<std::pair<std::string, bool>>& states, bool keepSet);
  bool loaded() const { return loaded_; }
  // Set here, stored by the backend's storeStats; false for unknown names or before the stats.
  bool set(const std::string& name);
  bool get(const std::string& name, bool& achieved) const;
  std::vector<std::string> achieved() const;

 private:
  std::map<std::string, bool> states_;
  bool loaded_ = false;
};

class DownloadedRows {
 public:
  EntriesHandle add(std::vector<StoredEntry> rows);
  bool entry(EntriesHandle entries, int index, DownloadedEntry& entry, int32_t* details, int maxDetails) const;
  // The name a row of the current downloads carries; empty when none does.
  std::string nameOf(uint32_t account) const;
  void clear() { downloads_.clear(); }

 private:
  std::map<EntriesHandle, std::vector<StoredEntry>> downloads_;
  EntriesHandle next_ = 1;
};
