/*
 * AchievementStates holds achievement flags by name once a read has loaded them. DownloadedRows
 * keeps each download of leaderboard rows under a handle that counts up, and answers entry queries
 * by index and name lookups by account.
 */
#include "online/platform_state.hpp"

#include <algorithm>

void AchievementStates::load(const std::vector<std::pair<std::string, bool>>& states, bool keepSet) {
  std::map<std::string, bool> fresh;
  // With keepSet, a name already set before stays set even if the read says otherwise; names the
  // read does not list are dropped. For a new name, states_[name] inserts false into the old map,
  // which is then discarded.
  for (const auto& [name, achieved] : states) fresh[name] = achieved || (keepSet && states_[name]);
  states_ = std::move(fresh);
  loaded_ = true;
}

bool AchievementStates::set(const std::string& name) {
  auto it = states_.find(name);
  // Before a load, or for a name the load did not list, this fails and adds nothing.
  if (!loaded_ || it == states_.end()) return false;
  it->second = true;
  return true;
}

bool AchievementStates::get(const std::string& name, bool& achieved) const {
  auto it = states_.find(name);
  achieved = loaded_ && it != states_.end() && it->second;
  return loaded_ && it != states_.end();
}

std::vector<std::string> AchievementStates::achieved() const {
  std::vector<std::string> names;
  for (const auto& [name, on] : states_)
    if (on) names.push_back(name);
  return names;
}

EntriesHandle DownloadedRows::add(std::vector<StoredEntry> rows) {
  EntriesHandle handle = next_++;
  downloads_[handle] = std::move(rows);
  return handle;
}

bool DownloadedRows::entry(EntriesHandle entries, int index, DownloadedEntry& entry, int32_t* details,
                           int maxDetails) const {
  auto it = downloads_.find(entries);
  if (it == downloads_.end() || index < 0 || index >= static_cast<int>(it->second.size())) return false;
  const StoredEntry& stored = it->second[static_cast<size_t>(index)];
  entry.user = userIdOfAccount(stored.account);
  // The rank is the position in this download plus one, so index 0 gives rank 1.
  entry.globalRank = index + 1;
  entry.score = stored.score;
  entry.detailCount = static_cast<int>(stored.details.size());
  // detailCount reports every stored detail, but at most maxDetails are copied, and a negative
  // maxDetails copies none.
  int copied = std::min(entry.detailCount, std::max(0, maxDetails));
  for (int i = 0; details && i < copied; ++i) details[i] = stored.details[static_cast<size_t>(i)];
  return true;
}

std::string DownloadedRows::nameOf(uint32_t account) const {
  // Searches every download in handle order; the first row with this account wins.
  for (const auto& [handle, rows] : downloads_) {
    (void)handle;
    for (const StoredEntry& row : rows)
      if (row.account == account) return row.name;
  }
  return std::string();
}
