/*
 * Derives the player's display name from the account login: the password database first, then
 * USER. The name is cleaned and trimmed, and a blank name or one matching the developer's name
 * becomes "Player".
 */
#include "online/player_name.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

#include "online/leaderboard_names.hpp"
#include "online/leaderboard_snapshot.hpp"

std::string loginName() {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  // A failed lookup, no entry or an empty name falls through to USER; with neither, the result is
  // empty.
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name &&
      *found->pw_name)
    return found->pw_name;
  const char* user = std::getenv("USER");
  return user ? user : "";
}

std::string playerNameFromLogin(const std::string& login) {
  std::string name = cleanUntrustedName(login);
  size_t first = name.find_first_not_of(' '), last = name.find_last_not_of(' ');
  // isDevelopersName trims on its own, so the untrimmed name is passed.
  if (first == std::string::npos || isDevelopersName(name)) return "Player";
  return displayName(name.substr(first, last - first + 1));
}

bool isDevelopersName(const std::string& cleanedName) {
  size_t first = cleanedName.find_first_not_of(' '), last = cleanedName.find_last_not_of(' ');
  if (first == std::string::npos) return false;
  const std::string name = cleanedName.substr(first, last - first + 1);
  const std::string developer = kDeveloperName;
  if (name.size() != developer.size()) return false;
  // Byte-by-byte comparison, ignoring case; names of different byte lengths never match.
  for (size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(developer[i])))
      return false;
  return true;
}
